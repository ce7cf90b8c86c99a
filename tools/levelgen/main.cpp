// levelgen: the level designer's drafting table. For each kind of shot it lays out levels
// from that kind's template, proves each with the solver, keeps those whose recorded solution
// is of the kind and measurably winnable, and stages them; --assemble adds the staged drafts to
// the shipped levels and the progress tables, keeping every level it was not given (see
// Assembly.h), and removes a level only when --remove names it.
//
//   levelgen --staging DIR [--resources DIR] [--threads N] [--seed S] [--kind KIND]... [--attempts N]
//   levelgen --staging DIR [--resources DIR] --assemble [--dry-run] [--remove ID]... [--numbers N]
//   levelgen --staging DIR [--resources DIR] --audit [ID]...      (every shipped level when none given)
//   levelgen --staging DIR [--resources DIR] --rerecord ID...     (stages them under their own ids)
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
#include "tools/levelgen/Audit.h"
#include "tools/levelgen/Drafting.h"
#include "tools/levelgen/ShippedSet.h"
#include "tools/levelgen/Templates.h"

using namespace banked;

namespace {

// What the command line fills in; main binds the options to these fields, so the values here are
// the defaults. An empty kinds list means every kind, and wanted 0 means the number in the kind's
// own plan. numbersGiven is no option of its own: main sets it after parsing.
struct Options {
    std::string staging, resources;
    int threads = 1, attempts = 400, numbers = levelgen::kDefaultLevelNumbers, wanted = 0;
    unsigned seed = 20261225;
    std::vector<std::string> kinds;
    bool assemble = false, dryRun = false, numbersGiven = false, audit = false, rerecord = false;
    std::vector<std::string> remove, ids;
};

// Goes through the kind plans in their order, with one Drafting for the whole run. A kind that
// falls short does not stop the others; it only turns the exit code into 1.
int Draft(const Options& options) {
    levelgen::Drafting drafting(options.threads, options.staging);
    int short_ = 0;
    for (const auto& plan : levelgen::KindPlans()) {
        const auto& kinds = options.kinds;
        // The names were checked against the same plans while parsing, so a name in the list does
        // match a plan.
        if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), plan.kind) == kinds.end()) continue;
        std::printf("%s:\n", plan.kind);
        // Flushed so that the heading shows before the long work even when the output goes to a
        // pipe or a file.
        std::fflush(stdout);
        tools::Progress progress(std::string("levelgen ") + plan.kind,
                                 static_cast<std::size_t>(options.attempts));
        // The option accepts 1 to 1000, so 0 can only mean that it was not given.
        const int wanted = options.wanted > 0 ? options.wanted : plan.wanted;
        int held = drafting.Fill(plan, wanted, options.seed, options.attempts, progress);
        progress.Clear();
        if (held < wanted) {
            std::printf("%s: only %d of %d\n", plan.kind, held, wanted);
            ++short_;
        }
    }
    return short_ ? 1 : 0;
}

// Plans first and writes last: the folder check, unreadable drafts, a refused plan, an empty plan
// and a dry run each return before ApplyAssembly. A missing folder is a usage error, a refusal
// gives 1, and having nothing to change counts as success.
int Assemble(const Options& options) {
    std::error_code error;
    // The overload with an error code reports a missing or unreachable folder as false instead of
    // throwing.
    if (!std::filesystem::is_directory(options.staging, error)) {
        std::fprintf(stderr, "levelgen: --staging: no folder %s\n", options.staging.c_str());
        return tools::kExitUsage;
    }
    auto staged = levelgen::ReadStagedDrafts(options.staging);
    // Names every unreadable file before giving up, so that one run shows them all. A single one
    // stops the assembly, since going on would leave that draft out.
    for (const auto& file : staged.unreadable)
        std::fprintf(stderr, "levelgen: %s is not a staged level; nothing assembled\n",
                     file.string().c_str());
    if (!staged.unreadable.empty()) return 1;
    // The drafts are moved out of staged, which must not be read for them afterwards.
    levelgen::AssemblyRequest request{std::move(staged.drafts), options.remove, std::nullopt};
    // numbers holds a default even when the option is absent, so its value cannot show what was
    // asked. Without the flag levelNumbers stays nullopt, and the level numbers stay as they are.
    if (options.numbersGiven) request.levelNumbers = options.numbers;
    const auto root = engine::Resources::Instance().Root();
    std::string refusal;
    auto plan = levelgen::PlanAssembly(root, request, refusal);
    if (!plan) {
        std::fprintf(stderr, "levelgen: %s; nothing assembled\n", refusal.c_str());
        return 1;
    }
    // Printed before the two early returns below, so a dry run and an empty plan show their
    // changes and warnings too.
    for (const auto& line : plan->changes) std::printf("%s\n", line.c_str());
    for (const auto& line : plan->warnings) std::printf("warning: %s\n", line.c_str());
    if (plan->Empty()) {
        std::printf("nothing to change under %s\n", root.string().c_str());
        return 0;
    }
    // Tested after planning, so a dry run meets the same refusals as a real one and returns 1 for
    // them.
    if (options.dryRun) {
        std::printf("dry run: nothing written under %s\n", root.string().c_str());
        return 0;
    }
    std::string failure;
    // The ids are recorded only once the levels have been applied. If the recording is what fails,
    // the result is 1 although the first step is done.
    if (!levelgen::ApplyAssembly(root, *plan, failure) || !levelgen::RecordAssembledIds(*plan, failure)) {
        std::fprintf(stderr, "levelgen: %s\n", failure.c_str());
        return 1;
    }
    // written counts the added levels as well, so the replaced ones are the difference: 12 written
    // with 5 added prints 7 replaced.
    std::printf("assembled under %s: %zu added, %zu replaced, %zu removed\n", root.string().c_str(),
                plan->added.size(), plan->written.size() - plan->added.size(), plan->removed.size());
    return 0;
}

// Audit and ReRecord both take their solver from here, so the two work under the same settings.
levels::LevelSolver AuditSolver(int threads) {
    levels::SolveOptions o;
    o.threads = threads;
    o.measure = false;
    return levels::LevelSolver(o);
}

// Each level's grid shares and windows; fails when a level does not teach its named kind or a
// recorded shot leaves no room for a human hand.
int Audit(const Options& options) {
    // A copy, because options is const and an empty list is filled with every shipped id below.
    auto ids = options.ids;
    if (ids.empty()) {
        std::string unread;
        auto set = levelgen::ReadShippedSet(engine::Resources::Instance().Root(), unread);
        if (!set) {
            std::fprintf(stderr, "levelgen: %s\n", unread.c_str());
            return 1;
        }
        ids.assign(set->ids.begin(), set->ids.end());
    }
    const auto solver = AuditSolver(options.threads);
    int failing = 0;
    for (const auto& id : ids) {
        auto audit = levelgen::AuditLevel(solver, id);
        // A level that does not load counts as failing, but the loop goes on so that the rest
        // still get their lines.
        if (!audit) {
            std::printf("%s: does not load\n", id.c_str());
            ++failing;
            continue;
        }
        // The negated bool adds 1 for a level that does not pass and 0 for one that does.
        failing += !audit->Passes();
        std::printf("%s\n", levelgen::AuditLine(*audit).c_str());
        std::fflush(stdout);
    }
    std::printf("%d of %zu levels fail\n", failing, ids.size());
    return failing ? 1 : 0;
}

// Handles each id on its own: one that cannot be staged prints its reason and the next is tried.
// main has already turned away an empty list.
int ReRecord(const Options& options) {
    const auto solver = AuditSolver(options.threads);
    int failed = 0;
    for (const auto& id : options.ids) {
        std::string why;
        if (levelgen::StageReRecorded(solver, id, options.staging, why)) {
            std::printf("%s: staged with a whole window in every round\n", id.c_str());
        } else {
            std::printf("%s: not staged, %s\n", id.c_str(), why.c_str());
            ++failed;
        }
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}

}  // namespace

// Sets up the options, parses, points the resources at their root and then runs exactly one of the
// four commands. The root has to be set before the command starts, because Assemble and Audit ask
// Resources for it.
int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    Options options;
    std::vector<std::string> kindNames;
    // Gathered before the options are declared, since the check on --kind needs the list of valid
    // names.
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
    app.add_option("--wanted", options.wanted, "Drafts to stage per kind (else the kind's own number)")
        ->check(CLI::Range(1, 1000));
    auto* assemble =
        app.add_flag("--assemble", options.assemble, "Add the staged drafts to the shipped levels");
    // needs() makes the parser reject the option when --assemble is absent, so Assemble's settings
    // cannot be given to another command and go unnoticed.
    app.add_flag("--dry-run", options.dryRun, "With --assemble: print what would change, write nothing")
        ->needs(assemble);
    app.add_option("--remove", options.remove, "With --assemble: take this shipped level out (repeatable)")
        ->type_name("ID")
        ->needs(assemble);
    app.add_option("--numbers", options.numbers,
                   "With --assemble: lay the level numbers out again over N numbers (else they stay)")
        ->check(CLI::Range(1, 10000))
        ->needs(assemble);
    auto* audit = app.add_flag("--audit", options.audit,
                               "Print each level's grid shares and windows; fail on a level that does not "
                               "teach its kind or leaves no room for a human hand");
    auto* rerecord =
        app.add_flag("--rerecord", options.rerecord,
                     "Stage the given shipped levels re-recorded with a whole window every round");
    app.add_option("ID", options.ids, "With --audit or --rerecord: the levels");
    // An exclusion in CLI11 works in both directions, so these two lines cover all three pairs of
    // --audit, --rerecord and --assemble.
    audit->excludes(assemble)->excludes(rerecord);
    rerecord->excludes(assemble);
    // A status from the parser ends the program here, before any root is set or command run.
    if (auto status = cli.Parse(argc, argv)) return *status;
    // Only meaningful after parsing; before it the count is zero.
    options.numbersGiven = app.count("--numbers") > 0;
    if (!options.resources.empty()) engine::Resources::Instance().SetRoot(options.resources);
    // --audit accepts an empty list and takes it as every shipped level. --rerecord has no such
    // meaning for it, so the ids are demanded by hand.
    if (options.rerecord && options.ids.empty()) {
        std::fprintf(stderr, "levelgen: --rerecord needs the ids of the levels\n");
        return tools::kExitUsage;
    }
    // Stray ids would otherwise be ignored, for instance when --audit was forgotten and a drafting
    // run started instead.
    if (!options.ids.empty() && !options.audit && !options.rerecord) {
        std::fprintf(stderr, "levelgen: level ids are read only with --audit or --rerecord\n");
        return tools::kExitUsage;
    }
    if (options.audit) return Audit(options);
    if (options.rerecord) return ReRecord(options);
    // Drafting is what happens when no command flag is given.
    return options.assemble ? Assemble(options) : Draft(options);
}
