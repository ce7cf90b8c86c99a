#pragma once
// ReplayPlayer: plays the last shot struck on its table again, from its record, in a world of
// its own. It keeps the record of every strike the pool core makes, whoever struck it (the
// player, the bot, a player online), and shows the shot on the table's ball views, at normal or
// quarter speed, with fading streaks behind the balls. It never touches the game's state: the
// core's layout, the shot being prepared, the rules and the records are left alone, and when
// the replay ends (or is stopped) the views show the table exactly as the core holds it.
//
// A shot struck on the table while a replay shows (its cue stroke begun) ends the replay at
// once: the live table always wins. The shot controls are put away during a replay and come back as they
// were.
#include <functional>
#include <optional>

#include "core/model/HitInfo.h"
#include "core/model/PoolInfo.h"
#include "engine/scene/Component.h"
#include "table/replay/ReplayTrails.h"
#include "table/replay/ShotRecord.h"

namespace banked::table {

class GamePool;

class ReplayPlayer : public engine::Component {
  public:
    static constexpr float kQuarterSpeed = 0.25f;

    GamePool* gamePool = nullptr;
    // Called when a replay ends, played out or stopped.
    std::function<void()> onFinished;

    void Update(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts listening to the process's pool core (again, after it was made anew).
    void Attach();
    // A shot is recorded for the table on show, the table is at rest and no replay runs.
    bool CanReplay() const;
    bool IsPlaying() const { return track_.has_value(); }
    // Plays the recorded shot; false (nothing changes) when CanReplay() is false or the shot
    // cannot be played again.
    bool Play();
    // Ends a running replay; the views go back to the table as it stands, and the shot controls
    // the replay put away come back unless `restoreControls` is false (an owner that changes
    // the controls itself, or leaves the table, stops the replay first that way).
    void Stop(bool restoreControls = true);
    // Drops the record (the table was set anew: a rack, a round taken back, the screen left),
    // ending a running replay without bringing the controls back: the table's owner sets them.
    void Forget();

    void SetQuarterSpeed(bool quarter);
    bool QuarterSpeed() const { return quarter_; }
    float Speed() const { return quarter_ ? kQuarterSpeed : 1.0f; }

    const std::optional<ShotRecord>& Record() const { return record_; }
    // The running replay's track (its last frame is the table the shot left) and frame shown.
    const std::optional<ReplayTrack>& Track() const { return track_; }
    float FrameShown() const { return clock_; }
    const ReplayTrails& Trails() const { return trails_; }

  private:
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void OnEvent_StartWork(const std::shared_ptr<core::PoolInfo>& poolInfo);
    // A stroke of the cue has begun on the sight (the strike follows when it ends).
    bool StrikeBegun() const;
    void ShowFrame(float frame);
    // Puts every ball view and shadow where the core's record of that ball says.
    void ShowTable();
    void PutControlsAway();
    void BringControlsBack();
    void Finish(bool restoreControls);

    std::optional<ShotRecord> record_;
    std::optional<ReplayTrack> track_;
    float clock_ = 0;  // frames of the track shown so far (ticks of 1/60 s of table time)
    bool quarter_ = false;
    ReplayTrails trails_;
    // The shot controls showing when the replay began, in the order the player puts them away.
    std::vector<engine::Handle<engine::GameObject>> hidden_;
};

}  // namespace banked::table
