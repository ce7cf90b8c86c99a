// levelgen: the level designer's drafting table. It lays out candidate levels of the four
// types from templates (a perfect single pot among blockers; several pots within a shot
// budget; a pot that must also leave the cue ball in a circle, with arrow guides; pots with
// the easy pockets sealed), proves each with the solver, ranks the proven ones by how many
// round-1 shots win (fewer is harder), splits each type into three quality tiers by that
// rank, and writes the levels and the progress tables.
//
//   levelgen [--resources DIR] [--per-type N] [--seed S]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/model/PoolConfig.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/solve/LevelSolver.h"

namespace fs = std::filesystem;
using namespace banked;
using namespace banked::levels;

namespace {

// Least distance, in table units, between a scattered ball's centre and the edges of the desk.
constexpr int kMargin = 3500;

// A level the solver has beaten, together with its solution and the score it is ranked by.
struct Draft {
    PVEPoolInfo level;
    SolveResult solved;
    int score = 0;  // winning round-1 shots (or progressing ones for multi-round levels)
};

// Makes proven levels one attempt at a time: Layout scatters the balls, a MasterRoad level gets
// its circle, and Prove keeps only what the solver can win. The solver is given an id, not a
// level, so each solve needs the level written to disk just before it. All random draws share one
// seeded engine, so adding or moving a draw changes every layout after it.
class Generator {
public:
    Generator(fs::path root, unsigned seed) : root_(std::move(root)), random_(seed) {
        table_ = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
        SolveOptions options;
        options.coarseStepDegrees = 1.0f;
        options.fineSpanDegrees = 1.0f;
        options.fineStepDegrees = 0.1f;
        // Four is the largest shot budget Layout gives out, in NormalHit variants 0 and 1, so the
        // solver can use every shot a level allows.
        options.maxRounds = 4;
        solver_ = LevelSolver(options);
    }
    // Must be true before Make is called, because Layout clones the table without testing the
    // pointer.
    bool Ready() const { return table_ != nullptr; }

    // Stops at `wanted` drafts or after `attempts` tries, so the list can come back short or
    // empty. The attempt number also rises on failures, and Layout takes the variant from it, so a
    // variant that often fails is rarer among the drafts.
    std::vector<Draft> Make(PVELevelType type, int wanted, int attempts) {
        std::vector<Draft> drafts;
        for (int attempt = 0; attempt < attempts && static_cast<int>(drafts.size()) < wanted; ++attempt) {
            PVEPoolInfo level = Layout(type, attempt);
            // The circle depends on where the pot leaves the cue ball, so a MasterRoad level is
            // solved twice: here for the pot alone, then in Prove with the circle as a second
            // target.
            if (type == PVELevelType::MasterRoad && !PlaceCircleWhereTheCueBallStops(level)) continue;
            auto draft = Prove(std::move(level));
            if (draft) {
                std::printf("  %s draft %d: score %d, %zu round(s)\n", LevelTypeName(type), attempt, draft->score,
                            draft->solved.rounds.size());
                std::fflush(stdout);
                drafts.push_back(std::move(*draft));
            }
        }
        return drafts;
    }

    // Replaces an earlier level with the same id. Parsing the text and dumping it again spreads
    // the JSON over indented lines.
    void WriteLevel(const std::string& id, const PVEPoolInfo& level) const {
        fs::path file = root_ / (std::string(PVEPoolInfo::RESOURCE_PREFIX) + id + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << Json::parse(ToJsonText(level)).dump(1) << "\n";
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // Balls off the table do not count, nor does the ball being placed. Centres must be two radii
    // plus 1500 apart, which leaves a gap of 1500 between equal balls, and the spot must be at
    // least 9000 from every pocket.
    bool Free(const PVEPoolInfo& level, int x, int y, int skip) const {
        for (const auto& b : level.ballInfos) {
            if (b->alive != 1 || b->idx == skip) continue;
            double d = std::hypot(b->posx - x, b->posy - y);
            if (d < 2 * b->radius + 1500) return false;
        }
        for (const auto& h : level.holeInfos) {
            if (std::hypot(h->posx - x, h->posy - y) < 9000) return false;
        }
        return true;
    }

    // Draws random spots until one is free. After 500 refusals it gives up, and the ball stays off
    // the table, since Layout has set every ball to alive 0 beforehand.
    void Scatter(PVEPoolInfo& level, int idx) {
        const auto& desk = *level.deskInfo;
        auto& ball = *level.ballInfos[static_cast<std::size_t>(idx)];
        for (int tries = 0; tries < 500; ++tries) {
            int x = Uniform(desk.left + kMargin, desk.right - kMargin);
            int y = Uniform(desk.bottom + kMargin, desk.top - kMargin);
            if (Free(level, x, y, idx)) {
                ball.alive = 1;
                ball.posx = x;
                ball.posy = y;
                return;
            }
        }
    }

    // A pocket or round of -1 ties the target to no single pocket or round.
    std::shared_ptr<PVETargetInfo> Target(int idx, PVETargetType type, int ball, int target, int round) {
        auto t = std::make_shared<PVETargetInfo>();
        t->idx = idx;
        t->SetTargetType(type);
        t->ballIdx = ball;
        t->targetIdx = target;
        t->roundCount = round;
        return t;
    }

    // The pocket nearest to a ball: the obvious one, which a sealed level closes.
    int NearestPocket(const PVEPoolInfo& level, int idx) const {
        const auto& b = *level.ballInfos[static_cast<std::size_t>(idx)];
        int best = 0;
        double bestD = 1e18;
        // The strict comparison keeps the first of equally near pockets. The result is the
        // pocket's own idx, not its place in the list.
        for (const auto& h : level.holeInfos) {
            double d = std::hypot(h->posx - b.posx, h->posy - b.posy);
            if (d < bestD) {
                bestD = d;
                best = h->idx;
            }
        }
        return best;
    }

    PVEPoolInfo Layout(PVELevelType type, int attempt) {
        PVEPoolInfo level(*table_->CloneInfo());
        for (auto& b : level.ballInfos) b->alive = 0;
        level.SetLevelType(type);
        level.totalTime = 0;
        std::vector<int> order(15);
        for (int i = 0; i < 15; ++i) order[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(order.begin(), order.end(), random_);
        Scatter(level, 0);
        int variant = attempt % 3;  // structure grows with the variant: more blockers, more pots
        int next = 0;
        // Each call uses up one number of the shuffled 1 to 15, so no ball gets two roles. The
        // most any case draws is six, in PerfectHit variant 2.
        auto take = [&] { return order[static_cast<std::size_t>(next++)]; };
        switch (type) {
            case PVELevelType::PerfectHit: {
                int t = take();
                Scatter(level, t);
                // Variants 0, 1 and 2 bring 1, 3 and 5 blockers. Variant 2 also fixes the pocket,
                // the one nearest the target ball, so that ball has to be scattered before the
                // target is built.
                for (int i = 0; i < 1 + 2 * variant; ++i) Scatter(level, take());
                level.totalRoundCount = 1;
                level.targetInfos = {Target(0, PVETargetType::InHole, t, variant == 2 ? NearestPocket(level, t) : -1, 1)};
                level.itemName = "One clean pot";
                level.desc = "Pot the marked ball with a single shot.";
                break;
            }
            case PVELevelType::NormalHit: {
                int pots = 2 + (variant > 0);
                for (int i = 0; i < pots; ++i) {
                    int t = take();
                    Scatter(level, t);
                    level.targetInfos.push_back(Target(i, PVETargetType::InHole, t, -1, -1));
                }
                for (int i = 0; i < variant; ++i) Scatter(level, take());
                // Variants 0, 1 and 2 ask for 2, 3 and 3 pots in 4, 4 and 3 shots, so the shots to
                // spare go from 2 to 1 to 0.
                level.totalRoundCount = pots + 2 - variant;
                level.itemName = "Clear the marked balls";
                level.desc = "Pot every marked ball within the shots you have.";
                break;
            }
            case PVELevelType::MasterRoad: {
                int t = take();
                Scatter(level, t);
                for (int i = 0; i < variant; ++i) Scatter(level, take());
                level.totalRoundCount = 1;
                // The pot must stay the first target: PlaceCircleWhereTheCueBallStops reads its
                // ball from entry 0 and adds the circle as target 1.
                level.targetInfos = {Target(0, PVETargetType::InHole, t, -1, 1)};
                level.itemName = "Position play";
                level.desc = "Pot the marked ball and leave the cue ball in the circle.";
                break;
            }
            case PVELevelType::NormalHitSeal: {
                int t = take();
                Scatter(level, t);
                for (int i = 0; i < variant; ++i) Scatter(level, take());
                level.totalRoundCount = 3 - variant;
                level.targetInfos = {Target(0, PVETargetType::InHole, t, -1, -1)};
                int sealed = NearestPocket(level, t);
                // A seal entry covers a single round, so the pocket needs one for each of the 3, 2
                // or 1 rounds to stay shut throughout.
                for (int round = 1; round <= level.totalRoundCount; ++round) {
                    auto seal = std::make_shared<PVEHoleCloseInfo>();
                    seal->idx = sealed;
                    seal->roundCount = round;
                    level.holeCloseInfos.push_back(seal);
                }
                level.itemName = "Sealed pocket";
                level.desc = "The nearest pocket is sealed: find another way in.";
                break;
            }
            case PVELevelType::None: break;
        }
        return level;
    }

    // Solves the pot alone, then draws the circle where that shot leaves the cue ball, rings
    // narrowing with the variant, and guides both balls' paths with arrows in round 1.
    bool PlaceCircleWhereTheCueBallStops(PVEPoolInfo& level) {
        // The circle is not in the level yet, so the solver looks for the pot alone.
        WriteLevel("draft", level);
        SolveResult pot = solver_.Solve("draft");
        if (!pot.solved || pot.rounds.empty()) return false;
        const auto& finish = pot.rounds[0].finishBallInfos;
        // Entry 0 is the cue ball, here at rest after the first shot of the solver's solution.
        const auto& cue = *finish[0];
        auto circle = std::make_shared<PVEBallCircleInfo>();
        circle->idx = 0;
        circle->ballIdx = 0;
        circle->roundCount = 1;
        // The centre sits a little off the stopping point, so the circle is a target, not a mark.
        circle->posx = cue.posx + Uniform(-1500, 1500);
        circle->posy = cue.posy + Uniform(-1500, 1500);
        // The outermost ring is a random 1 to 3. Ring 0 counts too, so 2 gives three entries, with
        // third values of 30, 20 and 10.
        int rings = 1 + Uniform(0, 2);
        for (int r = 0; r <= rings; ++r) circle->details.push_back({r, 1.0f, 10 * (rings + 1 - r)});
        level.ballCircleInfos = {circle};
        level.targetInfos.push_back(Target(1, PVETargetType::InCircle, 0, 0, 1));
        for (int ball : {0, level.targetInfos[0]->ballIdx}) {
            auto arrow = std::make_shared<PVEBallArrowInfo>();
            arrow->ballIdx = ball;
            arrow->roundCount = 1;
            arrow->SetArrowType(ball == 0 ? PVEBallArrowType::CueBall : PVEBallArrowType::TargetBall);
            arrow->speed = 3.0f;
            arrow->distance = 0.45f;
            arrow->count = 3;
            level.ballArrowInfos.push_back(arrow);
        }
        return true;
    }

    std::optional<Draft> Prove(PVEPoolInfo level) {
        WriteLevel("draft", level);
        SolveResult solved = solver_.Solve("draft");
        if (!solved.solved) return std::nullopt;
        Draft draft{std::move(level), solved, 0};
        // The solver's rounds go into the level itself, so the written file carries a worked
        // solution.
        draft.level.roundInfos = solved.rounds;
        // A level solved in one round is scored by the first shots that win it outright, a longer
        // one by the first shots that bring it forward.
        draft.score = solved.rounds.size() == 1 ? solved.firstRoundWinning : solved.firstRoundProgress;
        return draft;
    }

    fs::path root_;
    std::mt19937 random_;
    std::shared_ptr<core::PoolInfo> table_;
    LevelSolver solver_;
};

// These letters open the level ids, as the P in P2_07.
const char* Prefix(PVELevelType type) {
    switch (type) {
        case PVELevelType::PerfectHit: return "P";
        case PVELevelType::MasterRoad: return "M";
        case PVELevelType::NormalHit: return "N";
        case PVELevelType::NormalHitSeal: return "S";
        default: return "X";
    }
}

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    int perType = 16;
    unsigned seed = 20261222;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The root must be set before it is read below, because Generator keeps that path for all
        // its writes. An option that comes last with no value after it is passed over.
        if (arg == "--resources" && i + 1 < argc) engine::Resources::Instance().SetRoot(argv[++i]);
        if (arg == "--per-type" && i + 1 < argc) perType = std::stoi(argv[++i]);
        if (arg == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::stoul(argv[++i]));
    }
    fs::path root = engine::Resources::Instance().Root();
    Generator generator(root, seed);
    if (!generator.Ready()) {
        std::fprintf(stderr, "levelgen: the standard table does not load\n");
        return 1;
    }
    PVEConfig_G tables;
    std::vector<std::vector<std::string>> tiers(4 * 3);
    for (PVELevelType type : {PVELevelType::PerfectHit, PVELevelType::MasterRoad, PVELevelType::NormalHit,
                              PVELevelType::NormalHitSeal}) {
        std::printf("%s:\n", LevelTypeName(type));
        // Four attempts are allowed for each level wanted: with the default of 16, up to 64.
        auto drafts = generator.Make(type, perType, perType * 4);
        // Most winning shots first: the easiest third is quality 1, the hardest quality 3.
        std::stable_sort(drafts.begin(), drafts.end(), [](const Draft& a, const Draft& b) { return a.score > b.score; });
        PVELevelTypeInfo_G pools{static_cast<int>(type), {}};
        // All three tiers exist from the start, so the lookup by quality - 1 below is in range and
        // a tier without levels is still listed.
        for (int quality = 1; quality <= 3; ++quality) pools.levelQualityInfos.push_back({quality, {}});
        for (std::size_t i = 0; i < drafts.size(); ++i) {
            // Integer division splits by rank: of 16 drafts, i from 0 to 5 gives quality 1, 6 to
            // 10 gives 2 and 11 to 15 gives 3. With only two drafts the qualities are 1 and 2, and
            // tier 3 stays empty.
            int quality = 1 + static_cast<int>(3 * i / std::max<std::size_t>(1, drafts.size()));
            char id[32];
            // The number is the rank within the whole type, not within the tier: of 16 PerfectHit
            // drafts, i = 6 becomes P2_07.
            std::snprintf(id, sizeof id, "%s%d_%02zu", Prefix(type), quality, i + 1);
            Draft& d = drafts[i];
            d.level.id = id;
            d.level.quality = quality;
            // Gives 0, 1 and 2 for the three qualities, and 3 for a quality 3 level with fewer
            // than 5 winning shots.
            d.level.defficulty = quality - 1 + (quality == 3 && d.score < 5);
            generator.WriteLevel(id, d.level);
            pools.levelQualityInfos[static_cast<std::size_t>(quality - 1)].levelIds.push_back(id);
            std::printf("  %s: quality %d, %d winning shots\n", id, quality, d.score);
        }
        tables.initialPVEInfo.levelTypeInfos.push_back(std::move(pools));
    }
    // Every solve writes its level under the same draft id, so this scratch file can go only after
    // the last type is done.
    fs::remove(root / (std::string(PVEPoolInfo::RESOURCE_PREFIX) + "draft.json"));
    // Level numbers rise in difficulty: each block of four numbers visits every type, and the
    // quality steps up every twenty numbers.
    const PVELevelType rotation[] = {PVELevelType::PerfectHit, PVELevelType::NormalHit, PVELevelType::MasterRoad,
                                     PVELevelType::NormalHitSeal};
    for (int n = 0; n < 60; ++n) {
        // Twenty is a multiple of four, so each quality gets five levels of each type. For n = 23
        // the entry is NormalHitSeal (23 % 4 = 3) with quality 2 (1 + 23 / 20).
        tables.levelRandomInfos.push_back({static_cast<int>(rotation[n % 4]), 1 + n / 20});
    }
    tables.initialPVEInfo.currentLevelNumber = 1;
    fs::path file = root / (std::string(PVEConfig_G::RESOURCE) + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << Json::parse(ToJsonText(tables)).dump(1) << "\n";
    return 0;
}
