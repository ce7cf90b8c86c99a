/*
 * Implements the menu and level states that the manager switches between. The menu shows what the
 * saves hold and, on Play, asks the manager for the level state; that state owns one level mode
 * from its entry to its exit and forwards updates to it.
 */
#include "scenes/level/LevelDevStates.h"

#include <string>

#include "app/states/GameStatePVE.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/progress/PVEMgr.h"
#include "progression/PlayerMgr.h"

namespace banked::levels {

using frame::GameManager;
using frame::GameStateId;

LevelDevStatePVE::LevelDevStatePVE(engine::Scene& scene) : scene_(scene) {}
// Defined here because destroying the unique_ptr needs the full PVE_G type, which the header only
// declares.
LevelDevStatePVE::~LevelDevStatePVE() = default;

void LevelDevStatePVE::Enter(GameManager* manager) {
    // The mode gets a pointer to a flag kept in this state, so what it writes there outlives the
    // mode and reaches the next one.
    pVE = std::make_unique<PVE_G>(scene_, game::LevelOwner(*manager, &retryNext_));
    if (pVE->Initialize()) pVE->Enter();
}

void LevelDevStatePVE::Update(GameManager*, float deltaTime) {
    if (pVE) pVE->Update(deltaTime);
}

void LevelDevStatePVE::FixedUpdate(GameManager*, float deltaTime) {
    if (pVE) pVE->FixedUpdate(deltaTime);
}

void LevelDevStatePVE::Exit(GameManager*) {
    if (!pVE) return;
    pVE->Leave();
    pVE->Clear();
    pVE.reset();
}

void LevelDevStateMain::Enter(GameManager*) {
    // Each entry reads the saves afresh, as the menu does.
    PVEMgr progress;
    progress.Initialize();
    progression::PlayerMgr player;
    player.InitPlayerInfo();
    if (levelLabel) levelLabel->SetText("Level " + std::to_string(progress.info.currentLevelNumber));
    if (lifeLabel) lifeLabel->SetText("Lives " + std::to_string(player.playerInfo().life));
    if (chipLabel) chipLabel->SetText("Chips " + std::to_string(player.playerInfo().chip));
    // Exit removes this handler by its token; otherwise each return to the menu would add another
    // and one click would run OnPlay several times.
    if (playButton) playToken_ = playButton->onClick.Add([this] { OnPlay(); });
    if (panel) panel->SetActive(true);
}

void LevelDevStateMain::Exit(GameManager*) {
    if (playButton && playToken_ != 0) playButton->onClick.Remove(playToken_);
    playToken_ = 0;
    if (panel) panel->SetActive(false);
}

void LevelDevStateMain::OnPlay() {
    progression::PlayerMgr player;
    player.InitPlayerInfo();
    // A level is entered only with a life to spend.
    if (!player.IsLifeEnough(1)) return;
    GameManager& gm = GameManager::Instance();
    gm.stateActionDuration = 2;
    gm.ChangeState(GameStateId::GameStatePVE);
}

}  // namespace banked::levels
