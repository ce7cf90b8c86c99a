/*
 * Puts the main screen together in code and hands back its view model. One panel carries VMMain,
 * and the helpers hang their parts below it, registering buttons and objects on VMMain under
 * string keys and binding labels to view-model fields by name. The player's badge and the level
 * card have view models of their own, which are in turn registered on VMMain. VMMain has to be on
 * the panel before a helper runs, and the panel is switched off last, so the whole screen is wired
 * up while nobody sees it.
 */
#include "app/menu/MainMenuBuilder.h"

#include "app/menu/DollyCart.h"
#include "app/menu/MenuAuthoring.h"
#include "app/menu/VMMain.h"
#include "app/menu/VMMainPVEPlay.h"
#include "app/menu/VMPlayerInfoL.h"
#include "engine/anim/Animator.h"
#include "engine/ui/TweenAnimation.h"
#include "levels/model/PVEEnums.h"
#include "table/helpers/Tweenor.h"
#include "ui/binding/BindingActive.h"

namespace banked::game {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
namespace eui = engine::ui;
using namespace authoring;

namespace {

const Color kBar{10, 16, 26, 200};
const Color kGold{255, 214, 90, 255};

// The screen fades and slides in, and fades out and then leaves.
table::Tweenor* AddScreenTweens(engine::Scene& scene, GameObject& panel) {
    panel.AddComponent<engine::CanvasGroup>();
    auto* tweenor = panel.AddComponent<table::Tweenor>();
    GameObject* in = scene.CreateGameObject("ani_ui_in", &panel);
    auto* fadeIn = in->AddComponent<engine::TweenAnimation>();
    fadeIn->type = engine::TweenAnimation::Type::Fade;
    fadeIn->target = engine::Handle<GameObject>(&panel);
    fadeIn->endFloat = 1.0f;
    fadeIn->duration = 0.35f;
    GameObject* out = scene.CreateGameObject("ani_ui_out", &panel);
    auto* fadeOut = out->AddComponent<engine::TweenAnimation>();
    fadeOut->type = engine::TweenAnimation::Type::Fade;
    fadeOut->target = engine::Handle<GameObject>(&panel);
    fadeOut->endFloat = 0.0f;
    fadeOut->duration = 0.2f;
    // The callback keeps a handle instead of a reference to the panel, so a panel that is gone by
    // the end of the fade is found as null and skipped.
    engine::Handle<GameObject> screen(&panel);
    // VMMain::Hide returns right after starting "ani_ui_out" and does not hide the screen itself.
    // Without this callback the panel would stay active, fully transparent, after the fade.
    fadeOut->onComplete.Add([screen] {
        if (GameObject* o = screen.Get()) o->SetActive(false);
    });
    in->SetActive(false);
    out->SetActive(false);
    // Listed now: the screen is built hidden, so the tweenor wakes only when it first shows.
    tweenor->tweenAnimationSources = {{"ani_ui_in", engine::Handle<GameObject>(in)},
                                      {"ani_ui_out", engine::Handle<GameObject>(out)}};
    return tweenor;
}

void BuildTopBar(VMMain& main, GameObject& panel) {
    eui::CreateImage(panel, "Image_TopBar", "", {{0.5f, 1}, {0, 0}, {720, 128}, {0.5f, 1}}, kBar)
        ->raycastTarget = false;

    // The player's badge.
    GameObject& user =
        eui::CreateRect(panel, "GO_UserInfo_L", {{0, 1}, {24, -64}, {300, 96}, {0, 0.5f}})->GetGameObject();
    // The badge has its own view model, so the avatar button and both labels are bound to `info`
    // and their fields are looked up there, not on VMMain. Registering the badge on VMMain
    // afterwards links the two.
    auto* info = user.AddComponent<VMPlayerInfoL>();
    Button(*info, user, "Button_Avatar", "", {{0, 0.5f}, {44, 0}, {84, 84}}, "ball_8");
    Label(info, user, "Text_Nickname", "{0}", "nickname", {{0, 0.5f}, {100, 14}, {200, 40}, {0, 0.5f}}, 28,
          kLight, true, TextAnchor::MiddleLeft);
    Label(info, user, "Text_Welcome", "{0}", "welcomeTerm", {{0, 0.5f}, {100, -22}, {200, 30}, {0, 0.5f}}, 20,
          Color{170, 185, 205, 255}, false, TextAnchor::MiddleLeft);
    Register(main, user);

    // Lives, with the wait for the next one below.
    GameObject& lives = eui::CreateImage(panel, "Image_LifeBg", "field_background",
                                         {{1, 1}, {-330, -50}, {130, 56}}, Color{30, 40, 58, 230})
                            ->GetGameObject();
    eui::CreateImage(lives, "Image_LifeIcon", "icon_heart", {{0, 0.5f}, {30, 0}, {46, 46}})->raycastTarget =
        false;
    Label(&main, lives, "Text_Life", "{0}", "life", {{0, 0.5f}, {60, 2}, {60, 44}, {0, 0.5f}}, 30,
          Color::White(), true, TextAnchor::MiddleLeft);
    // This label has two bindings on VMMain: its text comes from lifeCDTime, which the countdown
    // started in SetPlayerInfo rewrites and marks dirty, and its visibility comes from
    // isShowLifeCD.
    engine::Text* wait = Label(&main, panel, "Text_LifeCD", "{0}", "lifeCDTime",
                               {{1, 1}, {-330, -98}, {130, 28}}, 22, kGold, true);
    BindTo<ui::BindingActive>(main, wait->GetGameObject(), "isShowLifeCD");

    // Chips: the counter opens the free-chip pop.
    engine::Image* chips = eui::CreateImage(panel, "Image_ChipBg", "field_background",
                                            {{1, 1}, {-130, -50}, {220, 56}}, Color{30, 40, 58, 230});
    GameObject& chipBg = chips->GetGameObject();
    auto* chipButton = chipBg.AddComponent<engine::Button>();
    chipButton->targetGraphic = chips;
    // The counter is an existing image made clickable, so the Button helper, which creates a
    // labelled button, does not fit and the source is added by hand. Its key repeats the image's
    // name, as Button does for its own keys.
    main.buttonSources.push_back(
        ui::ButtonSource{"Image_ChipBg", engine::Handle<engine::Button>(chipButton), true, "", true});
    // The icon sits in "GO_Chip", which bumps as each flying chip lands on the icon.
    GameObject& chipGroup =
        eui::CreateRect(chipBg, "GO_Chip", {{0, 0.5f}, {30, 0}, {46, 46}})->GetGameObject();
    engine::Image* chipIcon =
        eui::CreateImage(chipGroup, "Image_ChipIcon", "icon_chip", {{0.5f, 0.5f}, {0, 0}, {46, 46}});
    // The icon lies on top of the counter; with its raycast off, a click on it reaches the
    // counter's button.
    chipIcon->raycastTarget = false;
    Register(main, chipIcon->GetGameObject());
    Register(main, chipGroup);
    Label(&main, chipBg, "Text_Chip", "{0:N0}", "chip", {{0, 0.5f}, {60, 2}, {120, 44}, {0, 0.5f}}, 28,
          Color::White(), true, TextAnchor::MiddleLeft);
    Label(nullptr, chipBg, "Text_Add", "+", "", {{1, 0.5f}, {-22, 2}, {32, 44}}, 36, kGold, true);

    // The animator scales the group and leaves the icon's own transform alone. The pulse swells
    // from 1.0 to 1.3 at 0.07 s and is back at 1.0 at 0.18 s, which is also the clip's length. It
    // starts and ends on the scale that idle holds, so going from one state to the other does not
    // jump.
    auto* bump = chipGroup.AddComponent<engine::Animator>();
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = "idle";
    idle->AddTrack("", engine::AnimProperty::LocalScale, engine::AnimationCurve::Constant(1.0f));
    auto pulse = std::make_shared<engine::AnimationClip>();
    pulse->name = "bump";
    pulse->length = 0.18f;
    pulse->AddTrack("", engine::AnimProperty::LocalScale,
                    engine::AnimationCurve({{0, 1.0f}, {0.07f, 1.3f}, {0.18f, 1.0f}}));
    bump->AddParameter("onPlay", engine::Animator::ParamType::Trigger);
    bump->AddState("idle", idle);
    bump->AddState("bump", pulse);
    bump->AddTransition("", "bump").When(engine::AnimCondition::If("onPlay"));
    bump->AddTransition("bump", "idle").ExitTime(1.0f);
}

// One badge per level type, in the type's colours.
void BuildLevelStyles(VMMainPVEPlay& play, GameObject& card) {
    struct Style {
        levels::PVELevelType type;
        const char* term;
        const char* sprite;
    };
    static constexpr Style kStyles[] = {
        {levels::PVELevelType::PerfectHit, "{Menu/LevelType/PerfectHit}", "button_orange"},
        {levels::PVELevelType::MasterRoad, "{Menu/LevelType/MasterRoad}", "button_blue"},
        {levels::PVELevelType::NormalHit, "{Menu/LevelType/NormalHit}", "button_green"},
        {levels::PVELevelType::NormalHitSeal, "{Menu/LevelType/NormalHitSeal}", "button_grey"},
    };
    // Slots are written by the enum's numeric value, not appended, so the vector needs its full
    // size first. Four styles cannot fill five slots, so at least one handle stays unset and has
    // to be checked before use.
    play.goLevelStyles.resize(5);
    for (const Style& style : kStyles) {
        const int index = static_cast<int>(style.type);
        engine::Image* badge = eui::CreateImage(card, "GO_LevelStyle_" + std::to_string(index), style.sprite,
                                                {{1, 1}, {-120, -44}, {200, 52}});
        badge->raycastTarget = false;
        Label(nullptr, badge->GetGameObject(), "Text_Style", style.term, "",
              {{0.5f, 0.5f}, {0, 3}, {184, 40}}, 22, Color::White(), true);
        // The badges share one position in the card's corner, so they start hidden and are meant
        // to show one at a time, through the handles kept in goLevelStyles.
        badge->GetGameObject().SetActive(false);
        play.goLevelStyles[static_cast<size_t>(index)] = engine::Handle<GameObject>(&badge->GetGameObject());
    }
}

void BuildPlayCard(VMMain& main, GameObject& panel) {
    engine::Image* cardImage = eui::CreateImage(panel, "GO_Play", "panel", {{0.5f, 0}, {0, 250}, {600, 250}});
    GameObject& card = cardImage->GetGameObject();
    // The card's texts and level styles belong to this view model, while the Play button is
    // registered on VMMain.
    auto* play = card.AddComponent<VMMainPVEPlay>();
    // Each difficulty name is wrapped into a term in braces, so a name X becomes
    // "{Menu/Difficulty/X}" and is translated when shown. The order of DifficultyNames is kept, so
    // an index into one list fits the other.
    for (const std::string& name : levels::DifficultyNames())
        play->defficultyStrings.push_back("{Menu/Difficulty/" + name + "}");
    Label(play, card, "Text_Level", "{Menu/Level}", "currentLevelNumber",
          {{0, 1}, {36, -46}, {320, 56}, {0, 0.5f}}, 42, kInk, true, TextAnchor::MiddleLeft);
    Label(play, card, "Text_Difficulty", "{0}", "defficultyString", {{0, 1}, {36, -98}, {320, 36}, {0, 0.5f}},
          26, Color{196, 96, 40, 255}, true, TextAnchor::MiddleLeft);
    BuildLevelStyles(*play, card);
    // Play belongs to the main screen's controls, though it sits on the card.
    Button(main, card, "Button_Play", "{Menu/Play}", {{0.5f, 0}, {0, 70}, {380, 104}}, "button_green");
    Register(main, card);
    // Two-player eight-ball, above the level's card.
    Button(main, panel, "Button_TwoPlayers", "{Menu/TwoPlayers}", {{0.5f, 0}, {0, 440}, {380, 84}},
           "button_blue");
}

void BuildBottomRow(VMMain& main, GameObject& panel) {
    eui::CreateImage(panel, "Image_BottomBar", "", {{0.5f, 0}, {0, 0}, {720, 110}, {0.5f, 0}}, kBar)
        ->raycastTarget = false;
    struct Entry {
        const char* key;
        const char* term;
        const char* sprite;
    };
    static constexpr Entry kButtons[] = {
        {"Button_Shop", "{Menu/Shop}", "button_orange"},
        {"Button_Gift", "{Menu/Gift}", "button_blue"},
        {"Button_Rank", "{Menu/Rank}", "button_blue"},
        {"Button_Settings", "{Menu/Settings}", "button_grey"},
    };
    // The x values are button centres: -270, -90, 90 and 270. With a width of 164 and a step of
    // 180 there are 16 units between neighbours, and the row spans -352 to 352 inside the 720-wide
    // bar. Another entry would need a smaller step and a new start.
    float x = -270;
    for (const Entry& e : kButtons) {
        Button(main, panel, e.key, e.term, {{0.5f, 0}, {x, 55}, {164, 76}}, e.sprite);
        x += 180;
    }
}

}  // namespace

// The returned view model is owned by the panel it sits on. The caller gets a hidden screen with
// no player record bound yet.
VMMain* BuildMainMenu(engine::Scene& scene, GameObject& canvas, engine::VirtualCamera* menuCamera) {
    GameObject& panel =
        eui::CreateRect(canvas, "Panel_MainUI", {{0.5f, 0.5f}, {0, 0}, {720, 1280}})->GetGameObject();
    auto* main = panel.AddComponent<VMMain>();
    main->tweenor = engine::Handle<table::Tweenor>(AddScreenTweens(scene, panel));
    // The camera is optional. Without it virtualCamera and dollyCart stay unset, and VMMain tests
    // both handles before each use.
    if (menuCamera) {
        main->virtualCamera = engine::Handle<engine::VirtualCamera>(menuCamera);
        // The cart sits on the camera's own object. VMMain sets its speed to kDollySpeed in Show
        // and to zero in Hide, so the view moves while the menu is up.
        auto* cart = menuCamera->GetGameObject().AddComponent<DollyCart>();
        cart->camera = engine::Handle<engine::VirtualCamera>(menuCamera);
        main->dollyCart = engine::Handle<DollyCart>(cart);
    }
    BuildTopBar(*main, panel);
    BuildPlayCard(*main, panel);
    BuildBottomRow(*main, panel);
    BuildMenuPops(*main, panel);
    // A record may be bound while the panel is hidden: SetPlayerInfo then fills the fields but
    // starts no countdown, and Show binds the record again to start it.
    panel.SetActive(false);
    return main;
}

}  // namespace banked::game
