// levelgen: the level designer's drafting table. For each kind of shot it lays out levels
// from that kind's template, proves each with the solver, keeps those whose recorded solution
// is of the kind and measurably winnable, and stages them; --assemble turns the staged drafts
// into the shipped levels (tiers from the measured difficulty) and the progress tables.
//
//   levelgen [--resources DIR] [--staging DIR] [--threads N] [--seed S] [--kind KIND]... [--attempts N]
//   levelgen [--resources DIR] [--staging DIR] --assemble [--numbers 60]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/levelgen/Assembly.h"
#include "tools/levelgen/Drafting.h"
#include "tools/levelgen/Templates.h"

using namespace banked;

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    std::string staging = "levelgen-staging";
    int threads = 8, attempts = 400, numbers = 60;
    unsigned seed = 20261225;
    bool assemble = false;
    std::vector<std::string> kinds;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--resources" && more)
            engine::Resources::Instance().SetRoot(argv[++i]);
        else if (arg == "--staging" && more)
            staging = argv[++i];
        else if (arg == "--threads" && more)
            threads = std::stoi(argv[++i]);
        else if (arg == "--seed" && more)
            seed = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (arg == "--kind" && more)
            kinds.push_back(argv[++i]);
        else if (arg == "--attempts" && more)
            attempts = std::stoi(argv[++i]);
        else if (arg == "--numbers" && more)
            numbers = std::stoi(argv[++i]);
        else if (arg == "--assemble")
            assemble = true;
        else {
            std::fprintf(stderr, "levelgen: unknown argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    levelgen::Drafting drafting(threads, staging);
    if (assemble) return levelgen::Assemble(drafting.Staged(), numbers) ? 0 : 1;
    int short_ = 0;
    for (const auto& plan : levelgen::KindPlans()) {
        if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), plan.kind) == kinds.end()) continue;
        std::printf("%s:\n", plan.kind);
        std::fflush(stdout);
        int held = drafting.Fill(plan, seed, attempts);
        if (held < plan.wanted) {
            std::printf("%s: only %d of %d\n", plan.kind, held, plan.wanted);
            ++short_;
        }
    }
    return short_ ? 1 : 0;
}
