/*
 * Chains two pops into one tutorial. Check opens the tips and saves the player's flag; their OK
 * button closes them, opens the click pop and starts listening on the take-back button; the click
 * pop's close callback hides it and drops that listener. tipsBound_ and resetBound_ record which
 * button events are registered, so that Unbind can end the chain from whatever point it has
 * reached.
 */
#include "levels/play/mode/guide/Guide_RoundReset.h"

#include "levels/play/mode/guide/GuideMgr.h"
#include "levels/play/mode/guide/VMPVEGGuideResetClickPop.h"
#include "levels/play/mode/guide/VMPVEGGuideResetTipsPop.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/mode/parts/PVEParts_G.h"
#include "platform/PlinSDK.h"

namespace banked::levels {

namespace {
constexpr const char* kResetButton = "Button_ResetLevel_BMR";
}

Guide_RoundReset::~Guide_RoundReset() { Unbind(); }

bool Guide_RoundReset::Check() {
    PVEParts_G& pVE = *guideMgr->pVE_G;
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    auto& playerMgr = *pVE.ctr->playerMgr;
    if (isStartGuide || playerMgr.GetGuideInfo().isPVEResetBtn) return false;
    if (rules.resultInfo.resultType() != RulerResultType_G::Continue) return false;
    // The empty test has to come first, because back() on an empty list is undefined. A last round
    // with at least one met target ends the check here.
    if (rules.info.roundInfos.empty() || !rules.info.roundInfos.back().fTargetInfos.empty()) return false;

    resetTipsPop = pVE.vMPVEG->GetComponent<VMPVEGGuideResetTipsPop>("Panel_GuideResetTipsPop");
    if (resetTipsPop) {
        resetTipsPop->Initialize();
        resetTipsPop->AddBtnEvent("Button_OK", this, &Guide_RoundReset::OnPopButton_ResetTipsOK);
        tipsBound_ = true;
        resetTipsPop->Show();
    }
    // The flag is saved outside the pop's null test, so the tutorial counts as shown even when the
    // panel was not found.
    progression::GuideInfo flags = playerMgr.GetGuideInfo();
    flags.isPVEResetBtn = true;
    playerMgr.SetGuideInfo(flags);
    platform::PlinSDK::Instance().Analytics_SystemGuide("RoundReset");
    isStartGuide = true;
    return true;
}

void Guide_RoundReset::OnPopButton_ResetTipsOK() {
    PVEParts_G& pVE = *guideMgr->pVE_G;
    if (resetTipsPop) {
        resetTipsPop->RemoveBtnEvent("Button_OK", this, &Guide_RoundReset::OnPopButton_ResetTipsOK);
        tipsBound_ = false;
        resetTipsPop->Hide();
        resetTipsPop->Clear();
    }
    resetClickPop = pVE.vMPVEG->GetComponent<VMPVEGGuideResetClickPop>("Panel_GuideResetClickPop");
    if (resetClickPop) {
        resetClickPop->Initialize();
        resetClickPop->SetClose([this] { OnPopButton_ResetClickClose(); });
        resetClickPop->Show();
    }
    pVE.vMPVEG->AddBtnEvent(kResetButton, this, &Guide_RoundReset::OnButton_ResetLevel);
    resetBound_ = true;
}

void Guide_RoundReset::OnPopButton_ResetClickClose() {
    if (resetClickPop) {
        resetClickPop->Hide();
        resetClickPop->Clear();
    }
    // resetBound_ guards the removal, so a second close removes nothing.
    if (resetBound_)
        guideMgr->pVE_G->vMPVEG->RemoveBtnEvent(kResetButton, this, &Guide_RoundReset::OnButton_ResetLevel);
    resetBound_ = false;
}

// Called by the destructor: the button events and the click pop's close callback hold a raw
// pointer to this guide and must not outlive it. A guide that never got its manager has nothing
// bound and returns at once.
void Guide_RoundReset::Unbind() {
    if (!guideMgr || !guideMgr->pVE_G || !guideMgr->pVE_G->vMPVEG) return;
    if (tipsBound_ && resetTipsPop)
        resetTipsPop->RemoveBtnEvent("Button_OK", this, &Guide_RoundReset::OnPopButton_ResetTipsOK);
    if (resetClickPop) resetClickPop->SetClose({});
    if (resetBound_)
        guideMgr->pVE_G->vMPVEG->RemoveBtnEvent(kResetButton, this, &Guide_RoundReset::OnButton_ResetLevel);
    tipsBound_ = resetBound_ = false;
}

}  // namespace banked::levels
