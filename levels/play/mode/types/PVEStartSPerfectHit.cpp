/*
 * Leads a level from its ball animations through a delay and the start tips to the playing phase.
 * Play on the tips ends in OnTipsPiecesLanded, which sets up the table and changes the phase; a
 * retry goes there straight from the delay. tipsShown_ is true while the tips' buttons are bound,
 * and alive_ tells a late jump callback whether this entry still holds.
 */
#include "levels/play/mode/types/PVEStartSPerfectHit.h"

#include "core/pool/PoolCore.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/kit/SourceCollection.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/hud/VMPVEGStartTips.h"
#include "levels/play/mode/parts/PVEPhaseHost_G.h"
#include "levels/play/screen/VMGame.h"
#include "table/markers/GamePoolAssist.h"
#include "table/GamePool.h"
#include "ui/reflect/Value.h"

namespace banked::levels {

PVEParts_G& PVEStartSPerfectHit::Mode() const { return pVESStart->Mode(); }

void PVEStartSPerfectHit::Enter(PVEPhaseHost_G* usedObject) {
    pVESStart = usedObject;
    alive_ = std::make_shared<bool>(true);
    PVEParts_G& pVE = Mode();
    const RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    pVE.poolAssist->ShowBallTrails(rules.info.roundInfo.ballInfos);
    pVE.gamePool->PlayBallInAnis();
    // A retry goes straight to play: the player has just read these tips.
    const bool retry = pVE.startedByRetry;
    cancelTimeout_ = engine::ExtentionFun::SetTimeout(
        pVE.gamePool,
        [this, retry] {
            // The timeout has fired, so Exit must not find a cancel function to call.
            cancelTimeout_ = nullptr;
            if (retry) {
                OnTipsPiecesLanded();
            } else {
                ShowStartTips();
            }
        },
        pVE.ActionDelay());
}

void PVEStartSPerfectHit::Exit(PVEPhaseHost_G*) {
    if (cancelTimeout_) cancelTimeout_();
    cancelTimeout_ = nullptr;
    *alive_ = false;
    // After Play or Close the flag is already false, so the buttons are not unbound a second time.
    if (!tipsShown_ || !startTips) return;
    tipsShown_ = false;
    UnbindTipsButtons();
    startTips->Hide();
    startTips->Clear();
}

void PVEStartSPerfectHit::ShowStartTips() {
    cancelTimeout_ = nullptr;
    PVEParts_G& pVE = Mode();
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    startTips = pVE.sourceCollection->GetComponent<VMPVEGStartTips>("Panel_PVEStartTipsPop");
    if (!startTips) return;
    startTips->Initialize();
    startTips->InitTargets(rules.info.targetInfos);
    startTips->UpdatePoolInfo(rules.dataFactory->poolInfo);
    FillTipsMarkers(*startTips);
    startTips->UpdateDataContext(ui::Value::Record(pVE.ctr->pVEMgr->info));
    startTips->AddBtnEvent("Button_Play", this, &PVEStartSPerfectHit::OnPopButton_StartTipsPlay);
    startTips->AddBtnEvent("Button_Close", this, &PVEStartSPerfectHit::OnPopButton_StartTipsBackToMain);
    startTips->Show();
    // Set only once both buttons are bound, so true means there is something to unbind.
    tipsShown_ = true;
}

void PVEStartSPerfectHit::UnbindTipsButtons() {
    startTips->RemoveBtnEvent("Button_Play", this, &PVEStartSPerfectHit::OnPopButton_StartTipsPlay);
    startTips->RemoveBtnEvent("Button_Close", this, &PVEStartSPerfectHit::OnPopButton_StartTipsBackToMain);
}

void PVEStartSPerfectHit::OnPopButton_StartTipsPlay() {
    tipsShown_ = false;
    UnbindTipsButtons();
    startTips->Hide();
    // The jump can end after Exit, so the callback tests this entry's flag before it touches a
    // member.
    std::weak_ptr<bool> alive = alive_;
    startTips->ObjectJumpToTable([this, alive] {
        if (auto a = alive.lock(); a && *a) OnTipsPiecesLanded();
    });
}

void PVEStartSPerfectHit::OnTipsPiecesLanded() {
    PVEParts_G& pVE = Mode();
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    // Null when a retry came here without the tips having been looked up.
    if (startTips) startTips->Clear();
    // The overrides set the start-state flag here, ahead of ChangePhase, because the playing
    // sub-state reads it when it sets up its markers.
    BeforeBallsStand();
    core::PoolCore::current().SetBalls(rules.info.roundInfo.ballInfos, {}, core::PoolUpdateType::None);
    ShowRoundMarkers();
    pVE.vMGame->Show();
    pVE.vMPVEG->Show();
    // Has to precede ChangePhase: the playing sub-state takes Wait as the end of a shot and would
    // act on a verdict if it were already listening.
    core::PoolCore::current().coreSM->ChangeState(core::PoolCoreStateId::Wait);
    pVE.ChangePhase(PVESId_G::Playing);
}

void PVEStartSPerfectHit::OnPopButton_StartTipsBackToMain() {
    // With the flag down, an Exit that follows BackToMain has nothing left to unbind or close.
    tipsShown_ = false;
    UnbindTipsButtons();
    startTips->Hide();
    startTips->Clear();
    Mode().BackToMain();
}

}  // namespace banked::levels
