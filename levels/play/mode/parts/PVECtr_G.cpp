/*
 * Creates the four managers, draws levels until one has a type the mode can play, and later turns
 * the rules' verdict into phase events. Initialize has to run first, because the rest works on the
 * managers it makes. The phase change itself is left to the listeners of onStateUpdate; RecordWin
 * and RecordLoss write the records and raise no event.
 */
#include "levels/play/mode/parts/PVECtr_G.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"

namespace banked::levels {
namespace {
constexpr const char* kTag = "PVECtr_G";
}

bool PVECtr_G::Initialize() {
    pVEMgr = std::make_unique<PVEMgr>();
    pVEMgr->Initialize();
    playerMgr = std::make_unique<progression::PlayerMgr>();
    playerMgr->Initailize();
    settingsMgr = std::make_unique<progression::SettingsMgr>();
    settingsMgr->Initialize();
    rulerMgr = std::make_unique<RulerMgr_G>();
    // A level that fails to load ends the loop at once, while one of an unplayable type, say 5, is
    // cleared and another is drawn, up to 64 times.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        if (!rulerMgr->Initialize(pVEMgr->info.levelId)) break;
        const int type = rulerMgr->dataFactory->poolInfo->typeNumber;
        if (IsPlayableType(type)) return true;
        // A level with no phases of its own would stall at its start tips: draw another of
        // the same number instead of entering it.
        LogError(kTag, "level '" + pVEMgr->info.levelId + "' has type " + std::to_string(type) +
                           ", which no level phase plays; drawing another");
        rulerMgr->Clear();
        pVEMgr->RefreshLevel();
    }
    LogError(kTag, "no playable level for level number " + std::to_string(pVEMgr->info.currentLevelNumber));
    // The last refused engine is replaced by a newly built one, so nothing of that draw stays
    // behind.
    rulerMgr = std::make_unique<RulerMgr_G>();
    return false;
}

void PVECtr_G::StartGame() {
    if (rulerMgr && rulerMgr->IsInitialized()) rulerMgr->dataFactory->RoundPreview(rulerMgr->info.roundCount);
    OnCmd_Start();
}

void PVECtr_G::UpdateGameState() {
    if (!rulerMgr || !rulerMgr->IsInitialized()) return;
    const RulerResultType_G verdict = rulerMgr->resultInfo.resultType();
    engine::ExtentionFun::CLog(std::string("更新游戏状态：") + ResultTypeName(verdict));
    rulerMgr->dataFactory->RoundPreview(rulerMgr->info.roundCount);
    switch (verdict) {
        case RulerResultType_G::Continue:
            OnCmd_Continue();
            break;
        // Both verdicts raise the same event, which doesn't say who won: a listener has to read
        // that from the rules.
        case RulerResultType_G::Success:
        case RulerResultType_G::Fail:
            OnCmd_Result();
            break;
        case RulerResultType_G::None:
            break;
    }
}

void PVECtr_G::RecordWin() {
    if (pVEMgr) pVEMgr->RecordWin();
}

void PVECtr_G::RecordLoss() {
    if (!pVEMgr || !playerMgr) return;
    // A level already marked played is not marked again, but the life is still taken.
    if (!pVEMgr->isCurrentPlayed()) pVEMgr->SetCurrentLevelPlayed();
    playerMgr->CostLife(1);
}

void PVECtr_G::Clear() {
    if (rulerMgr) rulerMgr->Clear();
    if (pVEMgr) pVEMgr->Clear();
    if (playerMgr) playerMgr->Clear();
    if (settingsMgr) settingsMgr->Clear();
}

PVELevelType PVECtr_G::LevelType() const {
    if (!rulerMgr || !rulerMgr->IsInitialized()) return PVELevelType::None;
    return rulerMgr->dataFactory->poolInfo->levelType();
}

}  // namespace banked::levels
