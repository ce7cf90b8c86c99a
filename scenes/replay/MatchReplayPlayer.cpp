/*
 * Plays a recorded match shot by shot on the live table. Load checks the record, racks the balls
 * and subscribes to the pool core's state changes; after that a phase decides what happens.
 * Racking leads to a pause, Update ends the pause by striking the next shot, and the core's return
 * to its Wait state ends the roll, shows the referee's decision and begins the next pause. After
 * the last shot the phase is Done and nothing more is struck.
 */
#include "scenes/replay/MatchReplayPlayer.h"

#include "app/pvp/PlayerNames.h"
#include "app/pvp/VMPVP.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "match/record/MatchRecordFiles.h"
#include "match/rules/DecisionText.h"
#include "platform/localization/LocalizedExtension.h"
#include "table/GamePool.h"

namespace banked::scenes {

using core::PoolCore;
using game::VMPVP;

namespace {

constexpr const char* kTag = "MatchReplay";

// Joins the localized lines of a decision with single spaces. A line that concerns no player gets
// an empty name.
std::string Words(const match::RefereeDecision& decision, const std::vector<std::string>& players) {
    std::string words;
    for (const match::DecisionLine& line : match::DecisionText(decision)) {
        if (!words.empty()) words += ' ';
        words +=
            VMPVP::Localized("{" + line.key + "}",
                             line.player == match::kNoPlayer ? "" : game::NameTermOf(players, line.player));
    }
    return words;
}

}  // namespace

void MatchReplayPlayer::Say(engine::Text* label, const std::string& text) {
    if (label) localization::SetTextWithLocalization(label, text);
}

// The old record and phase are cleared first, so a failed load leaves the player Empty, where
// Update strikes nothing and FixedUpdate does not step the pool.
bool MatchReplayPlayer::Load(const std::string& path) {
    record_.reset();
    phase_ = Phase::Empty;
    next_ = 0;
    if (path.empty()) {
        // Opened without a record (as the scene list does): said on the table, nothing is wrong.
        LogWarning(kTag, "no record to play: give one with --match FILE");
        Say(decision, VMPVP::Localized("{PVP/Replay/NoRecord}"));
        return false;
    }
    record_ = match::LoadRecord(path);
    auto layout = record_ ? match::LayoutOf(*record_) : nullptr;
    // The order matters: the pool is initialized only once a layout exists and has exactly
    // kBallCount balls.
    if (!layout || layout->ballInfos.size() != static_cast<std::size_t>(match::kBallCount) || !gamePool ||
        !gamePool->Initialize(layout)) {
        LogError(kTag, "'" + path + "' holds no frame record to play");
        record_.reset();
        Say(decision, VMPVP::Localized("{PVP/Replay/NoRecord}"));
        return false;
    }
    auto& core = PoolCore::current();
    core.coreSM->onEnterState.Add(this, &MatchReplayPlayer::OnCoreState);
    subscribed_ = true;
    gamePool->Waiting();
    phase_ = Phase::Racking;
    Say(caption, VMPVP::Localized("{PVP/Replay/Shot}", "0", std::to_string(record_->shots.size())));
    Say(players, VMPVP::Localized("{PVP/ReplayPlayers}", game::NameTermOf(record_->players, 0),
                                  game::NameTermOf(record_->players, 1)));
    core.SetBalls(
        core.poolInfo->ballInfos,
        [this, weak = std::weak_ptr<bool>(alive_)] {
            // The balls glide into place and this runs later, so the weak pointer is tested before
            // any member is touched: it has expired if the player is gone. The phase test drops a
            // call that comes after racking has ended.
            if (weak.expired() || phase_ != Phase::Racking) return;
            phase_ = Phase::Pausing;
            wait_ = kReplayPauseSeconds;
        },
        core::PoolUpdateType::Lerp);
    return true;
}

// Needs a loaded record and next_ below the number of shots; Update checks both before calling.
void MatchReplayPlayer::Strike() {
    const match::ShotRecord& shot = record_->shots[static_cast<std::size_t>(next_)];
    auto& core = PoolCore::current();
    // The table as the record had it before the shot, the cue ball where the hand put it.
    core.SetBalls(shot.ballInfos);
    if (shot.cuePlacement) {
        // Works on a copy of the ball's info and hands it back through SetBall. The ball is marked
        // alive because the recorded layout may have it out of play.
        auto cue = core.BallAt(match::kCueBall)->CloneInfo();
        cue->alive = 1;
        cue->posx = shot.cuePlacement->posx;
        cue->posy = shot.cuePlacement->posy;
        core.SetBall(cue);
    }
    core.SetAim(shot.hitInfo.aimx, shot.hitInfo.aimy);
    core.hitInfo = shot.hitInfo;
    // Counted before the strike, so the caption numbers shots from 1 and OnCoreState finds the
    // rolling shot at next_ - 1.
    ++next_;
    Say(caption,
        VMPVP::Localized("{PVP/Replay/Shot}", std::to_string(next_), std::to_string(record_->shots.size())));
    Say(decision, "");
    // Set before HitBall, so that the Wait state reached after the strike counts as the end of
    // this shot, while one entered during the placing of the balls above is ignored.
    phase_ = Phase::Rolling;
    core.PreviewHitBall();
    core.HitBall();
}

void MatchReplayPlayer::OnCoreState(core::PoolCoreStateId id) {
    if (id != core::PoolCoreStateId::Wait || phase_ != Phase::Rolling || !record_) return;
    const match::ShotRecord& shot = record_->shots[static_cast<std::size_t>(next_ - 1)];
    Say(decision, Words(shot.decision, record_->players));
    // With two shots, next_ is 2 when the second comes to rest, so the replay ends here without
    // another pause.
    if (next_ >= static_cast<int>(record_->shots.size())) {
        phase_ = Phase::Done;
        return;
    }
    phase_ = Phase::Pausing;
    wait_ = kReplayPauseSeconds;
}

void MatchReplayPlayer::Update(float dt) {
    if (gamePool) gamePool->UpdateSelf(dt);
    if (phase_ != Phase::Pausing || !record_) return;
    wait_ -= dt;
    if (wait_ > 0) return;
    // Reached with a record that has no shots: racking still leads to a pause, and this ends the
    // replay before Strike would index an empty list.
    if (next_ >= static_cast<int>(record_->shots.size())) {
        phase_ = Phase::Done;
        return;
    }
    Strike();
}

void MatchReplayPlayer::FixedUpdate(float dt) {
    if (gamePool && phase_ != Phase::Empty) gamePool->FixedUpdateSelf(dt);
}

void MatchReplayPlayer::OnDestroy() {
    // The handler is removed while the core still exists, and only then is the core destroyed.
    // Both steps depend on subscribed_, so a player that never loaded a record leaves the shared
    // core alone.
    if (subscribed_ && PoolCore::HasCurrent() && PoolCore::current().coreSM)
        PoolCore::current().coreSM->onEnterState.Remove(this, &MatchReplayPlayer::OnCoreState);
    // The worlds go with the table that used them, while the physics library is surely loaded.
    if (subscribed_) PoolCore::DestoryCore();
}

}  // namespace banked::scenes
