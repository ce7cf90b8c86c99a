/*
 * Keeps a record of the last strike and plays it back over the table's views while the core's own
 * table stays as it is. The core's hit event fills the record, Play turns it into a track of
 * frames, one per tick, and Update moves a clock along that track and shows the frame it points
 * at. Every regular end goes through Finish, which draws the live table again. A live shot has
 * priority: both the start of a stroke and the core starting work end a running replay.
 */
#include "table/replay/ReplayPlayer.h"

#include <cmath>

#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "table/GamePool.h"
#include "table/controls/GameAimWheel.h"
#include "table/controls/GameBallCtr.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameSpinBtn.h"
#include "table/controls/GameSpinCtr.h"
#include "table/controls/GameTable.h"
#include "table/view/GameBall.h"
#include "table/view/GameBallShadow.h"

namespace banked::table {
namespace {
constexpr const char* kTag = "Replay";
constexpr float kTicksPerSecond = 60.0f;
using core::PoolCore;

// Between two ticks' positions, for the frames a slow replay shows between them.
int Between(int a, int b, float t) {
    // Halfway from 100 to 201 is 150.5, which rounds to 151. A double holds such int differences
    // exactly; a float would lose low bits past 24.
    return a + static_cast<int>(std::lround(static_cast<double>(b - a) * static_cast<double>(t)));
}
}  // namespace

void ReplayPlayer::Attach() {
    if (!PoolCore::HasCurrent()) return;
    PoolCore& core = PoolCore::current();
    // Update calls this each frame, so the Contains tests keep a handler from being added twice,
    // and a core that appears later is still picked up.
    if (!core.onHitBall.Contains(this, &ReplayPlayer::OnEvent_HitBall))
        core.onHitBall.Add(this, &ReplayPlayer::OnEvent_HitBall);
    if (!core.onUpdatePoolStartWork.Contains(this, &ReplayPlayer::OnEvent_StartWork))
        core.onUpdatePoolStartWork.Add(this, &ReplayPlayer::OnEvent_StartWork);
}

// Going away with the scene (or with the screen), nothing else may be touched: the views and
// streaks may be gone already. An owner that leaves the table stops the replay itself first.
void ReplayPlayer::OnDisable() {
    track_.reset();
    hidden_.clear();
    trails_.Forget();
}

void ReplayPlayer::OnDestroy() {
    OnDisable();
    if (!PoolCore::HasCurrent()) return;
    PoolCore& core = PoolCore::current();
    core.onHitBall.Remove(this, &ReplayPlayer::OnEvent_HitBall);
    core.onUpdatePoolStartWork.Remove(this, &ReplayPlayer::OnEvent_StartWork);
}

// Each strike replaces or clears the earlier record, so an older shot is never offered as the last
// one.
void ReplayPlayer::OnEvent_HitBall(const core::HitInfo& hitInfo) {
    PoolCore& core = PoolCore::current();
    // A strike into moving balls starts from no table a record could hold.
    if (!core.coreSM || core.coreSM->GetCurrentStateId() == core::PoolCoreStateId::Work || !core.poolInfo) {
        record_.reset();
        return;
    }
    record_ = RecordShot(core.poolInfo, hitInfo);
}

void ReplayPlayer::OnEvent_StartWork(const std::shared_ptr<core::PoolInfo>&) {
    // The live table plays a shot: its views are the core's again, and its owner sets the controls.
    if (IsPlaying()) Stop(false);
}

// The sight's flag covers the time between the start of the stroke and the core's own strike, when
// the core's state does not show a shot yet.
bool ReplayPlayer::StrikeBegun() const { return gamePool && gamePool->sighter && gamePool->sighter->isHit; }

bool ReplayPlayer::CanReplay() const {
    if (!record_ || IsPlaying() || !gamePool || !PoolCore::HasCurrent() || StrikeBegun()) return false;
    const PoolCore& core = PoolCore::current();
    if (!core.IsInitialized() || core.coreSM->GetCurrentStateId() == core::PoolCoreStateId::Work)
        return false;
    // The record does not keep its table alive. Once the core holds another PoolInfo, the
    // comparison fails and the old shot can't be replayed.
    return record_->liveTable.lock() == core.poolInfo;
}

bool ReplayPlayer::Play() {
    if (!CanReplay()) return false;
    track_ = PlayRecord(*record_);
    // Checked before any control is hidden, so a failed start leaves the screen untouched.
    if (!track_ || track_->FrameCount() == 0) {
        track_.reset();
        return false;
    }
    PutControlsAway();
    trails_.Start(gamePool->GetGameObject(), track_->Frame(0), Speed());
    clock_ = 0;
    ShowFrame(0);
    LogInfo(kTag, "playing the last shot again: " + std::to_string(track_->FrameCount() - 1) + " ticks at " +
                      (quarter_ ? "quarter" : "normal") + " speed");
    return true;
}

void ReplayPlayer::Stop(bool restoreControls) {
    if (IsPlaying()) Finish(restoreControls);
}

void ReplayPlayer::Forget() {
    Stop(false);
    record_.reset();
}

void ReplayPlayer::SetQuarterSpeed(bool quarter) {
    // May change during a replay: the clock counts frames, not seconds, so the picture goes on
    // from where it is.
    quarter_ = quarter;
    trails_.SetSpeed(Speed());
}

void ReplayPlayer::Update(float dt) {
    Attach();
    if (!IsPlaying()) return;
    if (StrikeBegun()) {
        // The cue plays the stroke on the sight before the core strikes: the live table wins,
        // and the sight must show for its stroke to end.
        if (engine::GameObject* sight = gamePool->sighter ? &gamePool->sighter->GetGameObject() : nullptr)
            sight->SetActive(true);
        Finish(false);
        return;
    }
    // At 60 ticks a second, a frame of 1/60 s moves the clock by one tick at speed 1 and by a
    // quarter tick at 0.25.
    clock_ += dt * kTicksPerSecond * Speed();
    const auto last = static_cast<float>(track_->FrameCount() - 1);
    if (clock_ >= last) {
        // A long dt can carry the clock past the end, so the last frame is shown by its own index.
        ShowFrame(last);
        Finish(true);
        return;
    }
    ShowFrame(clock_);
}

void ReplayPlayer::ShowFrame(float frame) {
    if (!track_ || !gamePool || !PoolCore::HasCurrent()) return;
    // Frame 12.25 gives tick 12 and t = 0.25: a quarter of the way to tick 13.
    const int at = static_cast<int>(std::floor(frame));
    const float t = frame - static_cast<float>(at);
    auto from = track_->Frame(at);
    auto to = track_->Frame(at + 1);
    std::vector<core::BallSnapshot> shown(from.begin(), from.end());
    for (std::size_t i = 0; i < shown.size() && i < to.size(); ++i) {
        // A ball that is not alive in both ticks keeps its earlier place instead of sliding
        // between them. Rotation is not blended; it comes from the earlier tick.
        if (t > 0 && from[i].alive == 1 && to[i].alive == 1) {
            shown[i].posx = Between(from[i].posx, to[i].posx, t);
            shown[i].posy = Between(from[i].posy, to[i].posy, t);
        }
    }
    const PoolCore& core = PoolCore::current();
    for (const auto& ball : shown) {
        const auto live = core.BallAt(ball.idx);
        // The view shows a record of its own: the core's stays as the table has it.
        auto view = live ? live->CloneInfo() : std::make_shared<core::BallInfo>();
        view->idx = ball.idx;
        view->alive = ball.alive;
        view->posx = ball.posx;
        view->posy = ball.posy;
        view->quaw = ball.quaw;
        view->quax = ball.quax;
        view->quay = ball.quay;
        view->quaz = ball.quaz;
        if (GameBall* b = gamePool->GetGameBall(ball.idx))
            b->OnEvent_UpdateBall(view, core::PoolUpdateType::None, {});
        for (GameBallShadow* s : gamePool->gameBallShadows) {
            if (s->ballInfo && s->ballInfo->idx == ball.idx)
                s->OnEvent_UpdateBall(view, core::PoolUpdateType::None, {});
        }
    }
    trails_.Follow(shown);
}

// Hands the views the core's own records again, in place of the copies ShowFrame gave them.
void ReplayPlayer::ShowTable() {
    if (!gamePool || !PoolCore::HasCurrent()) return;
    const PoolCore& core = PoolCore::current();
    if (!core.poolInfo) return;
    for (const auto& ball : core.poolInfo->ballInfos) {
        if (!ball) continue;
        if (GameBall* b = gamePool->GetGameBall(ball->idx))
            b->OnEvent_UpdateBall(ball, core::PoolUpdateType::None, {});
        for (GameBallShadow* s : gamePool->gameBallShadows) {
            if (s->ballInfo && s->ballInfo->idx == ball->idx)
                s->OnEvent_UpdateBall(ball, core::PoolUpdateType::None, {});
        }
    }
}

void ReplayPlayer::PutControlsAway() {
    hidden_.clear();
    std::vector<engine::Component*> controls{gamePool->table,   gamePool->powerBar, gamePool->spinBtn,
                                             gamePool->spinCtr, gamePool->sighter,  gamePool->aimWheel};
    for (GameBallCtr* handle : gamePool->gameBallCtrs) controls.push_back(handle);
    for (engine::Component* control : controls) {
        // Controls that were already hidden are not noted, so BringControlsBack does not show
        // something the screen had put away.
        if (!control || !control->GetGameObject().ActiveSelf()) continue;
        control->GetGameObject().SetActive(false);
        hidden_.emplace_back(&control->GetGameObject());
    }
}

void ReplayPlayer::BringControlsBack() {
    for (auto& handle : hidden_) {
        if (engine::GameObject* o = handle.Get()) o->SetActive(true);
    }
    hidden_.clear();
}

void ReplayPlayer::Finish(bool restoreControls) {
    trails_.Stop();
    ShowTable();
    if (restoreControls) {
        BringControlsBack();
    } else {
        hidden_.clear();
    }
    track_.reset();
    clock_ = 0;
    // Called last, when the replay's state is cleared, so the callback may start another one. The
    // copy keeps the function alive if the callback replaces onFinished.
    if (onFinished) {
        auto done = onFinished;
        done();
    }
}

}  // namespace banked::table
