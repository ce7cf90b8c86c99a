#pragma once
// A sealed-pocket level's start: the tips show round 1's seals, which stand on the table at
// once (no seal animation) under the landing pieces.
#include "levels/play/mode/types/PVEStartSPerfectHit.h"

namespace banked::levels {

class PVEStartSNormalHitSeal : public PVEStartSPerfectHit {
  public:
    PVELevelType GetStateId() const override { return PVELevelType::NormalHitSeal; }

  protected:
    void FillTipsMarkers(VMPVEGStartTips& tips) override;
    void BeforeBallsStand() override;
    void ShowRoundMarkers() override;
};

}  // namespace banked::levels
