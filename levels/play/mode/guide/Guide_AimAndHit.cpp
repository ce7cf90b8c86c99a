/*
 * Leads the player through a first shot by comparing the current aim with the aim recorded for
 * round 1. Check sets up the goal line and the finger pop, then subscribes to sight, power and hit
 * events. A sight change recomputes the step from cDirection, which follows the player, and
 * tDirection, which stays fixed once the tutorial runs. The first hit stores the tutorial as done
 * and takes everything down through Clear.
 */
#include "levels/play/mode/guide/Guide_AimAndHit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/kit/SourceCollection.h"
#include "engine/messages/MsgCenter.h"
#include "core/model/PoolDefine.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/mode/parts/AssistMarks.h"
#include "levels/play/mode/parts/PVEParts_G.h"
#include "levels/play/mode/guide/GuideMgr.h"
#include "levels/play/mode/guide/VMPVEGGuideAimAndHitPop.h"
#include "platform/PlinSDK.h"
#include "table/messages/DataEventType.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighterGuide.h"
#include "table/GamePool.h"

namespace banked::levels {

using core::PoolCore;

namespace {

// The aim is sighted against the balls as they lie now, so the result holds only for the current
// layout.
core::SightInfo SightOf(int aimx, int aimy) {
    core::SightInfo sight;
    sight.aimx = aimx;
    sight.aimy = aimy;
    PoolCore& core = PoolCore::current();
    core.poolSightBall->SightBall(core.poolInfo->ballInfos, sight);
    return sight;
}

engine::Vec2 AimOf(const core::SightInfo& sight) {
    return {static_cast<float>(sight.aimx), static_cast<float>(sight.aimy)};
}

}  // namespace

Guide_AimAndHit::~Guide_AimAndHit() { Clear(); }

// Needs aimAndHitPop to be set, so Check calls it only inside that branch. Ball and pocket
// positions are gathered first, because the tips are placed once, away from all of them.
void Guide_AimAndHit::PointAtTheGoal(const RulerMgr_G& rules) {
    // The advice names the first ball the first shot must pot and keeps clear of it, of the
    // pocket it must go into, of the cue ball and of the ghost ball it asks the player to tap.
    std::vector<engine::Vec3> points;
    aimAndHitPop->targetBallNumber = -1;
    const auto world = [](int x, int y) {
        return engine::Vec3{core::PoolDefine::ToWorld(x), VMPVEGGuideAimAndHitPop::kBallHeight,
                            core::PoolDefine::ToWorld(y)};
    };
    for (const auto& ball : rules.dataFactory->GetTargetBallInfos(1)) {
        // Only the first listed ball gives its number: with targets 3 and 5 it becomes 3, yet both
        // positions are kept clear. With no target ball it stays -1.
        if (aimAndHitPop->targetBallNumber < 0) aimAndHitPop->targetBallNumber = ball->idx;
        points.push_back(world(ball->posx, ball->posy));
    }
    for (const table::PocketMark& pocket :
         NamedPocketMarks(*rules.dataFactory->poolInfo, rules.info.targetInfos, 1)) {
        points.push_back(world(pocket.posx, pocket.posy));
    }
    aimAndHitPop->PlaceTipsAway(points, kTipsMargin);
}

bool Guide_AimAndHit::Check() {
    PVEParts_G& pVE = *guideMgr->pVE_G;
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    // Clear leaves isStartGuide set, so one object starts the tutorial at most once. A level with
    // a round already on record is refused, since the goal shown is that of round 1.
    if (isStartGuide || pVE.ctr->playerMgr->GetGuideInfo().isPVEAimAndHit || !rules.info.roundInfos.empty())
        return false;
    // A level without a recorded first round has no goal to show: the tutorial
    // waits for the next level.
    const PVERoundInfo* round1 = rules.dataFactory->GetRoundInfo(1);
    PoolCore& core = PoolCore::current();
    if (!round1 || core.poolInfo->ballInfos.empty()) return false;

    tDirection = cDirection = {0, 0};
    sc = pVE.gamePool->GetGameObject().GetComponent<engine::SourceCollection>();
    cueBallInfo = core.poolInfo->ballInfos[0];
    // S is the aim held now, F the recorded aim of round 1; both are sighted on the same layout,
    // which makes them comparable.
    sightInfoS = SightOf(core.hitInfo.aimx, core.hitInfo.aimy);
    sightInfoF = SightOf(round1->hitInfo.aimx, round1->hitInfo.aimy);
    cDirection = AimOf(sightInfoS);
    tDirection = AimOf(sightInfoF);

    sighterGuide = sc ? sc->GetComponent<table::GameSighterGuide>("GameSighterGuide") : nullptr;
    if (sighterGuide) {
        sighterGuide->Initialize();
        sighterGuide->SetInfo(cueBallInfo, sightInfoF);
        sighterGuide->Show();
    }
    aimAndHitPop = pVE.vMPVEG->GetComponent<VMPVEGGuideAimAndHitPop>("Panel_GuideAimAndHitPop");
    if (aimAndHitPop) {
        aimAndHitPop->Initialize();
        if (pVE.gamePool->powerBar) aimAndHitPop->barArea = pVE.gamePool->powerBar->barArea;
        aimAndHitPop->setAimInfo(cueBallInfo, sightInfoS, sightInfoF);
        aimAndHitPop->SetHitInfo(static_cast<float>(round1->hitInfo.force));
        PointAtTheGoal(rules);
        aimAndHitPop->Show();
    } else {
        LogWarning("Guide_AimAndHit", "the HUD has no \"Panel_GuideAimAndHitPop\"; only the goal line shows");
    }

    // Listeners are added only after the early returns, so a refused check leaves nothing to undo.
    core.onUpdateSight.Add(this, &Guide_AimAndHit::OnEvent_UpdateSight);
    engine::MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this,
                                   &Guide_AimAndHit::OnEvent_HitBallUpdate, false);
    engine::MsgCenter::AddListener(DataEventType::GamePowerUpdate, this,
                                   &Guide_AimAndHit::OnEvent_ForceUpdate, false);
    subscribed_ = true;

    Guide_State();
    isStartGuide = true;
    return true;
}

void Guide_AimAndHit::Guide_State() {
    nGuideStep = CalGuideStep(cDirection, tDirection, &c2tAngle);
    // Aiming can send many updates within one step; returning here keeps the pop from being told
    // to show the same guide again.
    if (nGuideStep == cGuideStep) return;
    if (aimAndHitPop) {
        switch (nGuideStep) {
            case GuideStep::Hit:
                aimAndHitPop->ShowHitGuide();
                break;
            case GuideStep::SlideAim:
                aimAndHitPop->ShowSlideAimGuide();
                break;
            case GuideStep::ClickAim:
                aimAndHitPop->ShowClickAimGuide();
                break;
            case GuideStep::None:
                break;
        }
    }
    cGuideStep = nGuideStep;
}

void Guide_AimAndHit::OnEvent_UpdateSight(const core::SightInfo& sightInfo) {
    cDirection = AimOf(sightInfo);
    Guide_State();
}

void Guide_AimAndHit::OnEvent_ForceUpdate(const int&, const GameCtrUpdateType& updateType) {
    // The step stays Hit during a pull, so Guide_State would not bring the finger back; this
    // handler hides it on Start and shows it again on End.
    if (cGuideStep != GuideStep::Hit || !aimAndHitPop) return;
    if (updateType == GameCtrUpdateType::Start) aimAndHitPop->HideHitGuide();
    if (updateType == GameCtrUpdateType::End) aimAndHitPop->ShowHitGuide();
}

void Guide_AimAndHit::OnEvent_HitBallUpdate(const core::HitInfo&) {
    auto& playerMgr = *guideMgr->pVE_G->ctr->playerMgr;
    // The flags are read, changed in one place and written back, so the round-reset flag keeps its
    // value. Any hit counts, whether or not the aim matched the recorded one.
    progression::GuideInfo flags = playerMgr.GetGuideInfo();
    flags.isPVEAimAndHit = true;
    playerMgr.SetGuideInfo(flags);
    platform::PlinSDK::Instance().Analytics_SystemGuide("AimAndHit");
    Clear();
}

void Guide_AimAndHit::Clear() {
    // Reached from the hit, the manager and the destructor; once subscribed_ is false, later calls
    // do nothing.
    if (!isStartGuide || !subscribed_) return;
    subscribed_ = false;
    if (PoolCore::HasCurrent())
        PoolCore::current().onUpdateSight.Remove(this, &Guide_AimAndHit::OnEvent_UpdateSight);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this,
                                      &Guide_AimAndHit::OnEvent_HitBallUpdate);
    engine::MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this,
                                      &Guide_AimAndHit::OnEvent_ForceUpdate);
    if (sighterGuide) {
        sighterGuide->Hide();
        sighterGuide->Clear();
    }
    if (aimAndHitPop) {
        aimAndHitPop->Hide();
        aimAndHitPop->Clear();
    }
}

}  // namespace banked::levels
