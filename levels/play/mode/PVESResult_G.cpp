#include "levels/play/mode/PVESResult_G.h"

#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/hud/VMPVEGFailedPop.h"
#include "levels/play/hud/VMPVEGSuccessPop.h"
#include "levels/play/mode/PVE_G.h"
#include "ui/reflect/Value.h"

namespace banked::levels {

void PVESResult_G::Enter(PVE_G* usedObject) {
    pVE = usedObject;
    engine::Component* host = pVE->Host();
    if (!host) return;
    bool effectsLanded = false;
    routine = host->StartRoutine(engine::WaitFrame(),
                                 [this, effectsLanded]() mutable -> std::optional<engine::Wait> {
                                     if (!effectsLanded) {
                                         if (pVE->flyToTarget && !pVE->flyToTarget->CheckAllEffectsFinished())
                                             return engine::WaitFrame();
                                         effectsLanded = true;
                                         return engine::WaitSeconds(kPopDelay);
                                     }
                                     // A confirmation or the settings pop is answered first: it may leave the
                                     // level or play it again, and then decides the result itself.
                                     if (pVE->LevelPopOpen()) return engine::WaitFrame();
                                     routine = 0;
                                     switch (pVE->ctr->rulerMgr->resultInfo.resultType()) {
                                         case RulerResultType_G::Fail:
                                             ShowFailure();
                                             break;
                                         case RulerResultType_G::Success:
                                             ShowSuccess();
                                             break;
                                         default:
                                             break;
                                     }
                                     return std::nullopt;
                                 });
}

void PVESResult_G::Exit(PVE_G*) {
    if (routine != 0 && pVE && pVE->Host()) pVE->Host()->StopRoutine(routine);
    routine = 0;
    CloseResultPop();
}

void PVESResult_G::ShowFailure() {
    shownInfo = pVE->ctr->pVEMgr->info;
    pVE->SettleResult();
    vMPVEFailedPop = pVE->vMPVEG->GetComponent<VMPVEGFailedPop>("Panel_FailedPop");
    if (!vMPVEFailedPop) return;
    vMPVEFailedPop->Initialize();
    vMPVEFailedPop->UpdateDataContext(ui::Value::Record(shownInfo));
    vMPVEFailedPop->AddBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_FailOK);
    vMPVEFailedPop->AddBtnEvent("Button_Retry", pVE, &PVE_G::OnPopButton_FailRetry);
    vMPVEFailedPop->OfferRetry(pVE->CanRetry());
    vMPVEFailedPop->Show();
}

void PVESResult_G::ShowSuccess() {
    shownInfo = pVE->ctr->pVEMgr->info;
    pVE->SettleResult();
    vMPVEGSuccessPop = pVE->vMPVEG->GetComponent<VMPVEGSuccessPop>("Panel_SuccessPop");
    if (!vMPVEGSuccessPop) return;
    vMPVEGSuccessPop->Initialize();
    vMPVEGSuccessPop->UpdateDataContext(ui::Value::Record(shownInfo));
    vMPVEGSuccessPop->AddBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_SuccessOK);
    vMPVEGSuccessPop->Show();
}

void PVESResult_G::CloseResultPop() {
    if (vMPVEFailedPop) {
        vMPVEFailedPop->RemoveBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_FailOK);
        vMPVEFailedPop->RemoveBtnEvent("Button_Retry", pVE, &PVE_G::OnPopButton_FailRetry);
        vMPVEFailedPop->Hide();
        vMPVEFailedPop->Clear();
        vMPVEFailedPop = nullptr;
    }
    if (vMPVEGSuccessPop) {
        vMPVEGSuccessPop->RemoveBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_SuccessOK);
        vMPVEGSuccessPop->Hide();
        vMPVEGSuccessPop->Clear();
        vMPVEGSuccessPop = nullptr;
    }
}

}  // namespace banked::levels
