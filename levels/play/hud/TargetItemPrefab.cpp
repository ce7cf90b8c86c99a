/*
 * Registers the target item template on first use and defines how an item is built. An item is a
 * set of overlapping pictures and texts bound to one VMPVEGTarget on its root; nothing is switched
 * by hand here, the bindings do it. Two flags shape the look: "hasBall" chooses between a large
 * kind icon and a ball with a small kind badge, and "isComplete" chooses between the open count
 * and the tick. The view model has to be added before the children, because their bindings are
 * attached to it.
 */
#include "levels/play/hud/TargetItemPrefab.h"

#include <string>

#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "levels/play/hud/HudStyle.h"
#include "levels/play/hud/VMPVEGTarget.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingImage.h"
#include "ui/binding/BindingTMP.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::levels {

namespace eui = engine::ui;

namespace {

constexpr float kWidth = 104;
constexpr float kHeight = 124;

void BuildTargetItem(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto* vm = root.AddComponent<VMPVEGTarget>();

    hud::CreatePlate(root, "Image_Plate", {{0.5f, 1}, {0, -44}, {84, 84}});
    // The kind's icon fills the plate when no ball is named; with a ball, the ball itself (its
    // colour and a large number) fills it and the kind shrinks to a badge at its lower left.
    auto kindIcon = [&](const char* name, const eui::Placement& at) {
        engine::Image* icon = eui::CreateImage(root, name, "pocket", at);
        icon->raycastTarget = false;
        auto* binding = ui::BindComponent<ui::BindingImage>(*vm, icon->GetGameObject(), "typeString");
        binding->image = icon;
        for (auto [key, sprite] : {std::pair{"InHole", "pocket"},
                                   {"InCircle", "uiballcircle"},
                                   {"OutCircle", "target_circle"},
                                   {"CrashBall", "uiball"},
                                   {"CrashWall", "cushion"}}) {
            binding->spriteSources.push_back({key, engine::SpriteLibrary::Instance().Get(sprite)});
        }
        return icon;
    };
    engine::Image* icon = kindIcon("Image_Icon", {{0.5f, 1}, {0, -44}, {62, 62}});
    // Reversed, so this icon shows while no ball is named; the ball and the badge below use the
    // same flag unreversed, which keeps the two looks from overlapping.
    ui::BindComponent<ui::BindingActive>(*vm, icon->GetGameObject(), "hasBall")->reverse = true;

    engine::Image* ball = eui::CreateImage(root, "Image_Ball", "ball_1", {{0.5f, 1}, {0, -44}, {76, 76}});
    ball->raycastTarget = false;
    auto* ballBinding = ui::BindComponent<ui::BindingImage>(*vm, ball->GetGameObject(), "ballSprite");
    ballBinding->image = ball;
    // Sixteen pictures, "ball_0" to "ball_15". The sprite name is also the key, so "ballSprite"
    // has to yield the full name and not just the number.
    for (int n = 0; n <= 15; ++n) {
        const std::string sprite = "ball_" + std::to_string(n);
        ballBinding->spriteSources.push_back({sprite, engine::SpriteLibrary::Instance().Get(sprite)});
    }
    ui::BindComponent<ui::BindingActive>(*vm, ball->GetGameObject(), "hasBall");

    engine::Image* badge = kindIcon("Image_KindBadge", {{0.5f, 1}, {-32, -80}, {38, 38}});
    ui::BindComponent<ui::BindingActive>(*vm, badge->GetGameObject(), "hasBall");
    // The pocket the level names wears the table's gold ring here too.
    engine::Image* ring =
        eui::CreateImage(badge->GetGameObject(), "Image_PocketRing", "target_circle",
                         {{0.5f, 0.5f}, {0, 0}, {48, 48}}, engine::Color{255, 208, 40, 255});
    ring->raycastTarget = false;
    ui::BindComponent<ui::BindingActive>(*vm, ring->GetGameObject(), "namesPocket");

    // The open count in an orange bubble; a green tick instead once the kind is done.
    engine::Image* bubble =
        eui::CreateImage(root, "GO_Count", "button_orange", {{0.5f, 1}, {30, -78}, {56, 40}});
    bubble->raycastTarget = false;
    // The bubble and the tick share one spot, and opposite readings of "isComplete" show one or
    // the other.
    ui::BindComponent<ui::BindingActive>(*vm, bubble->GetGameObject(), "isComplete")->reverse = true;
    engine::Text* count =
        hud::CreateHudText(bubble->GetGameObject(), "TMP_Count", "", {{0.5f, 0.5f}, {0, 2}, {56, 36}}, 24);
    auto* countBinding = ui::BindComponent<ui::BindingTMP>(*vm, count->GetGameObject(), "targetCount");
    // The count goes in place of {0}: 3 open targets read "×3".
    countBinding->isFormat = true;
    countBinding->formatString = "×{0}";

    engine::Image* tick =
        eui::CreateImage(root, "GO_Complete", "button_green", {{0.5f, 1}, {30, -78}, {48, 40}});
    tick->raycastTarget = false;
    hud::CreateHudText(tick->GetGameObject(), "TMP_Tick", "✔", {{0.5f, 0.5f}, {0, 2}, {48, 36}}, 24);
    ui::BindComponent<ui::BindingActive>(*vm, tick->GetGameObject(), "isComplete");

    // 16 wider than the item, 120 in all, so a name may reach 8 past either side.
    engine::Text* name = hud::CreateHudText(root, "TMP_Kind", "", {{0.5f, 0}, {0, 14}, {kWidth + 16, 28}}, 18,
                                            hud::kSoftWhite, false);
    ui::BindComponent<ui::BindingTMP>(*vm, name->GetGameObject(), "typeTerm");
}

}  // namespace

// The static is set up on the first call and later calls return the same reference. The registry
// is asked first, so a template already registered under this path is reused instead of being
// registered twice.
const engine::PrefabRef& TargetItemPrefab() {
    static const engine::PrefabRef prefab = [] {
        auto& registry = engine::PrefabRegistry::Instance();
        constexpr const char* kPath = "Prefabs/Level/GO_TargetItem";
        return registry.Contains(kPath) ? registry.Find(kPath) : registry.Register(kPath, BuildTargetItem);
    }();
    return prefab;
}

}  // namespace banked::levels
