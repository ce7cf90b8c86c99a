// Plays eight-ball frames between bots without drawing, for tests and tuning, and writes each
// frame's record after every shot:
//
//   matchplay --bots hard,easy --frames 10 --seed 7 --out DIR [--check] [--resources DIR]
//
// Bots: simple (the plain ghost-ball player), easy, medium, hard. The first bot breaks the first frame, the
// loser of a frame breaks the next. It prints a line per frame and the win table; --check reads every record
// back from DIR and replays it, and fails when one goes another way. DIR keeps every frame of the run (the
// game's own Matches/ folder keeps the newest 100). A frame still without a winner after 200 shots is counted
// as stalled. Exit status: 0, 1 when a record could not be written, a replay differed or a frame stalled, 2
// for bad usage.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "core/model/PoolConfig.h"
#include "core/pool/PoolPreview.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "match/bot/SimpleBot.h"
#include "match/bot/StrengthBot.h"
#include "match/frame/Frame.h"
#include "match/record/MatchRecordFiles.h"
#include "match/replay/Replay.h"
#include "match/table/EightBallRack.h"
#include "tools/common/Progress.h"
#include "tools/common/ToolCommandLine.h"

namespace banked {
namespace {

using namespace match;

constexpr int kMaxShotsPerFrame = 200;
const std::vector<std::string> kBotNames{"simple", "easy", "medium", "hard"};

// One of the bots by its name, seeded.
class NamedBot {
  public:
    NamedBot(const std::string& name, std::uint32_t seed) : bot_(Make(name, seed)) {}

    ShotInput Choose(const Frame& frame, core::PoolPreview& preview) {
        return std::visit([&](auto& bot) { return bot.Choose(frame, preview); }, bot_);
    }

  private:
    static std::variant<SimpleBot, StrengthBot> Make(const std::string& name, std::uint32_t seed) {
        if (const auto strength = StrengthNamed(name)) return StrengthBot(*strength, seed);
        return SimpleBot(seed);
    }

    std::variant<SimpleBot, StrengthBot> bot_;
};

struct FrameResult {
    int winner = kNoPlayer;
    int shots = 0;
    bool saved = true;
    std::string path;
};

FrameResult PlayOne(const std::shared_ptr<core::PoolInfo>& rack, core::PoolPreview& preview,
                    const std::vector<std::string>& names, int breaker, std::uint32_t seed,
                    const std::string& id, const std::string& out) {
    NamedBot bots[2] = {NamedBot(names[0], seed * 2 + 1), NamedBot(names[1], seed * 2 + 2)};
    Frame frame(rack, breaker, id);
    frame.NamePlayers(names[0], names[1]);
    FrameResult result;
    while (!frame.Over() && result.shots < kMaxShotsPerFrame) {
        const ShotInput input = bots[frame.State().shooter].Choose(frame, preview);
        if (!frame.Shoot(preview, input)) {
            LogError("matchplay", "frame " + id + ": a bot chose a shot the frame refused");
            break;
        }
        ++result.shots;
        result.saved = SaveRecord(frame.Record(), out, kKeepAllRecords) && result.saved;
    }
    result.winner = frame.State().winner;
    result.path = out + "/" + id + ".json";
    return result;
}

}  // namespace
}  // namespace banked

int main(int argc, char** argv) {
    using namespace banked;
    SetLogLevel(LogLevel::Error);
    std::vector<std::string> bots{"simple", "simple"};
    int frames = 10;
    std::uint32_t seed = 1;
    std::string out;
    std::string resources;
    bool check = false;
    tools::ToolCommandLine cli("matchplay", "Plays eight-ball frames between bots and writes their records.");
    cli.App()
        .add_option("--bots", bots, "The two bots, first breaks first: simple, easy, medium, hard")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::IsMember(kBotNames));
    cli.App().add_option("--frames", frames, "Frames to play")->check(CLI::Range(1, 100000));
    cli.App().add_option("--seed", seed, "Seed of the bots' choices");
    cli.App().add_option("--out", out, "Folder for the frame records")->required();
    cli.App().add_flag("--check", check, "Replay every record written and fail when one goes another way");
    cli.AddResources(resources);
    if (auto status = cli.Parse(argc, argv)) return *status;
    if (!resources.empty()) engine::Resources::Instance().SetRoot(resources);

    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    auto rack = table ? match::RackEightBall(*table) : nullptr;
    if (!rack) {
        std::fprintf(stderr, "matchplay: the standard table cannot be read\n");
        return 1;
    }
    core::PoolPreview preview;
    preview.Initialize(rack);
    int wins[2] = {0, 0};
    int stalled = 0, unsaved = 0, shots = 0;
    int differing = 0;
    int breaker = 0;
    tools::Progress progress("matchplay", static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        char id[48];
        std::snprintf(id, sizeof id, "frame-s%u-%05d", seed, i + 1);
        const auto result =
            PlayOne(rack, preview, bots, breaker, seed + static_cast<std::uint32_t>(i) * 7919u, id, out);
        shots += result.shots;
        if (!result.saved) ++unsaved;
        std::string replayNote;
        if (check) {
            const auto record = match::LoadRecord(result.path);
            const auto replay =
                record ? match::Replay(*record) : match::ReplayResult{false, 0, 0, "unreadable"};
            if (!replay.same) {
                ++differing;
                replayNote = "replay of " + result.path + ": shot " + std::to_string(replay.firstDifference) +
                             ": " + replay.difference;
            }
        }
        progress.Clear();
        if (result.winner == match::kNoPlayer) {
            ++stalled;
            std::printf("frame %d/%d: no winner after %d shots\n", i + 1, frames, result.shots);
        } else {
            ++wins[result.winner];
            std::printf("frame %d/%d: %s (%c) wins in %d shots\n", i + 1, frames,
                        bots[static_cast<std::size_t>(result.winner)].c_str(), result.winner == 0 ? 'A' : 'B',
                        result.shots);
            breaker = 1 - result.winner;
        }
        if (!replayNote.empty()) std::printf("%s\n", replayNote.c_str());
        std::fflush(stdout);
        progress.Advance();
    }
    preview.Destory();
    progress.Clear();
    std::printf("\nbot          frames won\n");
    std::printf("A %-10s %10d\n", bots[0].c_str(), wins[0]);
    std::printf("B %-10s %10d\n", bots[1].c_str(), wins[1]);
    std::printf("stalled      %10d\n", stalled);
    std::printf("shots        %10d\n", shots);
    int status = (stalled > 0 || unsaved > 0) ? 1 : 0;
    if (unsaved > 0) std::fprintf(stderr, "matchplay: %d frames' records could not be written\n", unsaved);
    if (check) {
        std::printf("replayed %d records: %s\n", frames,
                    differing == 0 ? "every shot the same" : "some went another way");
        if (differing > 0) status = 1;
    }
    return status;
}
