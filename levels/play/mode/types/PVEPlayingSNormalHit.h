#pragma once
// A plain level's rounds: target-ball highlights only.
#include "levels/play/mode/types/PVEPlayingSPerfectHit.h"

namespace banked::levels {

class PVEPlayingSNormalHit : public PVEPlayingSPerfectHit {
  public:
    PVELevelType GetStateId() const override { return PVELevelType::NormalHit; }
};

}  // namespace banked::levels
