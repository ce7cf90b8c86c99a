#include "levels/play/hud/TargetItemPrefab.h"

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
    engine::Image* icon = eui::CreateImage(root, "Image_Icon", "pocket", {{0.5f, 1}, {0, -44}, {62, 62}});
    icon->raycastTarget = false;
    auto* iconBinding = ui::BindComponent<ui::BindingImage>(*vm, icon->GetGameObject(), "typeString");
    iconBinding->image = icon;
    for (auto [key, sprite] : {std::pair{"InHole", "pocket"},
                               {"InCircle", "uiballcircle"},
                               {"OutCircle", "target_circle"},
                               {"CrashBall", "uiball"},
                               {"CrashWall", "cushion"}}) {
        iconBinding->spriteSources.push_back({key, engine::SpriteLibrary::Instance().Get(sprite)});
    }

    // The open count in an orange bubble; a green tick instead once the kind is done.
    engine::Image* bubble =
        eui::CreateImage(root, "GO_Count", "button_orange", {{0.5f, 1}, {30, -78}, {56, 40}});
    bubble->raycastTarget = false;
    ui::BindComponent<ui::BindingActive>(*vm, bubble->GetGameObject(), "isComplete")->reverse = true;
    engine::Text* count =
        hud::CreateHudText(bubble->GetGameObject(), "TMP_Count", "", {{0.5f, 0.5f}, {0, 2}, {56, 36}}, 24);
    auto* countBinding = ui::BindComponent<ui::BindingTMP>(*vm, count->GetGameObject(), "targetCount");
    countBinding->isFormat = true;
    countBinding->formatString = "×{0}";

    engine::Image* tick =
        eui::CreateImage(root, "GO_Complete", "button_green", {{0.5f, 1}, {30, -78}, {48, 40}});
    tick->raycastTarget = false;
    hud::CreateHudText(tick->GetGameObject(), "TMP_Tick", "✔", {{0.5f, 0.5f}, {0, 2}, {48, 36}}, 24);
    ui::BindComponent<ui::BindingActive>(*vm, tick->GetGameObject(), "isComplete");

    engine::Text* name = hud::CreateHudText(root, "TMP_Kind", "", {{0.5f, 0}, {0, 14}, {kWidth + 16, 28}}, 18,
                                            hud::kSoftWhite, false);
    ui::BindComponent<ui::BindingTMP>(*vm, name->GetGameObject(), "typeTerm");
}

}  // namespace

const engine::PrefabRef& TargetItemPrefab() {
    static const engine::PrefabRef prefab = [] {
        auto& registry = engine::PrefabRegistry::Instance();
        constexpr const char* kPath = "Prefabs/Level/GO_TargetItem";
        return registry.Contains(kPath) ? registry.Find(kPath) : registry.Register(kPath, BuildTargetItem);
    }();
    return prefab;
}

}  // namespace banked::levels
