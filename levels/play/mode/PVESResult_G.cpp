/*
 * Brings a finished level to its result pop: a routine on the mode's host waits until nothing
 * covers the table, then settles the verdict and shows the matching pop. The pop's buttons call
 * PVE_G's handlers, which come back here to close it. Leaving the phase stops a routine still
 * waiting and closes the pop, so a round taken back in time never shows its result. The shots and
 * potted balls of a level are also counted here for the player's statistics.
 */
#include "levels/play/mode/PVESResult_G.h"

#include <algorithm>

#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/hud/LevelPops.h"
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
    // The value returned is the wait before the next call, and nullopt ends the routine.
    // effectsLanded is kept inside the mutable lambda, so the pause is taken once, while the check
    // for open pops repeats every frame.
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
                                     // Cleared before a pop is shown, so a later Exit does not
                                     // stop a routine that has already run to its end.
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

namespace {

// Object balls of the opening layout no longer on the table after the judged rounds.
int PottedBalls(const RulerMgr_G& rules) {
    if (!rules.IsInitialized()) return 0;
    int potted = 0;
    for (const auto& ball : rules.dataFactory->poolInfo->ballInfos) {
        // Index 0 is no object ball, and a ball not alive in the opening layout cannot have been
        // potted. With balls 1, 2 and 3 alive at the opening and ball 2 no longer alive, the
        // result is 1.
        if (!ball || ball->idx == 0 || ball->alive != 1) continue;
        for (const auto& now : rules.info.roundInfo.ballInfos) {
            if (now && now->idx == ball->idx && now->alive != 1) ++potted;
        }
    }
    return potted;
}

}  // namespace

void RecordLevelResult(PVE_G& pVE, bool won, bool firstTry) {
    const RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    // The round count runs one ahead of the shots: a count of 4 gives 3 shots, and a count of 0 is
    // held at 0 instead of giving -1.
    const int shots = std::max(0, rules.info.roundCount - 1);
    pVE.ctr->playerMgr->RecordLevelResult(won, firstTry, shots, PottedBalls(rules));
}

void PVESResult_G::ShowFailure() {
    shownInfo = pVE->ctr->pVEMgr->info;
    pVE->SettleResult();
    vMPVEFailedPop = pVE->vMPVEG->GetComponent<VMPVEGFailedPop>("Panel_FailedPop");
    // The result is settled by now, so a screen without this pop still records the loss.
    if (!vMPVEFailedPop) return;
    vMPVEFailedPop->Initialize();
    vMPVEFailedPop->UpdateDataContext(ui::Value::Record(shownInfo));
    vMPVEFailedPop->AddBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_FailOK);
    vMPVEFailedPop->AddBtnEvent("Button_Retry", pVE, &PVE_G::OnPopButton_FailRetry);
    vMPVEFailedPop->AddBtnEvent(kSeeTheShotButton, pVE, &PVE_G::OnPopButton_SeeShot);
    vMPVEFailedPop->OfferRetry(pVE->CanRetry());
    vMPVEFailedPop->ShowReason(pVE->ctr->rulerMgr->resultInfo.failReason());
    vMPVEFailedPop->Show();
}

void PVESResult_G::ShowSuccess() {
    // The copy has to come before SettleResult: after a win on level 12 the pop would otherwise
    // show level 13.
    shownInfo = pVE->ctr->pVEMgr->info;
    pVE->SettleResult();
    vMPVEGSuccessPop = pVE->vMPVEG->GetComponent<VMPVEGSuccessPop>("Panel_SuccessPop");
    if (!vMPVEGSuccessPop) return;
    vMPVEGSuccessPop->Initialize();
    vMPVEGSuccessPop->UpdateDataContext(ui::Value::Record(shownInfo));
    vMPVEGSuccessPop->AddBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_SuccessOK);
    vMPVEGSuccessPop->AddBtnEvent(kSeeTheShotButton, pVE, &PVE_G::OnPopButton_SeeShot);
    vMPVEGSuccessPop->Show();
}

// Mirrors the bindings made in ShowFailure and ShowSuccess, so a button added there needs its
// removal here. A closed pop's pointer becomes null, which lets a button handler close the pop
// first and Exit call this again without effect.
void PVESResult_G::CloseResultPop() {
    if (vMPVEFailedPop) {
        vMPVEFailedPop->RemoveBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_FailOK);
        vMPVEFailedPop->RemoveBtnEvent("Button_Retry", pVE, &PVE_G::OnPopButton_FailRetry);
        vMPVEFailedPop->RemoveBtnEvent(kSeeTheShotButton, pVE, &PVE_G::OnPopButton_SeeShot);
        vMPVEFailedPop->Hide();
        vMPVEFailedPop->Clear();
        vMPVEFailedPop = nullptr;
    }
    if (vMPVEGSuccessPop) {
        vMPVEGSuccessPop->RemoveBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_SuccessOK);
        vMPVEGSuccessPop->RemoveBtnEvent(kSeeTheShotButton, pVE, &PVE_G::OnPopButton_SeeShot);
        vMPVEGSuccessPop->Hide();
        vMPVEGSuccessPop->Clear();
        vMPVEGSuccessPop = nullptr;
    }
}

}  // namespace banked::levels
