#pragma once
// A plain level's start: no markers beyond the target-ball highlights.
#include "levels/play/mode/types/PVEStartSPerfectHit.h"

namespace banked::levels {

class PVEStartSNormalHit : public PVEStartSPerfectHit {
  public:
    PVELevelType GetStateId() const override { return PVELevelType::NormalHit; }
};

}  // namespace banked::levels
