#pragma once
// A position level's start: the tips show round 1's circles, and the circles are on the table
// when play begins (the playing sub-state then does not show them again).
#include "levels/play/mode/types/PVEStartSPerfectHit.h"

namespace banked::levels {

class PVEStartSMasterRoad : public PVEStartSPerfectHit {
  public:
    PVELevelType GetStateId() const override { return PVELevelType::MasterRoad; }

  protected:
    void FillTipsMarkers(VMPVEGStartTips& tips) override;
    void BeforeBallsStand() override;
    void ShowRoundMarkers() override;
};

}  // namespace banked::levels
