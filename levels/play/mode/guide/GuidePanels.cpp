#include "levels/play/mode/guide/GuidePanels.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "levels/play/mode/guide/VMPVEGGuideAimAndHitPop.h"
#include "levels/play/mode/guide/VMPVEGGuideResetClickPop.h"
#include "levels/play/mode/guide/VMPVEGGuideResetTipsPop.h"
#include "platform/localization/LocalizedExtension.h"
#include "ui/pops/PopFrame.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::levels {

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// The hand's fingertip is 30 % across the top of its picture: that point sits on the target.
constexpr engine::Vec2 kFingerSize{72, 96};
constexpr engine::Vec2 kFingertip{0.3f, 1.0f};
constexpr Color kTipsInk{255, 255, 255, 255};

// A full-screen layer that lets every touch through to what lies under it.
engine::RectTransform* PassThroughLayer(GameObject& parent, const std::string& name) {
    engine::RectTransform* layer = eui::CreateRect(parent, name, {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    layer->Stretch();
    return layer;
}

engine::RectTransform* Finger(GameObject& parent, const std::string& name,
                              const char* sprite = "guide_finger", engine::Vec2 tip = kFingertip) {
    engine::Image* finger = eui::CreateImage(parent, name, sprite, {{0.5f, 0.5f}, {0, 0}, kFingerSize, tip});
    finger->raycastTarget = false;
    return finger->GetGameObject().GetComponent<engine::RectTransform>();
}

struct TipsLine {
    engine::RectTransform* band = nullptr;
    engine::Text* text = nullptr;
};

// A line of advice on a dark band, so it reads over the cloth.
TipsLine TipsLabel(GameObject& parent, const std::string& name, engine::Vec2 at, float width = 640,
                   int size = 25) {
    engine::Image* band =
        eui::CreateImage(parent, name + "_Band", "", {{0.5f, 0.5f}, at, {width, 64}}, Color{8, 18, 30, 190});
    band->raycastTarget = false;
    engine::Text* text = eui::CreateText(band->GetGameObject(), name, "",
                                         {{0.5f, 0.5f}, {0, 0}, {width - 20, 56}}, size, kTipsInk, true);
    text->raycastTarget = false;
    text->outlineWidth = 2;
    text->outlineColor = Color{0, 0, 0, 160};
    return {band->GetGameObject().GetComponent<engine::RectTransform>(), text};
}

// The tap: the hand presses down (shrinks a little and dips) and lifts, twice a second or so.
// The slide: the hand stays pressed while its tween carries it along the arc.
void AddFingerAnimations(engine::Animator& animator) {
    auto click = std::make_shared<engine::AnimationClip>();
    click->name = "ani_aimGuide_click";
    click->length = 0.8f;
    click->loop = true;
    engine::AnimationCurve press;
    press.AddKey(0, 1.0f);
    press.AddKey(0.25f, 0.82f);
    press.AddKey(0.45f, 1.0f);
    press.AddKey(0.8f, 1.0f);
    click->AddTrack("", engine::AnimProperty::LocalScale, press);
    animator.AddState("ani_aimGuide_click", click);
    auto slide = std::make_shared<engine::AnimationClip>();
    slide->name = "ani_aimGuide_slide";
    slide->length = 1.0f;
    slide->loop = true;
    slide->AddTrack("", engine::AnimProperty::LocalScale, engine::AnimationCurve::Constant(0.88f));
    animator.AddState("ani_aimGuide_slide", slide);
    animator.SetDefaultState("ani_aimGuide_click");
}

}  // namespace

VMPVEGGuideAimAndHitPop* BuildGuideAimAndHitPop(GameObject& parent, engine::RectTransform* powerBarArea) {
    engine::RectTransform* root = PassThroughLayer(parent, "Panel_GuideAimAndHitPop");
    GameObject& rootObject = root->GetGameObject();
    auto* pop = rootObject.AddComponent<VMPVEGGuideAimAndHitPop>();
    pop->aimFingerContent = PassThroughLayer(rootObject, "AimFingerContent");
    pop->aimFinger = Finger(pop->aimFingerContent->GetGameObject(), "Image_AimFinger");
    pop->animatorAimFinger = pop->aimFinger->GetGameObject().AddComponent<engine::Animator>();
    AddFingerAnimations(*pop->animatorAimFinger);
    pop->hitContent = PassThroughLayer(rootObject, "HitContent");
    // The mirrored hand lies over the bar rather than off the screen's right edge.
    pop->hitFinger =
        Finger(pop->hitContent->GetGameObject(), "Image_HitFinger", "guide_finger_left", {0.7f, 1.0f});
    pop->barArea = powerBarArea;
    // Between the two side columns, so it covers neither the power bar nor the spin button
    // on whichever side the player keeps them.
    TipsLine tips = TipsLabel(rootObject, "TMP_GuideTips", {0, 392}, 552, 23);
    pop->tipsLabel = tips.text;
    pop->tipsBand = tips.band;
    pop->aimFingerContent->GetGameObject().SetActive(false);
    pop->hitContent->GetGameObject().SetActive(false);
    tips.text->GetGameObject().SetActive(false);
    rootObject.SetActive(false);
    return pop;
}

VMPVEGGuideResetTipsPop* BuildGuideResetTipsPop(GameObject& parent) {
    ui::PopFrame frame =
        ui::BuildPopFrame(parent, "Panel_GuideResetTipsPop", {560, 440}, "{Guide/ResetTitle}", false);
    auto* pop = frame.root->AddComponent<VMPVEGGuideResetTipsPop>();
    engine::Text* text = ui::BuildPopText(*frame.card, "TMP_ResetText", "{Guide/ResetText}",
                                          {{0.5f, 0.5f}, {0, 20}, {470, 170}}, 28, ui::kPopInk);
    text->wrap = true;
    engine::Button* ok = ui::BuildPopButton(*frame.card, "Button_OK", "{Common/OK}",
                                            {{0.5f, 0}, {0, 78}, {240, 90}}, "button_green");
    ui::RegisterButton(*pop, ok);
    frame.root->SetActive(false);
    return pop;
}

VMPVEGGuideResetClickPop* BuildGuideResetClickPop(GameObject& parent, engine::RectTransform* resetButton) {
    engine::RectTransform* root = PassThroughLayer(parent, "Panel_GuideResetClickPop");
    GameObject& rootObject = root->GetGameObject();
    // A light veil that catches no touch: the button under the finger stays reachable.
    engine::Image* veil = eui::CreateImage(rootObject, "Image_Veil", "", {{0.5f, 0.5f}, {0, 0}, {720, 1280}},
                                           Color{6, 12, 22, 90});
    veil->GetGameObject().GetComponent<engine::RectTransform>()->Stretch();
    veil->raycastTarget = false;
    auto* pop = rootObject.AddComponent<VMPVEGGuideResetClickPop>();
    pop->pointAt = resetButton;
    // Upside down: the button sits at the screen's foot, so the hand points down at it.
    pop->finger = Finger(rootObject, "Image_ResetFinger", "guide_finger_down", {0.3f, 0.0f});
    TipsLine tips = TipsLabel(rootObject, "TMP_ResetClick", {0, 0});
    localization::SetTextWithLocalization(tips.text, std::string("{Guide/ResetClick}"));
    pop->label = tips.band;
    rootObject.SetActive(false);
    return pop;
}

void AddGuidePops(ui::VMBehaviour& hud, engine::RectTransform* powerBarArea,
                  engine::RectTransform* resetButton) {
    GameObject& parent = hud.GetGameObject();
    ui::RegisterObject(hud, BuildGuideAimAndHitPop(parent, powerBarArea)->GetGameObject());
    ui::RegisterObject(hud, BuildGuideResetTipsPop(parent)->GetGameObject());
    ui::RegisterObject(hud, BuildGuideResetClickPop(parent, resetButton)->GetGameObject());
}

}  // namespace banked::levels
