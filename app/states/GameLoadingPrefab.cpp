/*
 * Builds the loading screen's object tree in code, under a root handed in by the caller. A canvas
 * of its own is moved below that root and carries one backdrop panel, from which the title, the
 * racked balls and the pulsing loading group all hang. The panel and the loading group are entered
 * in the SourceCollection on the root, so they can be reached from there without walking the tree.
 */
#include "app/menu/MenuAuthoring.h"
#include "app/states/GameRootPrefab.h"
#include "engine/kit/SourceCollection.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/TweenAnimation.h"

namespace banked::game {

using engine::Color;
using engine::GameObject;
namespace eui = engine::ui;

void BuildGameLoading(GameObject& root) {
    engine::Scene& scene = root.GetScene();
    auto* registry = root.AddComponent<engine::SourceCollection>();
    engine::Canvas* canvas = eui::CreateCanvas(scene, "Canvas_Loading", 100);
    canvas->GetGameObject().GetTransform().SetParent(&root.GetTransform(), false);

    engine::Image* backdrop = eui::CreateImage(canvas->GetGameObject(), "Panel_LoadingUI", "",
                                               {{0.5f, 0.5f}, {0, 0}, {720, 1280}}, Color{14, 36, 30, 255});
    GameObject& panel = backdrop->GetGameObject();
    panel.AddComponent<engine::CanvasGroup>();
    registry->AddSceneObject(&panel);
    // A racked triangle of balls under the name.
    int number = 1;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i, ++number) {
            // Centres each row on x = 0: row 3 puts balls 7 to 10 at -114, -38, 38 and 114, with y
            // = -178. Dividing by 2.0f keeps the half step odd rows need. A drop of 66 with a
            // sideways shift of 38 keeps rows about 76 apart, like neighbours in a row.
            const float x = (i - row / 2.0f) * 76, y = 20 - row * 66;
            eui::CreateImage(panel, "Image_Ball_" + std::to_string(number), "ball_" + std::to_string(number),
                             {{0.5f, 0.5f}, {x, y}, {72, 72}})
                ->raycastTarget = false;
        }
    }
    authoring::Label(nullptr, panel, "Text_Title", "Banked", "", {{0.5f, 0.5f}, {0, 240}, {600, 120}}, 96,
                     Color{255, 224, 120, 255}, true);
    authoring::Label(nullptr, panel, "Text_Tagline", "{Loading/Tagline}", "",
                     {{0.5f, 0.5f}, {0, 150}, {640, 50}}, 30, authoring::kLight);

    GameObject& loading =
        eui::CreateRect(panel, "GO_Loading", {{0.5f, 0}, {0, 300}, {400, 200}})->GetGameObject();
    registry->AddSceneObject(&loading);
    engine::Image* ball = eui::CreateImage(loading, "Image_Ball", "ball_0", {{0.5f, 1}, {0, -50}, {96, 96}});
    ball->raycastTarget = false;
    // The ball breathes while the screens load.
    auto* pulse = ball->GetGameObject().AddComponent<engine::TweenAnimation>();
    pulse->type = engine::TweenAnimation::Type::Scale;
    // Takes the 96-unit ball to about 113 across; z stays at 1.
    pulse->endValue = {1.18f, 1.18f, 1};
    pulse->duration = 0.45f;
    pulse->ease = engine::Ease::InOutSine;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    authoring::Label(nullptr, loading, "Text_Loading", "{Loading/Text}", "", {{0.5f, 0}, {0, 40}, {400, 44}},
                     30, authoring::kLight, true);
}

}  // namespace banked::game
