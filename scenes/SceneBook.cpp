/*
 * Holds the scenes' names and builders in one table that serves listing, registering and opening
 * by name alike. A new scene needs a row in Book() and the include that declares its builder.
 */
#include "scenes/SceneBook.h"

#include "scenes/editors/EditorScenes.h"
#include "scenes/gallery/BoundPanel.h"
#include "scenes/gallery/GalleryScene.h"
#include "scenes/game/GameScenes.h"
#include "scenes/level/LevelDevScene.h"
#include "scenes/pointers/PointerProbe.h"
#include "scenes/replay/MatchReplayScene.h"
#include "scenes/sandbox/SandboxScene.h"
#include "scenes/screens/LevelScreensScene.h"
#include "scenes/table/BareTableScene.h"

namespace banked::scenes {

namespace {

// Builders that return what they built (for tests) are wrapped to the registry's form.
template <auto Build>
void Discarding(engine::Scene& scene) {
    Build(scene);
}

// Built on the first call and constant from then on, so the span from SceneBook() stays valid
// while the program runs.
const std::vector<BookScene>& Book() {
    static const std::vector<BookScene> book = {
        {"game", game::BuildGameScene},
        {"pvp", game::BuildPvpScene},
        {"match-replay", Discarding<BuildMatchReplayScene>},
        {"level", levels::BuildLevelDevScene},
        {"level-screens", levels::BuildLevelScreensScene},
        {"sandbox", Discarding<table::BuildSandboxScene>},
        {"table", BuildBareTableScene},
        {table::kGalleryScene, table::BuildGalleryScene},
        {"binding-gallery", ui::gallery::BuildBindingGalleryScene},
        {"pointers", app::BuildPointerProbeScene},
        {"editor-level", BuildLevelEditor},
        {"editor-turns", BuildTurnEditor},
        {"editor-table", BuildTableEditor},
    };
    return book;
}

}  // namespace

std::span<const BookScene> SceneBook() { return Book(); }

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const BookScene& scene : Book()) names.emplace_back(scene.name);
    return names;
}

void RegisterScenes() {
    // The initialiser of a local static runs once, even when several threads arrive together, so
    // no scene is entered twice by repeated calls.
    static const bool registered = [] {
        for (const BookScene& scene : Book()) engine::SceneRegistry::Register(scene.name, scene.build);
        // The bound panel opens from a button of the gallery's header.
        engine::SceneRegistry::Extend(table::kGalleryScene, ui::gallery::AddBoundPanelToGallery);
        return true;
    }();
    (void)registered;
}

}  // namespace banked::scenes
