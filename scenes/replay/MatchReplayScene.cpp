/*
 * Puts a recorded match on screen: camera and table come first, then a canvas with a bar at the
 * top and one at the bottom, the four labels over them, and last the component that plays the
 * record. The path travels through one shared string, so SetMatchReplayFile has to run before
 * BuildMatchReplayScene, which reads it once in its final step. Only the title gets its text here;
 * the other labels start empty and are handed to the player.
 */
#include "scenes/replay/MatchReplayScene.h"

#include "engine/ui/UiBuilder.h"
#include "platform/localization/LocalizedExtension.h"
#include "scenes/replay/MatchReplayPlayer.h"
#include "table/GamePool.h"
#include "table/TableViewBuilder.h"

namespace banked::scenes {

using engine::Color;
using engine::ui::Placement;

namespace {

// A function-local static is built on first use, so the path can be set from anywhere without
// depending on the order of static initialization.
std::string& File() {
    static std::string file;
    return file;
}

}  // namespace

void SetMatchReplayFile(std::string path) { File() = std::move(path); }
const std::string& MatchReplayFile() { return File(); }

MatchReplayPlayer* BuildMatchReplayScene(engine::Scene& scene) {
    table::AddTableCamera(scene);
    engine::Canvas* canvas = engine::ui::CreateCanvas(scene, "Canvas_Table");
    engine::GameObject& ui = canvas->GetGameObject();
    table::TableViewParts view = table::BuildTableView(scene, nullptr, ui);

    engine::ui::CreateImage(ui, "Image_Bar", "", Placement{{0.5f, 1}, {0, 0}, {720, 110}, {0.5f, 1}},
                            Color{10, 16, 26, 200})
        ->raycastTarget = false;
    engine::Text* title =
        engine::ui::CreateText(ui, "Text_Title", "", Placement{{0, 1}, {24, -34}, {420, 44}, {0, 0.5f}}, 30,
                               Color{236, 242, 250, 255}, true);
    title->alignment = engine::TextAnchor::MiddleLeft;
    localization::SetTextWithLocalization(title, std::string("{PVP/Replay/Title}"));
    engine::Text* caption =
        engine::ui::CreateText(ui, "Text_Shot", "", Placement{{0, 1}, {24, -80}, {420, 34}, {0, 0.5f}}, 22,
                               Color{255, 214, 90, 255}, true);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* players =
        engine::ui::CreateText(ui, "Text_Players", "", Placement{{1, 1}, {-24, -34}, {420, 34}, {1, 0.5f}},
                               22, Color{236, 242, 250, 255}, true);
    players->alignment = engine::TextAnchor::MiddleRight;
    engine::ui::CreateImage(ui, "Image_Info", "", Placement{{0.5f, 0}, {0, 0}, {720, 110}, {0.5f, 0}},
                            Color{10, 16, 26, 200})
        ->raycastTarget = false;
    engine::Text* decision = engine::ui::CreateText(
        ui, "Text_Decision", "", Placement{{0.5f, 0}, {0, 55}, {690, 90}}, 22, Color{236, 242, 250, 255});

    auto* player = scene.CreateGameObject("MatchReplay")->AddComponent<MatchReplayPlayer>();
    player->gamePool = view.gamePool;
    player->caption = caption;
    player->decision = decision;
    player->players = players;
    // Load must follow the assignments above, because it racks the table and writes its messages
    // through those pointers. Its result is not checked: a scene with an unreadable record is
    // still built and returned.
    player->Load(MatchReplayFile());
    return player;
}

}  // namespace banked::scenes
