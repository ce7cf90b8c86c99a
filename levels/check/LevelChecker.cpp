/*
 * Judges a level in two stages that write to one list of problems: the layout is examined first,
 * and only a layout without problems is replayed through a RulerMgr_G. The public entry points
 * differ in where the level comes from; once one is in hand they meet in CheckLoaded, which takes
 * the setup of the rules as a callable. A level that cannot be read ends as a result with one
 * problem and no replay. A problem found during the replay does not by itself stop it, but a
 * failed round does.
 */
#include "levels/check/LevelChecker.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/FileRead.h"
#include "levels/accept/LevelAcceptance.h"
#include "levels/check/ShotFoul.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/rules/RulerMgr_G.h"

namespace banked::levels {
namespace {

// 4194304 bytes, the limit CheckFile hands to ReadRegularFile.
constexpr std::size_t kMaxLevelFileBytes = 4 * 1024 * 1024;

// Matches on a record's own idx, not its place in the list, and skips null entries. Balls are
// looked up by position instead, which is why CheckBalls insists on their numbering.
template <typename List>
bool Names(const List& list, int idx) {
    return std::any_of(list.begin(), list.end(),
                       [idx](const auto& item) { return item && item->idx == idx; });
}

// The most shots a level may allow: the shot counter and the round pips show no more.
constexpr int kMostRounds = 10;

// Reads deskInfo and every ball without a null test, so it may run only after LevelRefusals has
// found nothing.
void CheckBalls(const PVEPoolInfo& level, std::vector<std::string>& problems) {
    const auto& desk = *level.deskInfo;
    // Positions and radii are whatever the file says: widened before any sum, so a ball at
    // 2^31-1 is judged, not overflowed.
    using Wide = long long;
    for (std::size_t i = 0; i < level.ballInfos.size(); ++i) {
        const auto& ball = *level.ballInfos[i];
        // Targets index ballInfos by ballIdx, so idx and position must agree. A misnumbered ball
        // skips its own bed and overlap tests, though later balls are still compared with it.
        if (ball.idx != static_cast<int>(i)) {
            problems.push_back("ball at list position " + std::to_string(i) + " does not have idx " +
                               std::to_string(i));
            continue;
        }
        if (ball.alive != 1) continue;
        const Wide x = ball.posx, y = ball.posy, r = ball.radius;
        // Touching an edge is allowed: with left at -100 and radius 10, x = -90 reaches exactly
        // -100 and passes, while x = -91 is reported.
        if (x - r < desk.left || x + r > desk.right || y - r < desk.bottom || y + r > desk.top) {
            problems.push_back("ball " + std::to_string(i) + " is not inside the bed");
        }
        // Looking only at earlier balls compares each pair once and names the lower number first.
        for (std::size_t j = 0; j < i; ++j) {
            const auto& other = *level.ballInfos[j];
            if (other.alive != 1) continue;
            const Wide dx = x - other.posx, dy = y - other.posy, reach = r + other.radius;
            // Squared distances avoid a square root, and the strict comparison lets touching balls
            // pass: for two radii of 10, a gap of 20 between centres gives 400 < 400, false, while
            // 19 gives 361 < 400, an overlap.
            if (dx * dx + dy * dy < reach * reach) {
                problems.push_back("balls " + std::to_string(j) + " and " + std::to_string(i) + " overlap");
            }
        }
    }
}

void CheckCushions(const PVEPoolInfo& level, std::vector<std::string>& problems) {
    if (level.wallInfos.empty()) problems.push_back("the table has no cushions");
    for (const auto& wall : level.wallInfos) {
        // Both coordinates must coincide; an upright cushion, with only sx equal to tx, is valid.
        if (wall->sx == wall->tx && wall->sy == wall->ty) {
            problems.push_back("cushion " + std::to_string(wall->idx) + " has no length (both ends at (" +
                               std::to_string(wall->sx) + ", " + std::to_string(wall->sy) + "))");
        }
    }
}

void CheckLayout(const PVEPoolInfo& level, std::vector<std::string>& problems) {
    // What the game itself refuses comes first; the rest reads every record it names.
    problems = LevelRefusals(level);
    // The checks below dereference the desk and the records directly, so they must not run on a
    // refused layout.
    if (!problems.empty()) return;
    auto problem = [&](std::string text) { problems.push_back(std::move(text)); };
    // Relies on the level types being consecutive, so None (0) and 5 are both reported.
    if (level.levelType() < PVELevelType::PerfectHit || level.levelType() > PVELevelType::NormalHitSeal) {
        problem("level type " + std::to_string(level.typeNumber) + " is not one of 1..4");
    }
    // The empty test must come first, since it guards the access to ball 0.
    if (level.ballInfos.empty() || level.ballInfos[0]->alive != 1) {
        problem("the cue ball (ball 0) is not on the table");
    }
    CheckBalls(level, problems);
    CheckCushions(level, problems);
    if (level.targetInfos.empty()) problem("the level has no targets");
    for (const auto& t : level.targetInfos) {
        std::string name = "target " + std::to_string(t->idx);
        // The range is proven before the cast and the access, so a ballIdx of -1 counts as a ball
        // off the table instead of becoming a huge index.
        bool ballAlive = t->ballIdx >= 0 && t->ballIdx < static_cast<int>(level.ballInfos.size()) &&
                         level.ballInfos[static_cast<std::size_t>(t->ballIdx)]->alive == 1;
        if (!ballAlive)
            problem(name + " names ball " + std::to_string(t->ballIdx) + ", which is not on the table");
        // A targetIdx of -1 names no particular pocket and is accepted without a lookup; the
        // circle test below does the same.
        if (t->targetType() == PVETargetType::InHole && t->targetIdx != -1 &&
            !Names(level.holeInfos, t->targetIdx)) {
            problem(name + " names pocket " + std::to_string(t->targetIdx) +
                    ", which the table does not have");
        }
        if (t->targetType() == PVETargetType::InCircle && t->targetIdx != -1 &&
            !Names(level.ballCircleInfos, t->targetIdx)) {
            problem(name + " names circle " + std::to_string(t->targetIdx) +
                    ", which the level does not have");
        }
        // OutCircle, CrashBall and CrashWall are members of the enumeration but are still reported
        // here.
        if (t->targetType() != PVETargetType::InHole && t->targetType() != PVETargetType::InCircle) {
            problem(name + " is of a kind no rule judges (" + std::to_string(t->typeNumber) + ")");
        }
    }
    // Unlike a target, a seal has no -1 exemption: it must name an existing pocket.
    for (const auto& seal : level.holeCloseInfos) {
        if (!Names(level.holeInfos, seal->idx)) {
            problem("a seal names pocket " + std::to_string(seal->idx) + ", which the table does not have");
        }
    }
    for (const auto& circle : level.ballCircleInfos) {
        // OuterRadius gives 0 for a circle without rings or with a ring number outside 0..3, so
        // one comparison covers both.
        if (circle->OuterRadius() <= 0.0f)
            problem("circle " + std::to_string(circle->idx) + " has no valid ring");
    }
    if (level.defficulty < 0 || level.defficulty > 3) {
        problem("difficulty " + std::to_string(level.defficulty) + " is not one of 0..3");
    }
    // More shots than recorded rounds are fine, fewer are not: with 3 recorded rounds, a count of
    // 5 passes and 2 is reported. The unlimited -1 skips that comparison.
    if (level.totalRoundCount == 0 || level.totalRoundCount < -1 || level.totalRoundCount > kMostRounds) {
        problem("round count " + std::to_string(level.totalRoundCount) +
                " is neither -1 (unlimited) nor 1.." + std::to_string(kMostRounds));
    } else if (level.totalRoundCount != -1 &&
               level.totalRoundCount < static_cast<int>(level.roundInfos.size())) {
        problem("round count " + std::to_string(level.totalRoundCount) + " allows fewer shots than the " +
                std::to_string(level.roundInfos.size()) + " recorded rounds");
    }
    if (level.totalTime < 0) problem("time " + std::to_string(level.totalTime) + " is negative");
    for (const auto& t : level.targetInfos) {
        if (t->roundCount == 0 || t->roundCount < -1) {
            problem("target " + std::to_string(t->idx) + " is due in round " + std::to_string(t->roundCount) +
                    ", which is neither -1 (every round) nor a round number");
        }
    }
    if (level.roundInfos.empty()) problem("the level has no recorded solution");
    for (std::size_t i = 0; i < level.roundInfos.size(); ++i) {
        // Rounds must be numbered 1, 2, 3 in list order. For 1, 1, 3 only the second entry is
        // reported.
        if (level.roundInfos[i].roundCount != static_cast<int>(i) + 1) {
            problem("recorded round " + std::to_string(i + 1) + " is numbered " +
                    std::to_string(level.roundInfos[i].roundCount));
        }
    }
}

// The recorded solution replayed through the rules, round after round, until the level is won
// or lost.
void ReplaySolution(const PVEPoolInfo& level, RulerMgr_G& rules, LevelCheckResult& result) {
    for (const PVERoundInfo& round : level.roundInfos) {
        // Tested before each shot, so rounds recorded after the winning one are neither played nor
        // counted in roundsPlayed.
        if (rules.resultInfo.resultType() == RulerResultType_G::Success) break;
        const auto& start = rules.info.roundInfo.ballInfos;
        // Equal sizes are established first, which keeps the shared index valid in both lists; the
        // loop then stops at the first difference.
        bool sameStart = start.size() == round.startBallInfos.size();
        for (std::size_t i = 0; sameStart && i < start.size(); ++i) {
            // Positions count only for balls on the table, and must match exactly; where a ball
            // off the table last lay is ignored.
            sameStart = start[i]->alive == round.startBallInfos[i]->alive &&
                        (start[i]->alive != 1 || (start[i]->posx == round.startBallInfos[i]->posx &&
                                                  start[i]->posy == round.startBallInfos[i]->posy));
        }
        // The replay goes on after a mismatch so that later trouble is reported too; the entry in
        // problems already keeps Ok() false.
        if (!sameStart) {
            result.problems.push_back("round " + std::to_string(round.roundCount) +
                                      " was recorded from other balls than the rules give it");
        }
        rules.RoundHit(round.hitInfo);
        ++result.roundsPlayed;
        // Must be asked right after RoundHit, as it describes only the last shot. A foul does not
        // end the replay, so a result can be won and yet not clean.
        if (auto foul = LastShotFoul(rules)) {
            result.clean = false;
            result.problems.push_back("round " + std::to_string(round.roundCount) + " " + *foul +
                                      ": a recorded solution must be won cleanly");
        }
        auto verdict = rules.resultInfo.resultType();
        if (verdict == RulerResultType_G::Fail) {
            result.problems.push_back("round " + std::to_string(round.roundCount) + " fails the level (" +
                                      DetailTypeName(rules.resultInfo.detailType()) + ")");
            break;
        }
    }
    result.won = rules.resultInfo.resultType() == RulerResultType_G::Success;
    // Added only when nothing else explains the loss, for example when the recorded rounds run out
    // while targets are still open.
    if (!result.won && result.problems.empty()) {
        result.problems.push_back("the recorded solution ends without winning the level");
    }
    // Comes last, after the verdict has been copied into the result.
    rules.Clear();
}

// A layout check, then the replay through rules set up by `start`.
template <typename StartRules>
LevelCheckResult CheckLoaded(const PVEPoolInfo& level, const std::string& name, StartRules start) {
    LevelCheckResult result;
    result.levelId = name;
    CheckLayout(level, result.problems);
    if (!result.problems.empty()) return result;
    RulerMgr_G rules;
    // Runs only once the layout has passed, on rules made for this check alone, so nothing carries
    // over from another level.
    if (!start(rules)) {
        result.problems.push_back("the rules engine cannot load the level");
        return result;
    }
    ReplaySolution(level, rules, result);
    return result;
}

}  // namespace

LevelCheckResult LevelChecker::Check(const std::string& levelId) {
    auto level = PVEPoolInfo::Load(levelId);
    if (!level) {
        LevelCheckResult result;
        result.levelId = levelId;
        result.problems.push_back("the level does not load");
        return result;
    }
    // The copy loaded above serves the layout check; the rules are set up from the id.
    return CheckLoaded(*level, levelId, [&](RulerMgr_G& rules) { return rules.Initialize(levelId); });
}

LevelCheckResult LevelChecker::Check(const std::shared_ptr<const PVEPoolInfo>& level,
                                     const std::string& name) {
    if (!level) {
        LevelCheckResult result;
        result.levelId = name;
        result.problems.push_back("the level does not load");
        return result;
    }
    return CheckLoaded(*level, name, [&](RulerMgr_G& rules) { return rules.Initialize(level); });
}

LevelCheckResult LevelChecker::CheckFile(const std::string& path) {
    std::optional<PVEPoolInfo> level;
    // A level file is an ordinary file of a few hundred KiB; a FIFO or a device is not read.
    FileRead read = ReadRegularFile(path, kMaxLevelFileBytes);
    // Level stays empty whether the read or the parse fails, so the single test below handles
    // both.
    if (read.Ok()) level = FromJsonText<PVEPoolInfo>(read.text, path);
    // Only the folder and the last extension go: "a/PoolInfo_12.json" is named "PoolInfo_12",
    // prefix included.
    const std::string name = std::filesystem::path(path).stem().string();
    if (!level) {
        LevelCheckResult result;
        result.levelId = name;
        result.problems.push_back("the file " + path + " does not hold a level" +
                                  (read.reason.empty() ? "" : " (" + read.reason + ")"));
        return result;
    }
    return Check(std::make_shared<const PVEPoolInfo>(std::move(*level)), name);
}

}  // namespace banked::levels
