#pragma once
// "table" (`banked --scene table`): the standard table alone, with no balls and no controls, a
// quick look at the table's art.
#include "engine/scene/Scene.h"

namespace banked::scenes {

void BuildBareTableScene(engine::Scene& scene);

}  // namespace banked::scenes
