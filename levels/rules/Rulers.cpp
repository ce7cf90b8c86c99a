#include "levels/rules/Rulers.h"

#include <algorithm>
#include <vector>

#include "levels/rules/RulerMgr_G.h"

namespace banked::levels {

const char* RulerTypeName(RulerType_G type) {
    switch (type) {
        case RulerType_G::CueBall2Bag_FreeBall:
            return "CueBall2Bag_FreeBall";
        case RulerType_G::InHole:
            return "InHole";
        case RulerType_G::InCircle:
            return "InCircle";
        case RulerType_G::OutCircle:
            return "OutCircle";
        case RulerType_G::CrashBall:
            return "CrashBall";
        case RulerType_G::CrashWall:
            return "CrashWall";
        case RulerType_G::TargetsFinished:
            return "TargetsFinished";
        case RulerType_G::RoundCount_Out:
            return "RoundCount_Out";
        case RulerType_G::Default:
            return "Default";
    }
    return "Unknown";
}

std::unique_ptr<IRuler_G> MakeTargetRuler(PVETargetType kind) {
    switch (kind) {
        case PVETargetType::InHole:
            return std::make_unique<Ruler_InHole_G>();
        case PVETargetType::InCircle:
            return std::make_unique<Ruler_InCircle_G>();
        case PVETargetType::OutCircle:
            return std::make_unique<Ruler_OutCircle_G>();
        case PVETargetType::CrashBall:
            return std::make_unique<Ruler_CrashBall_G>();
        case PVETargetType::CrashWall:
            return std::make_unique<Ruler_CrashWall_G>();
    }
    return nullptr;
}

bool Ruler_CueBall_G::Check(RulerMgr_G& rulerMgr) {
    auto cue = rulerMgr.ResultBall(0);
    if (cue && cue->alive != 1) rulerMgr.Reset_ResultInfoBall(0, 0, 0);
    return false;
}

namespace {

// The walk shared by pocket and circle targets. Every open target's ball is tested first,
// whatever round the target belongs to: the pocket test is also what puts a ball that dropped
// into a sealed pocket back on the table, and a ball kept for a later round must come back too.
// Then targets of this round or of any round are met when their test passed; a target of this
// round that failed stops the walk and fails the shot. Met targets move from the open list to
// the round's list, also when the walk stopped.
// Returns the target of this round that failed, or nullptr.
template <typename IsMet>
std::shared_ptr<PVETargetInfo> WalkTargets(RulerMgr_G& rulerMgr, PVETargetType kind, TargetInfoList& met,
                                           IsMet isMet) {
    met.clear();
    const int round = rulerMgr.info.roundCount;
    const TargetInfoList open = rulerMgr.Data_InfoGetTargetInfos(kind);
    std::vector<bool> passed;
    passed.reserve(open.size());
    for (const auto& target : open) passed.push_back(isMet(*target));
    std::shared_ptr<PVETargetInfo> failed;
    for (std::size_t i = 0; i < open.size(); ++i) {
        const auto& target = open[i];
        if (target->roundCount != -1 && target->roundCount != round) continue;
        if (passed[i]) {
            met.push_back(target);
        } else if (target->roundCount == round) {
            failed = target;
            break;
        }
    }
    rulerMgr.Data_InfoRemoveTargetInfos(met);
    rulerMgr.Data_InfoAddRoundInfoFTargetInfos(met);
    return failed;
}

}  // namespace

bool Ruler_InHole_G::CheckIsInHole(RulerMgr_G& rulerMgr, const PVETargetInfo& target) {
    const PVEDataFactory_G& factory = *rulerMgr.dataFactory;
    const core::CollisionInfo* drop = nullptr;
    for (const auto& pocketing : factory.previewInfo.ball2holes) {
        if (pocketing && pocketing->idxA == target.ballIdx) {
            drop = pocketing.get();
            break;
        }
    }
    if (!drop) return false;
    // A named pocket counts even when sealed: the designer asked for exactly that pocket.
    if (target.targetIdx != -1) return drop->idxB == target.targetIdx;
    for (const auto& seal : factory.GetHoleCloseInfos(rulerMgr.info.roundCount)) {
        if (seal->idx != drop->idxB) continue;
        // A ball named by two targets is put back once: the second test finds it on the table.
        auto judged = rulerMgr.ResultBall(target.ballIdx);
        if (judged && judged->alive != 1) rulerMgr.Reset_ResultInfoBall(target.ballIdx, 0, 0);
        return false;
    }
    return true;
}

RulerFailReason_G Ruler_InHole_G::MissReason(const RulerMgr_G& rulerMgr, const PVETargetInfo& target) const {
    const PVEDataFactory_G& factory = *rulerMgr.dataFactory;
    const core::CollisionInfo* drop = nullptr;
    bool cueBallDropped = false;
    for (const auto& pocketing : factory.previewInfo.ball2holes) {
        if (!pocketing) continue;
        if (pocketing->idxA == target.ballIdx && !drop) drop = pocketing.get();
        if (pocketing->idxA == 0) cueBallDropped = true;
    }
    if (drop) {
        for (const auto& seal : factory.GetHoleCloseInfos(rulerMgr.info.roundCount)) {
            if (seal->idx == drop->idxB) return RulerFailReason_G::SealedPocket;
        }
        if (target.targetIdx != -1) return RulerFailReason_G::WrongPocket;
    }
    return cueBallDropped ? RulerFailReason_G::CueBallPotted : RulerFailReason_G::TargetMissed;
}

bool Ruler_InHole_G::Check(RulerMgr_G& rulerMgr) {
    auto failed = WalkTargets(rulerMgr, PVETargetType::InHole, fTargetInfos,
                              [&](const PVETargetInfo& target) { return CheckIsInHole(rulerMgr, target); });
    if (failed) {
        rulerMgr.resultInfo.SetVerdict(RulerResultType_G::Fail, RulerResultDetailType_G::Foul_NoBall,
                                       MissReason(rulerMgr, *failed));
    }
    return failed != nullptr;
}

bool Ruler_InCircle_G::Check(RulerMgr_G& rulerMgr) {
    const auto& circles = rulerMgr.dataFactory->poolInfo->ballCircleInfos;
    auto isInCircle = [&](const PVETargetInfo& target) {
        auto ball = rulerMgr.ResultBall(target.ballIdx);
        if (!ball) return false;
        const PVEBallCircleInfo* found = nullptr;
        for (const auto& circle : circles) {
            if (!circle || circle->details.empty()) continue;
            maxR = circle->OuterRadius();
            float dx = static_cast<float>(ball->posx - circle->posx);
            float dy = static_cast<float>(ball->posy - circle->posy);
            sqrBall2TargetDis = dx * dx + dy * dy;
            if (sqrBall2TargetDis <= maxR * maxR) {
                found = circle.get();
                break;
            }
        }
        return found && (target.targetIdx == -1 || target.targetIdx == found->idx);
    };
    auto failed = WalkTargets(rulerMgr, PVETargetType::InCircle, fTargetInfos, isInCircle);
    if (failed) {
        rulerMgr.resultInfo.SetVerdict(RulerResultType_G::Fail, RulerResultDetailType_G::Foul_NotInCircle,
                                       RulerFailReason_G::NotInCircle);
    }
    return failed != nullptr;
}

bool Ruler_TargetsFinished_G::Check(RulerMgr_G& rulerMgr) {
    if (!rulerMgr.info.targetInfos.empty()) return false;
    rulerMgr.resultInfo.SetVerdict(RulerResultType_G::Success, RulerResultDetailType_G::Normal);
    return true;
}

bool Ruler_RoundCountOut_G::Check(RulerMgr_G& rulerMgr) {
    int total = rulerMgr.dataFactory->poolInfo->totalRoundCount;
    if (total == -1 || rulerMgr.info.roundCount < total) return false;
    rulerMgr.resultInfo.SetVerdict(RulerResultType_G::Fail, RulerResultDetailType_G::TurnCountOver,
                                   RulerFailReason_G::OutOfShots);
    return true;
}

bool Ruler_Default_G::Check(RulerMgr_G& rulerMgr) {
    rulerMgr.resultInfo.SetVerdict(RulerResultType_G::Continue, RulerResultDetailType_G::Normal);
    return true;
}

}  // namespace banked::levels
