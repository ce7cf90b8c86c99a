#pragma once
// The replay's buttons, in the column under the power bar: "Button_Replay" plays the last shot
// again (and stops a replay that runs), "Button_ReplaySpeed" switches between normal and
// quarter speed. They show while the screen offers replays and there is a shot to play again
// (or one playing); the screen decides when it offers them (`offered`).
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/scene/Component.h"
#include "table/replay/ReplayPlayer.h"

namespace banked::table {

class GamePool;

class ReplayControls : public engine::Component {
  public:
    static constexpr const char* kReplayButton = "Button_Replay";
    static constexpr const char* kSpeedButton = "Button_ReplaySpeed";

    ReplayPlayer* player = nullptr;
    engine::Button* replayButton = nullptr;
    engine::Button* speedButton = nullptr;
    engine::Text* replayLabel = nullptr;
    engine::Text* speedLabel = nullptr;
    bool offered = false;

    void Update(float dt) override;

    void OnButton_Replay();
    void OnButton_Speed();

  private:
    void Refresh();
    int shownState_ = -1;  // what the labels last said: 0 idle, 1 playing; with the speed
};

// The table's replay: the player on the table view's object and its buttons on `canvas`
// (where the power bar is), against the same side. Returns the player.
ReplayPlayer* AddReplay(GamePool& pool, engine::GameObject& canvas);
// The replay parts of a table view, or nullptr when it has none.
ReplayPlayer* ReplayOf(GamePool& pool);
ReplayControls* ReplayControlsOf(GamePool& pool);

}  // namespace banked::table
