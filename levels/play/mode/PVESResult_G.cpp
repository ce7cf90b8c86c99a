#include "levels/play/mode/PVESResult_G.h"

#include <algorithm>

#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/hud/VMPVEGFailedPop.h"
#include "levels/play/hud/VMPVEGSuccessPop.h"
#include "levels/play/mode/PVE_G.h"
#include "platform/PlinSDK.h"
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
}

namespace {

void SendGameEnd(PVE_G& pVE, const char* result, bool firstTry) {
    auto& ctr = *pVE.ctr;
    platform::PlinSDK::Instance().Analytics_GameEnd(
        ctr.pVEMgr->info.currentLevelNumber, result, ctr.playerMgr->playerInfo().life,
        ctr.rulerMgr->info.roundResetCount, firstTry, pVE.defficultyString());
}

// Object balls of the opening layout no longer on the table after the judged rounds.
int PottedBalls(const RulerMgr_G& rules) {
    if (!rules.IsInitialized()) return 0;
    int potted = 0;
    for (const auto& ball : rules.dataFactory->poolInfo->ballInfos) {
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
    const int shots = std::max(0, rules.info.roundCount - 1);
    pVE.ctr->playerMgr->RecordLevelResult(won, firstTry, shots, PottedBalls(rules));
}

void PVESResult_G::ShowFailure() {
    // Read before the loss marks the level played.
    const bool firstTry = !pVE->ctr->pVEMgr->isCurrentPlayed();
    {
        // The life and the statistics go to the player's record in one save.
        auto once = pVE->ctr->playerMgr->SaveOnce();
        pVE->ctr->RecordLoss();
        RecordLevelResult(*pVE, false, firstTry);
    }
    vMPVEFailedPop = pVE->vMPVEG->GetComponent<VMPVEGFailedPop>("Panel_FailedPop");
    if (vMPVEFailedPop) {
        vMPVEFailedPop->Initialize();
        vMPVEFailedPop->UpdateDataContext(ui::Value::Record(pVE->ctr->pVEMgr->info));
        vMPVEFailedPop->AddBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_FailOK);
        vMPVEFailedPop->ShowReason(pVE->ctr->rulerMgr->resultInfo.failReason());
        vMPVEFailedPop->Show();
    }
    SendGameEnd(*pVE, "失败", firstTry);
}

void PVESResult_G::ShowSuccess() {
    RecordLevelResult(*pVE, true, !pVE->ctr->pVEMgr->isCurrentPlayed());
    vMPVEGSuccessPop = pVE->vMPVEG->GetComponent<VMPVEGSuccessPop>("Panel_SuccessPop");
    if (vMPVEGSuccessPop) {
        vMPVEGSuccessPop->Initialize();
        vMPVEGSuccessPop->UpdateDataContext(ui::Value::Record(pVE->ctr->pVEMgr->info));
        vMPVEGSuccessPop->AddBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_SuccessOK);
        vMPVEGSuccessPop->Show();
    }
    SendGameEnd(*pVE, "过关", !pVE->ctr->pVEMgr->isCurrentPlayed());
}

void PVESResult_G::CloseResultPop() {
    if (vMPVEFailedPop) {
        vMPVEFailedPop->RemoveBtnEvent("Button_OK", pVE, &PVE_G::OnPopButton_FailOK);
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
