#pragma once
// The replay of a level's recorded rounds, as the replay states of both level editors play
// it. Begin builds the table afresh, shows round 0 of the total and lets the level's starting
// balls glide in; each time the core then waits, the next round's recorded shot plays itself
// through the table's tools (PlayRecordedShot), and past the last round the replay goes back
// to editing by itself. Next and previous cancel the running shot, put the balls back as that
// round began (gliding) and play its shot; close cancels and goes back to editing.
//
// The editor's part (a derived replay state) says how many rounds there are and what each
// recorded; Begin takes the panel's button keys, the way the editor closes its panels,
// whether the tools can strike during the replay, and how to change back to editing.
#include <functional>
#include <optional>

#include "core/model/PoolInfo.h"
#include "core/model/HitInfo.h"
#include "core/pool/PoolCoreStateId.h"
#include "editors/common/EditorLinks.h"
#include "editors/common/PanelClosing.h"
#include "editors/common/ShotTools.h"
#include "editors/common/VMRoundReplay.h"
#include "engine/tween/Tween.h"

namespace banked::table {
class GamePool;
}

namespace banked::editors {

struct ReplaySetup {
    // The panel's buttons.
    const char* closeKey = "";
    const char* previousKey = "";
    const char* nextKey = "";
    PanelClosing closing = PanelClosing::HideThenClear;
    // The power bar and the strike play a shot during the replay too, as in the edit state.
    bool toolsStrike = false;
};

// What the replay plays of a round: its recorded shot and the balls it began with.
struct ReplayRound {
    core::HitInfo shot;
    core::BallInfoList startBalls;
};

class RoundReplay : public EditorLinks, public ShotTools {
  public:
    // The round being replayed, counted from 1; 0 before the first.
    int roundCount = 0;
    // The running automatic shot, or none.
    engine::TweenPtr autoSequence;

    void OnCoreEnter(core::PoolCoreStateId id) override;
    // Plays round `roundCount`'s recorded shot through the tools, or runs `onEnd` past the last.
    void AutoShot(std::function<void()> onEnd);
    // The running shot killed (its remaining steps are not run) and forgotten; the table waits.
    void Cancel();
    void ReleaseListeners() override;

  protected:
    // The replay's start, on the table view `pool` with `panel` (none is fine), from the
    // level's starting balls; `toEdit` changes the editor's machine back to editing.
    void Begin(const ReplaySetup& setup, table::GamePool* pool, VMRoundReplay* panel,
               const core::BallInfoList& startBalls, std::function<void()> toEdit);
    // The replay's end: the panel put away, the links cut, the balls stopped, the table cleared.
    void End();
    void Close();
    void Next();
    void Previous();

    virtual int RecordedRounds() const = 0;
    // Round `round` (counted from 1); nothing when there is no such record.
    virtual std::optional<ReplayRound> RoundAt(int round) const = 0;
    // Just before round `round`'s shot plays.
    virtual void BeforeShot(int /*round*/) {}

    // True from Begin until the links are cut: a glide that lands later finds the replay gone.
    bool active_ = false;

  private:
    void GoToRound(int round);
    void ShowRound();

    ReplaySetup setup_;
    std::function<void()> toEdit_;
    table::GamePool* pool_ = nullptr;
    VMRoundReplay* panel_ = nullptr;
};

}  // namespace banked::editors
