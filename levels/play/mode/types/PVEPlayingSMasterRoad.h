#pragma once
// A position level's rounds: target circles every round, the animated arrow guides along the
// recorded paths in round 1 (again after every take-back to it), and circle targets met by a
// shot flying to the HUD when the balls rest.
#include "levels/play/mode/types/PVEPlayingSPerfectHit.h"

namespace banked::levels {

class PVEPlayingSMasterRoad : public PVEPlayingSPerfectHit {
  public:
    PVELevelType GetStateId() const override { return PVELevelType::MasterRoad; }
    void Playing_SyncLineCircles();

  protected:
    void SyncMarkers() override;
    void OnBallsRest() override;
    void BeforeExit() override;
};

}  // namespace banked::levels
