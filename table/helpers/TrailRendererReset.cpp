/*
 * Calls Clear on the assigned trail, or on the object's own when none is assigned.
 */
#include "table/helpers/TrailRendererReset.h"

#include "engine/scene/GameObject.h"

namespace banked::table {

void TrailRendererReset::OnEnable() {
    engine::TrailRenderer* t = trail ? trail.Get() : GetGameObject().GetComponent<engine::TrailRenderer>();
    if (t) t->Clear();
}

}  // namespace banked::table
