#pragma once
// The round-reset tutorial: after the first shot that leaves the level going without meeting
// any target, tips tell the player a round can be taken back, then a pop points at the
// take-back button until the next tap or drag. Shown once per player (the flag is saved when
// the tips appear).
#include "levels/play/mode/guide/IGuide.h"

namespace banked::levels {

class VMPVEGGuideResetTipsPop;
class VMPVEGGuideResetClickPop;

class Guide_RoundReset : public IGuide {
  public:
    GuideMgr* guideMgr = nullptr;
    VMPVEGGuideResetTipsPop* resetTipsPop = nullptr;
    VMPVEGGuideResetClickPop* resetClickPop = nullptr;
    bool isStartGuide = false;

    ~Guide_RoundReset() override;
    GuideType GetGuideType() const override { return GuideType::RoundReset; }
    void Initialize(GuideMgr* owner) override { guideMgr = owner; }
    bool Check() override;
    // The tutorial's pops outlive the mode's rounds; nothing to undo.
    void Clear() override {}

    void OnPopButton_ResetTipsOK();
    void OnPopButton_ResetClickClose();
    // Beside the mode's own take-back handler, only so the click pop's tap has a target.
    void OnButton_ResetLevel() {}

  private:
    void Unbind();
    bool tipsBound_ = false;
    bool resetBound_ = false;
};

}  // namespace banked::levels
