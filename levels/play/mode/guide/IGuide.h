#pragma once
// One tutorial: checked at every return to rest, it starts itself when its moment has come.
#include "levels/play/mode/guide/GuideType.h"

namespace banked::levels {

class GuideMgr;

class IGuide {
  public:
    virtual ~IGuide() = default;
    virtual GuideType GetGuideType() const = 0;
    virtual void Initialize(GuideMgr* guideMgr) = 0;
    virtual void Update(float /*deltaTime*/) {}
    virtual void FixedUpdate(float /*fixedDeltaTime*/) {}
    // True when the tutorial has just started.
    virtual bool Check() = 0;
    virtual void Clear() = 0;
};

}  // namespace banked::levels
