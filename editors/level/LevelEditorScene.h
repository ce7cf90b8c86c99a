#pragma once
// "editor-level": the level layout editor scene.
#include "engine/scene/Scene.h"

namespace banked::editors {

class GamePVEEditor;

// Fills `scene` with the editor over the standard table view; the editor is returned for tests.
GamePVEEditor* BuildLevelEditorScene(engine::Scene& scene);

}  // namespace banked::editors
