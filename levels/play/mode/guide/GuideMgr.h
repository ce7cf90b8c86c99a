#pragma once
// The level mode's tutorials. Subscribed to the pool core before any playing sub-state, so at
// every return to rest the tutorials are checked before the shot's verdict is acted on.
#include <memory>
#include <vector>

#include "core/pool/PoolCoreStateId.h"
#include "levels/play/mode/guide/IGuide.h"

namespace banked::levels {

class PVEParts_G;

class GuideMgr {
  public:
    std::vector<std::unique_ptr<IGuide>> guides;
    PVEParts_G* pVE_G = nullptr;

    ~GuideMgr();
    void Initialize(PVEParts_G* mode);
    // Only the tutorials the player has not done yet.
    void RegisterGuides();
    void OnEvent_CoreStateEnter(core::PoolCoreStateId stateId);
    void TryGuide_GuideCheck();
    void Clear();

  private:
    bool subscribed_ = false;
};

}  // namespace banked::levels
