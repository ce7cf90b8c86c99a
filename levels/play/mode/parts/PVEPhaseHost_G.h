#pragma once
// What a level type's start or playing sub-state sees of the phase that runs it: the mode's
// parts. The start and playing phases derive from it.
#include "levels/play/mode/parts/PVEParts_G.h"

namespace banked::levels {

class PVEPhaseHost_G {
  public:
    virtual ~PVEPhaseHost_G() = default;
    virtual PVEParts_G& Mode() const = 0;
};

}  // namespace banked::levels
