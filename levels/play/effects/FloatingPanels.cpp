/*
 * Builds three screen-wide panels in code, together with the small prefabs they spawn. Each build
 * function stretches a new child over the parent, adds the panel's component, hands it its prefab
 * references and sets its speeds and ranges; no animation is requested here. The prefab functions
 * keep their reference in a function static, so each goes through the registry once per process
 * and every panel built later shares the same template. The numbers set here replace the
 * components' own defaults, so the look and pace of the effects are tuned in this place.
 */
#include "levels/play/effects/FloatingPanels.h"

#include <string>

#include "levels/play/effects/TrailingGhosts.h"

#include "engine/kit/SourceCollection.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace banked::levels {

namespace eui = engine::ui;
using engine::GameObject;

namespace {

// The first registration of a path wins: when the path is already known, the builder passed here
// is dropped and the existing prefab is returned. The builder is moved only in the branch that
// registers it.
engine::PrefabRef Register(const char* path, engine::PrefabBuilder builder) {
    auto& registry = engine::PrefabRegistry::Instance();
    return registry.Contains(path) ? registry.Find(path) : registry.Register(path, std::move(builder));
}

// Anchors the piece at its parent's centre with no offset, so a flying piece's local position
// counts from the middle of the panel.
engine::RectTransform* AddRect(GameObject& root, engine::Vec2 size) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, size);
    return rect;
}

// Scales the object to the given factor and back without end. The time covers one direction, so
// 0.18 s makes a full beat of 0.36 s.
void Pulse(GameObject& on, float to, float seconds) {
    auto* pulse = on.AddComponent<engine::TweenAnimation>();
    pulse->type = engine::TweenAnimation::Type::Scale;
    pulse->endValue = {to, to, 1};
    pulse->duration = seconds;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    pulse->ease = engine::Ease::InOutSine;
}

const engine::PrefabRef& FlyEffectPrefab() {
    static const engine::PrefabRef prefab = Register("Prefabs/Level/FlyToTargetEffect", [](GameObject& root) {
        AddRect(root, {96, 96});
        // The tail first, so the spark draws over it.
        auto* tail = eui::CreateRect(root, "GO_Trail", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
        // Must sit on a child, not on the root: the component reads its parent's position to know
        // the flight, and it moves every child it has, so only the ghosts may hang below it.
        tail->GetGameObject().AddComponent<TrailingGhosts>();
        const float sizes[] = {60, 46, 34, 24};
        // The creation order is the tail's order: child i is placed i + 1 steps behind the spark,
        // so sizes and opacity must fall with i. The alpha runs 170, 134, 98, 62; a fifth ghost
        // would get 26 and a sixth would go below zero and wrap in the uint8_t.
        for (int i = 0; i < 4; ++i) {
            engine::Image* ghost =
                eui::CreateImage(tail->GetGameObject(), "Image_Ghost_" + std::to_string(i + 1),
                                 "particle_dot", {{0.5f, 0.5f}, {0, 0}, {sizes[i], sizes[i]}},
                                 engine::Color{255, 200, 80, static_cast<uint8_t>(170 - 36 * i)});
            ghost->raycastTarget = false;
        }
        auto* glow = root.AddComponent<engine::Image>();
        glow->SetSprite("particle_spark");
        glow->color = engine::Color{255, 206, 80, 255};
        // The pieces pass over the whole interface, so none of their images may catch a touch
        // meant for what lies beneath.
        glow->raycastTarget = false;
        engine::Image* core =
            eui::CreateImage(root, "Image_Core", "particle_dot", {{0.5f, 0.5f}, {0, 0}, {34, 34}});
        core->raycastTarget = false;
        // The pulse scales the root, so the core and the tail beat along with the glow.
        Pulse(root, 1.25f, 0.18f);
    });
    return prefab;
}

const engine::PrefabRef& FlyIconPrefab() {
    static const engine::PrefabRef prefab = Register("Prefabs/Level/FlyIcon", [](GameObject& root) {
        AddRect(root, {64, 64});
        auto* chip = root.AddComponent<engine::Image>();
        chip->SetSprite("icon_chip");
        chip->raycastTarget = false;
    });
    return prefab;
}

const engine::PrefabRef& LabelPrefab() {
    static const engine::PrefabRef prefab = Register("Prefabs/Level/FloatingLabel", [](GameObject& root) {
        AddRect(root, {640, 110});
        auto* text = root.AddComponent<engine::Text>();
        text->bold = true;
        // Without wrapping, a text wider than the 640 of the rectangle stays on one line.
        text->wrap = false;
        text->outlineWidth = 3;
        text->outlineColor = engine::Color{10, 16, 30, 220};
    });
    return prefab;
}

const engine::PrefabRef& LabelWithBgPrefab() {
    static const engine::PrefabRef prefab =
        Register("Prefabs/Level/FloatingLabelWithBg", [](GameObject& root) {
            AddRect(root, {380, 112});
            auto* badge = root.AddComponent<engine::Image>();
            badge->SetSprite("panel_header");
            badge->raycastTarget = false;
            // The chip hangs on the left edge and the number on the centre. With centred pivots
            // the chip covers 17 to 87 of the 380 wide badge and the number's box 90 to 350, so
            // they stay just clear of each other.
            engine::Image* chip =
                eui::CreateImage(root, "Image_Chip", "icon_chip", {{0, 0.5f}, {52, 4}, {70, 70}});
            chip->raycastTarget = false;
            engine::Text* number = eui::CreateText(root, "TMP_number", "", {{0.5f, 0.5f}, {30, 4}, {260, 90}},
                                                   56, engine::Color::White(), true);
            number->wrap = false;
            number->outlineWidth = 3;
            number->outlineColor = engine::Color{120, 50, 10, 220};
            auto* sources = root.AddComponent<engine::SourceCollection>();
            // The number's object is the only entry of the collection; a further entry put before
            // it would shift its place.
            sources->AddSceneObject(&number->GetGameObject());
            // The badge's own entrance: a springy pop each time it appears.
            auto* pop = root.AddComponent<engine::TweenAnimation>();
            pop->type = engine::TweenAnimation::Type::Scale;
            pop->endValue = {0.2f, 0.2f, 1};
            // Makes endValue the scale the tween starts from: the badge grows from 0.2 to its own
            // size. Without it the badge would shrink to 0.2 instead.
            pop->isFrom = true;
            pop->duration = 0.4f;
            pop->ease = engine::Ease::OutBack;
        });
    return prefab;
}

GameObject& FullScreen(GameObject& parent, const std::string& name) {
    auto* rect = eui::CreateRect(parent, name, {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    rect->Stretch();
    return rect->GetGameObject();
}

}  // namespace

VMEffectFlyToTarget* BuildFlyToTargetPanel(GameObject& parent) {
    auto* panel = FullScreen(parent, "Panel_FlyToTarget").AddComponent<VMEffectFlyToTarget>();
    panel->iconPrefab = FlyEffectPrefab();
    // Screen pixels: a clear hop off the ball, then a quick flight.
    panel->minHorSpawnAngle = 60;
    // Despite their names these four are distances, not angles. Each axis moves 60 to 130 either
    // way, so the hop is between about 85 and 184 long.
    panel->maxHorSpawnAngle = 130;
    panel->minVerSpawnAngle = 60;
    panel->maxVerSpawnAngle = 130;
    panel->flySpeed = 1500;
    return panel;
}

VMFloatingTipsFlyIcon* BuildFlyIconPanel(GameObject& parent) {
    auto* panel = FullScreen(parent, "Panel_FlyIcon").AddComponent<VMFloatingTipsFlyIcon>();
    panel->iconPrefab = FlyIconPrefab();
    // Fractions of an icon's own sector of the circle. Staying 0.15 away from both borders leaves
    // neighbouring icons at least 0.3 of a sector apart.
    panel->randomAngleRange = {0.15f, 0.85f};
    panel->randomRadiusRange = {120, 200};
    panel->randomDelayRange = {0, 0.12f};
    // At this speed the spread of 120 to 200 takes about 0.29 to 0.48 s.
    panel->randomFlySpeed = 420;
    panel->flyToTargetSpeed = 1300;
    return panel;
}

VMFloatingTipsLabel* BuildFloatingLabelPanel(GameObject& parent) {
    auto* panel = FullScreen(parent, "Panel_FloatingTMP").AddComponent<VMFloatingTipsLabel>();
    panel->labelPrefab = LabelPrefab();
    panel->labelWithBgPrefab = LabelWithBgPrefab();
    // Local y points up, so a positive value lifts the label.
    panel->moveOffset = {0, 90, 0};
    return panel;
}

}  // namespace banked::levels
