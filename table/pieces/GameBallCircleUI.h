#pragma once
// A target circle of the level's opening picture: its rings, sized as on the table, thrown
// from the slot onto the circle's centre a moment after the balls.
#include <vector>

#include "table/markers/GameBallCircle.h"
#include "table/pieces/SceneObjectUI.h"

namespace banked::table {

class GameBallCircleUI : public SceneObjectUI {
  public:
    BallCircleMark ballCircleInfo;
    bool isBound = false;
    // The ring sprites, inner to outer ("SpriteCircle_1" .. "SpriteCircle_4" under the visual).
    std::vector<engine::SpriteRenderer*> rings;

    static constexpr float kJumpPower = 3.0f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kExtraWait = 0.33f;  // circles follow the balls

    void Initialize() override { SceneObjectUI::Initialize(); }
    void Binding(const BallCircleMark& info);
    template <class Info>
    void Binding(const Info& info) {
        BallCircleMark mark{info.ballIdx, info.posx, info.posy, {}};
        for (const auto& d : info.details) mark.details.push_back({d.number, d.scale});
        Binding(mark);
    }
    void Unbinding() {}
    void JumpToTable(std::function<void()> onFinish, float delay) override;
};

}  // namespace banked::table
