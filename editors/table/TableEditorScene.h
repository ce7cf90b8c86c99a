#pragma once
// "editor-table": the table layout editor scene.
#include "engine/scene/Scene.h"

namespace banked::editors {

class GamePoolEditor;

// Fills `scene` with the editor; the editor component is returned for tests.
GamePoolEditor* BuildTableEditorScene(engine::Scene& scene);

}  // namespace banked::editors
