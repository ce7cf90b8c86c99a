#pragma once
// A sealed pocket of the level's opening picture: thrown from its slot to just above the
// pocket, then it settles onto it with a full turn.
#include "table/markers/GameBagClose.h"
#include "table/pieces/SceneObjectUI.h"

namespace banked::table {

class GameBagCloseUI : public SceneObjectUI {
  public:
    HoleCloseMark holeCloseInfo;
    bool isBound = false;

    static constexpr float kJumpPower = 3.0f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kHover = 0.1f;  // the jump lands this far above the pocket
    static constexpr float kSettleSeconds = 0.66f;

    void Initialize() override { SceneObjectUI::Initialize(); }
    void Binding(const HoleCloseMark& info) {
        holeCloseInfo = info;
        isBound = true;
    }
    template <class Info>
    void Binding(const Info& info) {
        Binding(HoleCloseMark{info.idx, info.posx, info.posy});
    }
    void Unbinding() {}
    void JumpToTable(std::function<void()> onFinish, float delay) override;
};

}  // namespace banked::table
