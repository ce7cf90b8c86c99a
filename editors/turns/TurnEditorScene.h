#pragma once
// "editor-turns": the turn editor scene.
#include "engine/scene/Scene.h"

namespace banked::editors {

class GameEditor;

GameEditor* BuildTurnEditorScene(engine::Scene& scene);

}  // namespace banked::editors
