#pragma once
// The replay of one recorded shot through the table's tools, as both level editors play it:
// at once `onLook` (the table shows the sight only, the shot is reset); a second's pause;
// the aim glides for a second to the recorded aim; a pause; only for a shot with spin, the
// spin glides to it for a second; a pause; the force glides to the recorded force; then
// `onHit`. Every glide floors its values to whole numbers.
#include <functional>

#include "core/model/HitInfo.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace banked::editors {

engine::TweenPtr PlayRecordedShot(engine::Scene& scene, const core::HitInfo& shot,
                                  std::function<void()> onLook, std::function<void()> onHit);

}  // namespace banked::editors
