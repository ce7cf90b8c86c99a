// levelgen: the level designer's drafting table. For each kind of shot it lays out levels
// from that kind's template, proves each with the solver, keeps those whose recorded solution
// is of the kind and measurably winnable, and stages them; --assemble adds the staged drafts to
// the shipped levels and the progress tables, keeping every level it was not given (see
// Assembly.h), and removes a level only when --remove names it.
//
//   levelgen --staging DIR [--resources DIR] [--threads N] [--seed S] [--kind KIND]... [--attempts N]
//   levelgen --staging DIR [--resources DIR] --assemble [--dry-run] [--remove ID]... [--numbers N]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/common/Progress.h"
#include "tools/common/ToolCommandLine.h"
#include "tools/levelgen/Assembly.h"
#include "tools/levelgen/Drafting.h"
#include "tools/levelgen/Templates.h"

using namespace banked;

namespace {

struct Options {
    std::string staging, resources;
    int threads = 1, attempts = 400, numbers = levelgen::kDefaultLevelNumbers;
    unsigned seed = 20261225;
    std::vector<std::string> kinds;
    bool assemble = false, dryRun = false, numbersGiven = false;
    std::vector<std::string> remove;
};

int Draft(const Options& options) {
    levelgen::Drafting drafting(options.threads, options.staging);
    int short_ = 0;
    for (const auto& plan : levelgen::KindPlans()) {
        const auto& kinds = options.kinds;
        if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), plan.kind) == kinds.end()) continue;
        std::printf("%s:\n", plan.kind);
        std::fflush(stdout);
        tools::Progress progress(std::string("levelgen ") + plan.kind,
                                 static_cast<std::size_t>(options.attempts));
        int held = drafting.Fill(plan, options.seed, options.attempts, progress);
        progress.Clear();
        if (held < plan.wanted) {
            std::printf("%s: only %d of %d\n", plan.kind, held, plan.wanted);
            ++short_;
        }
    }
    return short_ ? 1 : 0;
}

int Assemble(const Options& options) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.staging, error)) {
        std::fprintf(stderr, "levelgen: --staging: no folder %s\n", options.staging.c_str());
        return tools::kExitUsage;
    }
    auto staged = levelgen::ReadStagedDrafts(options.staging);
    for (const auto& file : staged.unreadable)
        std::fprintf(stderr, "levelgen: %s is not a staged level; nothing assembled\n",
                     file.string().c_str());
    if (!staged.unreadable.empty()) return 1;
    levelgen::AssemblyRequest request{std::move(staged.drafts), options.remove, std::nullopt};
    if (options.numbersGiven) request.levelNumbers = options.numbers;
    const auto root = engine::Resources::Instance().Root();
    std::string refusal;
    auto plan = levelgen::PlanAssembly(root, request, refusal);
    if (!plan) {
        std::fprintf(stderr, "levelgen: %s; nothing assembled\n", refusal.c_str());
        return 1;
    }
    for (const auto& line : plan->changes) std::printf("%s\n", line.c_str());
    for (const auto& line : plan->warnings) std::printf("warning: %s\n", line.c_str());
    if (plan->Empty()) {
        std::printf("nothing to change under %s\n", root.string().c_str());
        return 0;
    }
    if (options.dryRun) {
        std::printf("dry run: nothing written under %s\n", root.string().c_str());
        return 0;
    }
    std::string failure;
    if (!levelgen::ApplyAssembly(root, *plan, failure) || !levelgen::RecordAssembledIds(*plan, failure)) {
        std::fprintf(stderr, "levelgen: %s\n", failure.c_str());
        return 1;
    }
    std::printf("assembled under %s: %zu added, %zu replaced, %zu removed\n", root.string().c_str(),
                plan->added.size(), plan->written.size() - plan->added.size(), plan->removed.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    Options options;
    std::vector<std::string> kindNames;
    for (const auto& plan : levelgen::KindPlans()) kindNames.push_back(plan.kind);
    tools::ToolCommandLine cli("levelgen",
                               "Drafts levels of each kind of shot into a staging folder, or (--assemble) "
                               "adds the staged drafts to the shipped levels and the progress tables.");
    auto& app = cli.App();
    app.add_option("--staging", options.staging, "The folder of the staged drafts")
        ->type_name("DIR")
        ->required();
    cli.AddResources(options.resources);
    cli.AddThreads(options.threads);
    app.add_option("--seed", options.seed, "The layouts' random seed")->capture_default_str();
    app.add_option("--kind", options.kinds, "Draft only this kind of shot (repeatable)")
        ->check(CLI::IsMember(kindNames));
    app.add_option("--attempts", options.attempts, "Layouts tried per kind at most")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    auto* assemble =
        app.add_flag("--assemble", options.assemble, "Add the staged drafts to the shipped levels");
    app.add_flag("--dry-run", options.dryRun, "With --assemble: print what would change, write nothing")
        ->needs(assemble);
    app.add_option("--remove", options.remove, "With --assemble: take this shipped level out (repeatable)")
        ->type_name("ID")
        ->needs(assemble);
    app.add_option("--numbers", options.numbers,
                   "With --assemble: lay the level numbers out again over N numbers (else they stay)")
        ->check(CLI::Range(1, 10000))
        ->needs(assemble);
    if (auto status = cli.Parse(argc, argv)) return *status;
    options.numbersGiven = app.count("--numbers") > 0;
    if (!options.resources.empty()) engine::Resources::Instance().SetRoot(options.resources);
    return options.assemble ? Assemble(options) : Draft(options);
}
