#pragma once
// The tutorial pops of the level HUD, built in the look of the level screens' pops. Each is
// built inactive under `parent` (the HUD's object) and registered in the HUD's registry under
// its name, where the tutorials look them up.
namespace banked::engine {
class GameObject;
class RectTransform;
}  // namespace banked::engine
namespace banked::ui {
class VMBehaviour;
}

namespace banked::levels {

class VMPVEGGuideAimAndHitPop;
class VMPVEGGuideResetTipsPop;
class VMPVEGGuideResetClickPop;

// "Panel_GuideAimAndHitPop": the tap, slide and pull fingers over the table; `powerBarArea`
// is the power bar's travel, which the pull finger follows.
VMPVEGGuideAimAndHitPop* BuildGuideAimAndHitPop(engine::GameObject& parent,
                                                engine::RectTransform* powerBarArea);
// "Panel_GuideResetTipsPop": the round-reset tips with their OK button.
VMPVEGGuideResetTipsPop* BuildGuideResetTipsPop(engine::GameObject& parent);
// "Panel_GuideResetClickPop": the finger on `resetButton`, letting every touch through.
VMPVEGGuideResetClickPop* BuildGuideResetClickPop(engine::GameObject& parent,
                                                  engine::RectTransform* resetButton);

// The three, registered in `hud`'s registry.
void AddGuidePops(ui::VMBehaviour& hud, engine::RectTransform* powerBarArea,
                  engine::RectTransform* resetButton);

}  // namespace banked::levels
