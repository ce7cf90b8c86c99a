#pragma once
// A sealed-pocket level's rounds: each later round's seals animate in (and seals the round no
// longer has are taken away) before input comes on; round 1's stand already.
#include "levels/play/mode/types/PVEPlayingSPerfectHit.h"

namespace banked::levels {

class PVEPlayingSNormalHitSeal : public PVEPlayingSPerfectHit {
  public:
    PVELevelType GetStateId() const override { return PVELevelType::NormalHitSeal; }

  protected:
    void SyncMarkers() override;
};

}  // namespace banked::levels
