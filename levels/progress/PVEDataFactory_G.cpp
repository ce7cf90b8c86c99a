/*
 * Loads one level, checks it, and answers per-round questions about it from the accepted layout.
 * Initialize comes first; without a layout the queries return empty results. RoundPreview or
 * PoolPreview fills the stored preview, and the arrow guides then read their paths from it. Arrow
 * paths and sealed pocket positions are written into the shared layout objects, so a later query
 * changes what an earlier caller still holds.
 */
#include "levels/progress/PVEDataFactory_G.h"

#include <utility>

#include "core/model/PoolDefine.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "levels/accept/LevelAcceptance.h"

namespace banked::levels {
namespace {

constexpr const char* kTag = "PVEDataFactory";

// An authored round of -1 stands for every round: for round 3, entries marked 3 or -1 apply and
// one marked 2 does not.
bool AppliesTo(int authoredRound, int roundCount) {
    return authoredRound == roundCount || authoredRound == -1;
}

}  // namespace

bool PVEDataFactory_G::Initialize(const std::string& id) {
    levelId = id;
    // Drops any level held in memory, so that GetNewPoolInfo reads by id again.
    source_.reset();
    return BuildPreview();
}

bool PVEDataFactory_G::Initialize(std::shared_ptr<const PVEPoolInfo> level) {
    if (!level) return false;
    levelId = level->id;
    source_ = std::move(level);
    return BuildPreview();
}

bool PVEDataFactory_G::BuildPreview() {
    poolInfo = GetNewPoolInfo();
    if (!poolInfo) return false;
    if (!AcceptLevel(*poolInfo, "level '" + levelId + "'", kTag)) {
        // A refused layout is dropped, so the queries behave as if nothing were loaded.
        poolInfo.reset();
        return false;
    }
    preview = std::make_unique<core::PoolPreview>();
    // The preview world gets its own copy, because playing a shot there must not move the balls of
    // the rules' layout.
    preview->Initialize(GetNewPoolInfo());
    if (!preview->pool) {
        LogError(kTag, "the preview world of level '" + levelId + "' could not be built");
        return false;
    }
    return true;
}

std::shared_ptr<PVEPoolInfo> PVEDataFactory_G::GetNewPoolInfo() const {
    if (!source_) return PVEPoolInfo::Load(levelId);
    // Through the stored form, so nothing is shared with the level being authored.
    auto copy = FromJsonText<PVEPoolInfo>(ToJsonText(*source_, "level copy"), "level copy");
    return copy ? std::make_shared<PVEPoolInfo>(std::move(*copy)) : nullptr;
}

void PVEDataFactory_G::Clear() {
    if (preview) preview->Destory();
}

void PVEDataFactory_G::PoolPreview(const core::BallInfoList& ballInfos, const core::HitInfo& hitInfo,
                                   core::TickBalls tickBalls) {
    if (!preview) return;
    // The last preview's lists are filled again rather than allocated anew.
    preview->Reclaim(std::exchange(previewInfo, core::PreviewInfo{}));
    previewInfo = preview->Preview(ballInfos, hitInfo, tickBalls);
}

// Returns the first matching round, or null. The pointer leads into poolInfo and is good only
// while that layout is kept.
const PVERoundInfo* PVEDataFactory_G::GetRoundInfo(int roundCount) const {
    if (!poolInfo) return nullptr;
    for (const PVERoundInfo& round : poolInfo->roundInfos) {
        if (round.roundCount == roundCount) return &round;
    }
    return nullptr;
}

void PVEDataFactory_G::RoundPreview(int roundCount) {
    if (const PVERoundInfo* round = GetRoundInfo(roundCount)) {
        PoolPreview(round->startBallInfos, round->hitInfo,
                    HasBallArrows(roundCount) ? core::TickBalls::Keep : core::TickBalls::Skip);
    }
}

bool PVEDataFactory_G::HasBallArrows(int roundCount) const {
    if (!poolInfo) return false;
    for (const auto& arrow : poolInfo->ballArrowInfos) {
        if (arrow && AppliesTo(arrow->roundCount, roundCount)) return true;
    }
    return false;
}

TargetInfoList PVEDataFactory_G::CloneTargetInfos() const {
    TargetInfoList copies;
    if (!poolInfo) return copies;
    for (const auto& target : poolInfo->targetInfos) {
        // Cloned so that a caller can count targets down without altering the layout.
        if (target) copies.push_back(target->CloneInfo());
    }
    return copies;
}

core::BallInfoList PVEDataFactory_G::GetTargetBallInfos(int roundCount) const {
    core::BallInfoList result;
    if (!poolInfo) return result;
    core::BallInfoList live;
    // The override wins, then the current pool core, then the layout's starting balls.
    if (liveBalls) {
        live = liveBalls();
    } else if (core::PoolCore::HasCurrent() && core::PoolCore::current().poolInfo) {
        live = core::PoolCore::current().poolInfo->ballInfos;
    } else {
        live = poolInfo->ballInfos;
    }
    for (const auto& target : poolInfo->targetInfos) {
        if (!target || !AppliesTo(target->roundCount, roundCount)) continue;
        for (const auto& ball : live) {
            // The first ball with the target's index settles the search, even when it is no longer
            // alive; a dead ball is simply left out.
            if (ball && ball->idx == target->ballIdx) {
                if (ball->alive == 1) result.push_back(ball);
                break;
            }
        }
    }
    return result;
}

std::map<int, std::shared_ptr<PVEBallArrowInfo>> PVEDataFactory_G::GetDicBallArrowInfo(int roundCount) {
    std::map<int, std::shared_ptr<PVEBallArrowInfo>> result;
    if (!poolInfo) return result;
    for (const auto& arrow : poolInfo->ballArrowInfos) {
        if (!arrow || !AppliesTo(arrow->roundCount, roundCount)) continue;
        std::vector<engine::Vec3> positions;
        std::map<int, core::CollisionInfoList> collisions;
        for (const core::TickInfo& tick : previewInfo.tickInfos) {
            const auto balls = previewInfo.TickBallsAt(tick.tick);
            // Here the ball's index is used as a position in the tick's snapshot, so it is
            // range-checked; a tick without that ball adds no point.
            if (arrow->ballIdx < 0 || arrow->ballIdx >= static_cast<int>(balls.size())) continue;
            const core::BallSnapshot& ball = balls[static_cast<std::size_t>(arrow->ballIdx)];
            if (ball.alive != 1) continue;
            // Physics coordinates are scaled down to world units, and physics y becomes world z
            // because the table lies flat.
            positions.push_back({ball.posx / core::PoolDefine::WORLD2PHYSIC, 0.0f,
                                 ball.posy / core::PoolDefine::WORLD2PHYSIC});
            // Keyed by the point's place in the path, not by tick: if ticks 0 and 1 are skipped,
            // tick 2's collisions go under key 0.
            collisions[static_cast<int>(positions.size()) - 1] = tick.collisionInfos;
        }
        arrow->positions = std::move(positions);
        arrow->dicCollisionInfos = std::move(collisions);
        // When two guides name the same ball, the later one in the layout wins.
        result[arrow->ballIdx] = arrow;
    }
    return result;
}

std::map<int, std::shared_ptr<PVEBallCircleInfo>> PVEDataFactory_G::GetDicBallCircleInfo(
    int roundCount) const {
    std::map<int, std::shared_ptr<PVEBallCircleInfo>> result;
    if (!poolInfo) return result;
    for (const auto& circle : poolInfo->ballCircleInfos) {
        if (circle && AppliesTo(circle->roundCount, roundCount)) result[circle->ballIdx] = circle;
    }
    return result;
}

std::vector<std::shared_ptr<PVEHoleCloseInfo>> PVEDataFactory_G::GetHoleCloseInfos(int roundCount) const {
    std::vector<std::shared_ptr<PVEHoleCloseInfo>> result;
    if (!poolInfo) return result;
    for (const auto& seal : poolInfo->holeCloseInfos) {
        // Unlike arrows, circles and targets, a seal must match the round exactly; -1 is not
        // treated as every round here.
        if (!seal || seal->roundCount != roundCount) continue;
        const core::HoleInfo* hole = nullptr;
        for (const auto& candidate : poolInfo->holeInfos) {
            if (candidate && candidate->idx == seal->idx) {
                hole = candidate.get();
                break;
            }
        }
        if (!hole) {
            LogError(kTag, "level '" + levelId + "' seals pocket " + std::to_string(seal->idx) +
                               ", which the table does not have; seal skipped");
            continue;
        }
        // The position is taken from the pocket with the same index, replacing whatever the seal
        // held.
        seal->posx = hole->posx;
        seal->posy = hole->posy;
        result.push_back(seal);
    }
    return result;
}

}  // namespace banked::levels
