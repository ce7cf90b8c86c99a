/*
 * Keeps the judged state of one level and moves it forward or back by one shot. Initialize fills
 * info and resultInfo from the level's data and registers the rules; RoundHit then simulates a
 * shot, lets the rules write the verdict and move met targets, files the round and opens the next.
 * RoundReset undoes exactly that from the filed round. Rules change the shared state through the
 * Data_ methods, and the targets pass between lists as the same shared objects, so pointer
 * identity matters throughout.
 */
#include "levels/rules/RulerMgr_G.h"

#include <algorithm>

#include "engine/core/DebugLog.h"
#include "engine/core/Log.h"
#include "levels/rules/Rulers.h"

namespace banked::levels {
namespace {

constexpr const char* kTag = "RulerMgr";

// Compares pointers, not contents: two targets with equal fields stay distinct, and a clone does
// not match its source.
bool Contains(const TargetInfoList& list, const std::shared_ptr<PVETargetInfo>& target) {
    return std::find(list.begin(), list.end(), target) != list.end();
}

}  // namespace

bool RulerMgr_G::Initialize(const std::string& levelId) {
    // Both lists must be emptied before Start: RegisterRulers appends to rulers, and a kind left
    // in targetTypes from an earlier level would get no rule for the new one.
    rulers.clear();
    targetTypes.clear();
    dataFactory = std::make_unique<PVEDataFactory_G>();
    return Start(dataFactory->Initialize(levelId));
}

bool RulerMgr_G::Initialize(std::shared_ptr<const PVEPoolInfo> level) {
    rulers.clear();
    targetTypes.clear();
    dataFactory = std::make_unique<PVEDataFactory_G>();
    return Start(dataFactory->Initialize(std::move(level)));
}

bool RulerMgr_G::Start(bool loaded) {
    if (!loaded) {
        LogError(kTag, "level '" + dataFactory->levelId + "' cannot be judged: it did not load");
        info = RulerInfo_G{};
        resultInfo = RulerResultInfo_G{};
        return false;
    }
    info = RulerInfo_G{};
    info.roundCount = 1;
    info.roundResetCount = 0;
    info.targetInfos = PlayableTargets(dataFactory->CloneTargetInfos());
    // Copied before a shot can remove anything; it holds the same pointers as info.targetInfos,
    // which is how a returned target finds its place.
    authoredTargets_ = info.targetInfos;
    info.time = dataFactory->GetTotalTime();
    resultInfo = RulerResultInfo_G{};
    resultInfo.ballInfos = dataFactory->poolInfo->CloneBallInfos();
    RegisterRulers();
    Data_InfoResetRoundInfo(resultInfo.ballInfos, info.roundCount);
    return true;
}

TargetInfoList RulerMgr_G::PlayableTargets(TargetInfoList targets) const {
    const PVEPoolInfo& level = *dataFactory->poolInfo;
    auto names = [](const auto& list, int idx) {
        // Null entries in the level's lists are passed over.
        return std::any_of(list.begin(), list.end(),
                           [idx](const auto& item) { return item && item->idx == idx; });
    };
    TargetInfoList playable;
    for (auto& target : targets) {
        std::string problem;
        if (!names(level.ballInfos, target->ballIdx)) {
            problem = "ball " + std::to_string(target->ballIdx);
        } else if (target->targetType() == PVETargetType::InHole && target->targetIdx != -1 &&
                   !names(level.holeInfos, target->targetIdx)) {
            problem = "pocket " + std::to_string(target->targetIdx);
        } else if (target->targetType() == PVETargetType::InCircle && target->targetIdx != -1 &&
                   !names(level.ballCircleInfos, target->targetIdx)) {
            problem = "circle " + std::to_string(target->targetIdx);
        }
        if (problem.empty()) {
            playable.push_back(std::move(target));
        } else {
            LogError(kTag, "level '" + dataFactory->levelId + "': target " + std::to_string(target->idx) +
                               " names " + problem + ", which the level does not have; target skipped");
        }
    }
    return playable;
}

// The order decides the verdict. The cue ball is put back before targets are tested;
// TargetsFinished precedes RoundCountOut, so meeting the last target with the last shot wins;
// Default accepts whatever is left. A rule walks the open targets of its kind itself, so one per
// kind is enough: targets InCircle, InHole, InCircle give CueBall, InCircle, InHole,
// TargetsFinished, RoundCountOut, Default.
void RulerMgr_G::RegisterRulers() {
    rulers.push_back(std::make_unique<Ruler_CueBall_G>());
    for (const auto& target : info.targetInfos) {
        PVETargetType kind = target->targetType();
        if (std::find(targetTypes.begin(), targetTypes.end(), kind) != targetTypes.end()) continue;
        targetTypes.push_back(kind);
        if (auto ruler = MakeTargetRuler(kind)) rulers.push_back(std::move(ruler));
    }
    rulers.push_back(std::make_unique<Ruler_TargetsFinished_G>());
    rulers.push_back(std::make_unique<Ruler_RoundCountOut_G>());
    rulers.push_back(std::make_unique<Ruler_Default_G>());
    for (auto& ruler : rulers) ruler->Initialize(*this);
}

const RulerInfo_G& RulerMgr_G::RoundHit(const core::HitInfo& hitInfo) {
    if (!IsInitialized()) return info;
    dataFactory->PoolPreview(info.roundInfo.ballInfos, hitInfo);
    // The rules work on clones, so putting a ball back does not alter the preview's own list.
    Data_ResultInfoSetBalls(dataFactory->previewInfo.ballInfos);
    for (auto& ruler : rulers) {
        if (ruler->Check(*this)) {
            // The message is built only for a developer who turned the log on: the solver judges
            // tens of thousands of shots a second.
            if (engine::CLogEnabled())
                engine::CLog(std::string("触发规则:") + RulerTypeName(ruler->GetRulerType()));
            break;
        }
    }
    // Taken after the rules ran, since they add met targets to info.roundInfo, and before the
    // reset below wipes it. The count also rises only now: with totalRoundCount 3, the third shot
    // must be judged at roundCount 3.
    RoundInfo_G played = info.roundInfo;
    Data_InfoAddRoundCount(1);
    Data_InfoAddRoundInfo(played);
    Data_InfoResetRoundInfo(resultInfo.ballInfos, info.roundCount);
    return info;
}

// With no played round nothing changes. After one shot roundCount is 2; a reset makes it 1 again,
// raises roundResetCount to 1, reopens the targets that shot met and restores the balls it started
// from.
const RoundInfo_G& RulerMgr_G::RoundReset() {
    if (info.roundInfos.empty()) return info.roundInfo;
    RoundInfo_G last = Data_InfoRemoveRoundInfo();
    Data_InfoAddRoundCount(-1);
    Data_InfoAddRoundResetCount(1);
    Data_InfoAddTargetInfos(last.fTargetInfos);
    Data_InfoResetRoundInfo(last.ballInfos, info.roundCount);
    // The verdict becomes None and the judged balls are emptied, so ResultBall returns nullptr
    // until the next shot.
    Data_ResultInfoReset();
    return info.roundInfo;
}

// Leaves info and resultInfo as they are, and does nothing before the first Initialize.
void RulerMgr_G::Clear() {
    if (dataFactory) dataFactory->Clear();
}

void RulerMgr_G::Reset_ResultInfoBall(int ballIdx, int posx, int posy) {
    auto ball = ResultBall(ballIdx);
    if (!ball || !dataFactory || !dataFactory->preview) return;
    ball->posx = posx;
    ball->posy = posy;
    if (!dataFactory->preview->GetVaildPositionByPoolInfo(*ball)) {
        LogError(kTag, "no free spot for ball " + std::to_string(ballIdx) + " on the table");
    }
    ball->alive = 1;
    // The preview world and resultInfo both get the new position, so they agree on where the ball
    // lies.
    dataFactory->preview->SetBall(*ball);
    Data_ResultInfoSetBall(*ball);
}

std::shared_ptr<core::BallInfo> RulerMgr_G::ResultBall(int ballIdx) const {
    for (const auto& ball : resultInfo.ballInfos) {
        if (ball && ball->idx == ballIdx) return ball;
    }
    return nullptr;
}

// Returns a separate list of the same target objects, so a rule can walk it and then remove
// targets from info.
TargetInfoList RulerMgr_G::Data_InfoGetTargetInfos(PVETargetType targetType) const {
    TargetInfoList result;
    for (const auto& target : info.targetInfos) {
        if (target->targetType() == targetType) result.push_back(target);
    }
    return result;
}

void RulerMgr_G::Data_InfoRemoveTargetInfos(const TargetInfoList& list) {
    std::erase_if(info.targetInfos, [&](const auto& target) { return Contains(list, target); });
}

// Appends, then sorts by authored place: with A, B, C authored and B met, the open list A, C
// becomes A, C, B, with places 0, 2, 1, and sorts to A, B, C. Pointers not in authoredTargets_
// share the place after the last and keep their relative order.
void RulerMgr_G::Data_InfoAddTargetInfos(const TargetInfoList& list) {
    info.targetInfos.insert(info.targetInfos.end(), list.begin(), list.end());
    auto authoredPlace = [this](const std::shared_ptr<PVETargetInfo>& target) {
        return std::find(authoredTargets_.begin(), authoredTargets_.end(), target) - authoredTargets_.begin();
    };
    std::stable_sort(info.targetInfos.begin(), info.targetInfos.end(),
                     [&](const auto& a, const auto& b) { return authoredPlace(a) < authoredPlace(b); });
}

void RulerMgr_G::Data_InfoAddRoundInfoFTargetInfos(const TargetInfoList& list) {
    auto& met = info.roundInfo.fTargetInfos;
    met.insert(met.end(), list.begin(), list.end());
}

void RulerMgr_G::Data_InfoResetRoundInfo(const core::BallInfoList& ballInfos, int roundCount) {
    info.roundInfo = RoundInfo_G{};
    info.roundInfo.roundCount = roundCount;
    // Copies the list but shares the ball objects. The next shot fills resultInfo with new clones
    // instead of writing into these, which keeps the round's starting balls intact for RoundReset.
    info.roundInfo.ballInfos = ballInfos;
}

void RulerMgr_G::Data_InfoAddRoundInfo(const RoundInfo_G& roundInfo) { info.roundInfos.push_back(roundInfo); }

// Needs at least one played round, as back() on an empty vector is undefined; RoundReset checks
// first.
RoundInfo_G RulerMgr_G::Data_InfoRemoveRoundInfo() {
    RoundInfo_G last = std::move(info.roundInfos.back());
    info.roundInfos.pop_back();
    return last;
}

void RulerMgr_G::Data_ResultInfoSetBalls(const core::BallInfoList& ballInfos) {
    resultInfo.ballInfos.clear();
    for (const auto& ball : ballInfos) {
        if (ball) resultInfo.ballInfos.push_back(ball->CloneInfo());
    }
}

void RulerMgr_G::Data_ResultInfoSetBall(const core::BallInfo& ballInfo) {
    for (auto& ball : resultInfo.ballInfos) {
        if (ball && ball->idx == ballInfo.idx) {
            // The argument may be the very object this slot holds; the clone is made before the
            // slot lets go of it.
            ball = ballInfo.CloneInfo();
            return;
        }
    }
}

void RulerMgr_G::Data_ResultInfoReset() {
    resultInfo.ballInfos.clear();
    resultInfo.SetVerdict(RulerResultType_G::None, RulerResultDetailType_G::None);
}

}  // namespace banked::levels
