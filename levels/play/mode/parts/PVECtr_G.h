#pragma once
// The level mode's controller: owns the managers a level needs (progress, player, settings,
// rules) and turns each judged shot into the mode's next phase.
#include <memory>

#include "engine/core/Event.h"
#include "levels/play/mode/parts/PVESId_G.h"
#include "levels/progress/PVEMgr.h"
#include "levels/rules/RulerMgr_G.h"
#include "progression/PlayerMgr.h"
#include "progression/SettingsMgr.h"

namespace banked::levels {

class PVECtr_G {
  public:
    // How many levels of one number are drawn before the mode gives up on finding a playable
    // one (a level whose type the mode has no phases for is refused).
    static constexpr int kMaxDraws = 64;

    engine::Event<PVESId_G> onStateUpdate;
    std::unique_ptr<RulerMgr_G> rulerMgr;
    std::unique_ptr<PVEMgr> pVEMgr;
    std::unique_ptr<progression::PlayerMgr> playerMgr;
    std::unique_ptr<progression::SettingsMgr> settingsMgr;

    // Loads the progress (drawing again while the drawn level's type is not one the mode
    // plays), the player and the settings, and sets up the rules for round 1. False (logged)
    // when no playable level could be loaded.
    bool Initialize();
    void StartGame();
    // The balls came to rest after a shot: acts on the verdict given at the strike.
    void UpdateGameState();
    void OnCmd_Start() { onStateUpdate.Invoke(PVESId_G::Start); }
    void OnCmd_Continue() { onStateUpdate.Invoke(PVESId_G::Playing); }
    void OnCmd_Result() { onStateUpdate.Invoke(PVESId_G::Result); }

    // The level's result, saved as one change of each record. A win touches the progress only
    // (marked played, the next level drawn: one save). A loss spans two files and is written
    // progress first (the level marked played), then the player's record (the life it costs):
    // a kill between the two can only leave the life unpaid, never a life gone for a level the
    // progress does not count. More changes of the player's record for the same result join
    // the life's save when the caller holds playerMgr->SaveOnce() around RecordLoss.
    void RecordWin();
    void RecordLoss();
    void Clear();

    // The level type of a loaded rules engine, or None.
    PVELevelType LevelType() const;
    static bool IsPlayableType(int typeNumber) { return typeNumber >= 1 && typeNumber <= 4; }
};

}  // namespace banked::levels
