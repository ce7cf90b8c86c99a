/*
 * Assembles the level's HUD around one VMPVEG view model: a top bar, a bottom bar, the slide
 * animations that bring both in and out, and the four pops. The bars are created at their
 * off-screen places and reach their resting places through the animations. The order of building
 * matters, since the animations look up the finished bars by name and the pops must lie above the
 * rest. The whole panel is returned inactive.
 */
#include "levels/play/hud/PVEGPanel.h"

#include "engine/ui/TweenAnimation.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/UiBuilder.h"
#include "levels/play/hud/DifficultyPill.h"
#include "levels/play/hud/HudStyle.h"
#include "levels/play/hud/LevelPops.h"
#include "levels/play/hud/PlayerToolsHud.h"
#include "levels/play/hud/TargetItemPrefab.h"
#include "levels/play/hud/VMPVEGLevelInfo.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingImage.h"
#include "ui/binding/BindingTMP.h"
#include "platform/localization/LocalizedExtension.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::levels {

namespace eui = engine::ui;
using engine::GameObject;
using engine::Vec2;

namespace {

// Offsets from the screen edge a bar is anchored to. The top bar is 150 high, so at -84 it covers
// 9 to 159 below the edge, and at 120 its lower side is 45 above it. The bottom bar, 130 high,
// covers 5 to 135 at home and ends 55 below the edge when away.
constexpr Vec2 kTopHome{0, -84};
constexpr Vec2 kTopAway{0, 120};
constexpr Vec2 kBottomHome{0, 70};
constexpr Vec2 kBottomAway{0, -120};
constexpr float kSlideSeconds = 0.45f;

// One named animation of the HUD: every entry moves one bar to a place.
void AddSlide(GameObject& animation, GameObject& bar, Vec2 to, engine::Ease ease, float delay) {
    // The component sits on the animation's object but moves another one, the bar, so one
    // animation can hold a slide for each bar.
    auto* slide = animation.AddComponent<engine::TweenAnimation>();
    slide->type = engine::TweenAnimation::Type::AnchorPos;
    slide->target = &bar;
    slide->endValue = {to.x, to.y, 0};
    slide->duration = kSlideSeconds;
    slide->delay = delay;
    slide->ease = ease;
}

void BuildLevelInfo(VMPVEG& hud, GameObject& topBar) {
    auto* rect = eui::CreateRect(topBar, "GO_LevelInfo", {{0, 0.5f}, {24, -34}, {190, 44}, {0, 0.5f}});
    GameObject& o = rect->GetGameObject();
    auto* info = o.AddComponent<VMPVEGLevelInfo>();
    // Ties the nested view model to the HUD's poolInfo field; the pill built next binds to the
    // nested one, not to the HUD.
    ui::BindChildVM(hud, *info, "poolInfo");

    BuildDifficultyPill(o, *info, {{0, 0.5f}, {0, 0}, {170, 44}, {0, 0.5f}},
                        {{0.5f, 0.5f}, {0, 2}, {160, 36}}, 24);
}

void BuildTopBar(VMPVEG& hud, GameObject& root) {
    // Starts off screen, so the bar does not flash at its resting place before the slide in.
    engine::Image* bar = hud::CreatePlate(root, "GO_TopBar", {{0.5f, 1}, kTopAway, {700, 150}});
    GameObject& top = bar->GetGameObject();

    engine::Text* level =
        hud::CreateHudText(top, "TMP_Level", "", {{0, 0.5f}, {24, 28}, {200, 50}, {0, 0.5f}}, 34);
    level->alignment = engine::TextAnchor::MiddleLeft;
    // The label is created blank; this binding writes the level number into the term.
    auto* levelBinding = ui::BindComponent<ui::BindingTMP>(hud, level->GetGameObject(), "currentLevelNumber");
    levelBinding->isFormat = true;
    levelBinding->formatString = "{Level/LevelNumber}";
    BuildLevelInfo(hud, top);

    auto* targets = eui::CreateRect(top, "Panel_Targets", {{0.5f, 0.5f}, {16, 0}, {330, 130}});
    targets->GetGameObject().AddComponent<engine::HorizontalLayout>()->spacing = 6;
    // Hands over the container and the template; no target items are created here. The layout
    // added above lines up whatever is put into the container.
    hud.targets.targetContent = targets;
    hud.targets.targetPrefab = TargetItemPrefab();

    engine::Image* rounds =
        hud::CreatePlate(top, "GO_Rounds", {{1, 0.5f}, {-74, 0}, {124, 126}}, engine::Color{40, 30, 12, 230});
    hud::CreateHudText(rounds->GetGameObject(), "TMP_RoundsLabel", "{Level/ShotsLeft}",
                       {{0.5f, 1}, {0, -22}, {118, 30}}, 20, hud::kSoftWhite, false);
    engine::Text* left = hud::CreateHudText(rounds->GetGameObject(), "TMP_LostRound", "0",
                                            {{0.5f, 0.5f}, {0, -12}, {118, 70}}, 60, hud::kGold);
    ui::BindComponent<ui::BindingTMP>(hud, left->GetGameObject(), "lostRoundCount");
    ui::RegisterObject(hud, left->GetGameObject());
}

engine::Button* BuildIconButton(GameObject& parent, const std::string& name, const std::string& sprite,
                                const std::string& caption, Vec2 at) {
    engine::Image* image = eui::CreateImage(parent, name, sprite, {{0.5f, 0.5f}, at, {92, 92}});
    // The component is added bare to an image, so the graphic it acts on has to be set by hand.
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    button->targetGraphic = image;
    hud::CreateHudText(image->GetGameObject(), "TMP_Caption", caption, {{0.5f, 0}, {0, -14}, {120, 28}}, 20,
                       hud::kSoftWhite, false);
    return button;
}

engine::Button* BuildBarButton(GameObject& parent, const std::string& name, const std::string& sprite,
                               const std::string& caption, Vec2 at) {
    engine::Button* button = eui::CreateButton(parent, name, "", {{0.5f, 0.5f}, at, {210, 88}}, sprite);
    // CreateButton is given an empty caption, so its own text is found and filled through the term
    // tables here.
    if (auto* label = button->GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        label->wrap = false;
        localization::SetTextWithLocalization(label, caption);
    }
    return button;
}

void BuildBottomBar(VMPVEG& hud, GameObject& root) {
    auto* bar = eui::CreateRect(root, "GO_BottomBar", {{0.5f, 0}, kBottomAway, {720, 130}});
    GameObject& bottom = bar->GetGameObject();
    ui::RegisterButton(hud,
                       BuildIconButton(bottom, "Button_Main_BL", "icon_settings", "{Level/Menu}", {-290, 8}));
    ui::RegisterButton(
        hud, BuildBarButton(bottom, "Button_RefreshLevel_BML", "button_blue", "{Level/Restart}", {-110, 0}));
    // Despite its name this button carries the Undo caption; Button_RefreshLevel_BML is the one
    // labelled Restart.
    ui::RegisterButton(
        hud, BuildBarButton(bottom, "Button_ResetLevel_BMR", "button_orange", "{Level/Undo}", {120, 0}));
    BuildPlayerTools(hud, bottom, hud.GetGameObject());
}

// Must run after both bars exist: they are found by object name and used at once, so renaming a
// bar means changing its name here too.
void BuildTweens(VMPVEG& hud, GameObject& root) {
    auto* holder = eui::CreateRect(root, "GO_Tweenor", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject& tweens = holder->GetGameObject();
    GameObject& top = *root.FindChild("GO_TopBar");
    GameObject& bottom = *root.FindChild("GO_BottomBar");
    // The first entry is the resting one: nothing moves until the HUD is shown.
    eui::CreateRect(tweens, "ani_PVE_G_idle", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The animation's object is named from a VMPVEG constant, so the view model and this builder
    // agree on what to play.
    GameObject& in =
        eui::CreateRect(tweens, VMPVEG::kTweenIn, {{0.5f, 0.5f}, {0, 0}, {0, 0}})->GetGameObject();
    AddSlide(in, top, kTopHome, engine::Ease::OutBack, 0);
    // Starts 0.08 s after the top bar, so the entrance ends at 0.53 s; on the way out both bars
    // leave together.
    AddSlide(in, bottom, kBottomHome, engine::Ease::OutBack, 0.08f);
    GameObject& out =
        eui::CreateRect(tweens, VMPVEG::kTweenOut, {{0.5f, 0.5f}, {0, 0}, {0, 0}})->GetGameObject();
    AddSlide(out, top, kTopAway, engine::Ease::InBack, 0);
    AddSlide(out, bottom, kBottomAway, engine::Ease::InBack, 0);
    auto* tweenor = tweens.AddComponent<table::Tweenor>();
    // Comes after all three animations have been added as children, since it gathers those
    // present, and before Initialize, which then has them to work with.
    tweenor->CollectChildren();
    tweenor->Initialize();
    hud.tweenor = tweenor;
}

}  // namespace

VMPVEG* BuildPVEGPanel(GameObject& parent) {
    auto* rect = eui::CreateRect(parent, "Panel_PVE_G", {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    // Makes the panel fill its parent, so the bars' anchors refer to the real edges and not to the
    // 720 by 1280 given above.
    rect->Stretch();
    GameObject& root = rect->GetGameObject();
    auto* hud = root.AddComponent<VMPVEG>();
    BuildTopBar(*hud, root);
    BuildBottomBar(*hud, root);
    BuildTweens(*hud, root);
    // The pops open over everything else of the HUD.
    ui::RegisterObject(*hud, BuildSettingsPop(root)->GetGameObject());
    ui::RegisterObject(*hud, BuildSuccessPop(root)->GetGameObject());
    ui::RegisterObject(*hud, BuildFailedPop(root)->GetGameObject());
    ui::RegisterObject(*hud, BuildBuyChipPop(root)->GetGameObject());
    // Done last, over the finished tree. The pops were hidden by their own builders, so activating
    // the root later does not open them.
    root.SetActive(false);
    return hud;
}

}  // namespace banked::levels
