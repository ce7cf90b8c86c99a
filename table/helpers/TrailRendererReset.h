#pragma once
// Clears a trail each time its object is enabled, so a pooled object does not draw a streak
// from where it was last used.
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Component.h"

namespace banked::table {

class TrailRendererReset : public engine::Component {
  public:
    engine::Handle<engine::TrailRenderer> trail;  // empty: the object's own trail
    void OnEnable() override;
};

}  // namespace banked::table
