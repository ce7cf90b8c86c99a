/*
 * Gives the three editors' builders the names the scene book lists, so that the book need not
 * include the headers of editors/ itself.
 */
#include "scenes/editors/EditorScenes.h"

#include "editors/level/LevelEditorScene.h"
#include "editors/table/TableEditorScene.h"
#include "editors/turns/TurnEditorScene.h"

namespace banked::scenes {

void BuildLevelEditor(engine::Scene& scene) { editors::BuildLevelEditorScene(scene); }
void BuildTurnEditor(engine::Scene& scene) { editors::BuildTurnEditorScene(scene); }
void BuildTableEditor(engine::Scene& scene) { editors::BuildTableEditorScene(scene); }

}  // namespace banked::scenes
