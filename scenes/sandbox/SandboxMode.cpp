/*
 * Runs the sandbox as a small state machine around the shared PoolCore. Rack leads to Playing, a
 * shot goes through Hitting and Rolling back to Playing, and a rack throw takes its own detour
 * through Throwing. Messages, keys and delayed callbacks each check the phase before they act, so
 * input that comes at the wrong moment is dropped. EnterPlaying is the common way back to the
 * aiming tools, and placement_ remembers whether that turn allows the cue ball to be moved.
 */
#include "scenes/sandbox/SandboxMode.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "core/model/FixedPoint.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/sandbox/SandboxRackThrow.h"
#include "table/GamePool.h"
#include "table/controls/GameBallCtr.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameTable.h"
#include "table/messages/DataEventType.h"
#include "table/messages/GameCtrUpdateType.h"
#include "table/replay/ReplayPlayer.h"
#include "table/replay/ReplayControls.h"

namespace banked::table {

using core::PoolCore;

void SandboxMode::OnEnable() {
    engine::MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &SandboxMode::OnEvent_Power, false);
    engine::MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &SandboxMode::OnEvent_HitBall,
                                   false);
    engine::MsgCenter::AddListener(DataEventType::GameFreeballUpdate, this, &SandboxMode::OnEvent_Freeball,
                                   false);
    // A lambda cannot be compared for removal the way the member handlers above can, so the id is
    // kept for OnDisable.
    keyListener_ = GetScene().GetInput().AddKeyListener([this](const engine::KeyEvent& k) { OnKey(k); });
}

void SandboxMode::OnDisable() {
    engine::MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &SandboxMode::OnEvent_Power);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this, &SandboxMode::OnEvent_HitBall);
    engine::MsgCenter::RemoveListener(DataEventType::GameFreeballUpdate, this,
                                      &SandboxMode::OnEvent_Freeball);
    GetScene().GetInput().RemoveListener(keyListener_);
    keyListener_ = 0;
}

void SandboxMode::OnDestroy() {
    // The scene is going: its views go with it, so only the core's link to this mode is cut.
    if (subscribed_ && PoolCore::HasCurrent())
        PoolCore::current().onUpdatePoolFinishWork.Remove(this, &SandboxMode::OnEvent_FinishWork);
    // The worlds go with the table that used them, while the physics library is surely still
    // loaded (releasing them from the core's static at exit may run after it is unloaded).
    if (subscribed_) PoolCore::DestoryCore();
}

void SandboxMode::Start() { Rack(); }

void SandboxMode::Rack() {
    if (!gamePool) return;
    // Cancel comes before the table is cleared because it shows the hidden ball views again, and
    // it drops the landing callback that would otherwise start a turn on the new rack.
    if (rackThrow) rackThrow->Cancel();
    // A new rack: the last shot belongs to the old one.
    if (auto* replay = ReplayOf(*gamePool)) replay->Stop(false);
    gamePool->Clear();
    // Set before Initialize, so that if it fails the mode stays in Racking, where shots, throws
    // and physics steps are all refused.
    phase = Phase::Racking;
    if (!gamePool->Initialize()) return;
    auto& core = PoolCore::current();
    // Every re-rack passes here; removing first keeps the handler registered once, so one stopped
    // shot is answered once.
    core.onUpdatePoolFinishWork.Remove(this, &SandboxMode::OnEvent_FinishWork);
    core.onUpdatePoolFinishWork.Add(this, &SandboxMode::OnEvent_FinishWork);
    subscribed_ = true;
    core.ResetHitInfo();
    core.SetAim(0, core::PoolDefine::ONE);
    // The callback holds a handle, not `this`, because the mode may be destroyed while the balls
    // are still gliding in.
    engine::Handle<SandboxMode> self(this);
    core.SetBalls(
        core.poolInfo->ballInfos,
        [self] {
            if (auto* mode = self.Get()) mode->EnterPlaying(true);
        },
        core::PoolUpdateType::Lerp);
}

// Called when the rack is in place, when a throw ends or fails to start, and when a shot has
// stopped. The placement handle of the last turn is removed first, so one exists afterwards only
// if this turn allows it. Index 0 of ballInfos is the cue ball here.
void SandboxMode::EnterPlaying(bool allowPlacement) {
    if (!gamePool) return;
    phase = Phase::Playing;
    placement_ = allowPlacement;
    auto& core = PoolCore::current();
    gamePool->DisableBallsFree();
    if (allowPlacement && core.poolInfo && !core.poolInfo->ballInfos.empty()) {
        // Ball in hand behind the head string, as at the break.
        const auto& area = *core.poolInfo->aISolveInfo;
        gamePool->EnableBallFree(core.poolInfo->ballInfos[0]);
        // The range goes to the last controller in the list, taken as the one EnableBallFree has
        // just added.
        if (!gamePool->gameBallCtrs.empty())
            gamePool->gameBallCtrs.back()->SetBallRange(area.freeballRectLeft, area.freeballRectTop,
                                                        area.freeballRectRight, area.freeballRectBottom);
    }
    core.SetAim();
    gamePool->Playing();
}

void SandboxMode::Shoot() {
    if (phase != Phase::Playing || !gamePool) return;
    auto& core = PoolCore::current();
    // A release without power is no shot: the phase stays Playing and the aim is kept.
    if (core.hitInfo.force <= 0) return;
    phase = Phase::Hitting;
    gamePool->DisableBallsFree();
    ++shots;
    engine::Handle<SandboxMode> self(this);
    // The shot has two stages: Hitting while the cue moves, then Rolling from the callback on. If
    // R is pressed during the animation the phase has changed, and the check stops the late
    // callback from striking the new rack. Rolling is set before HitBall because
    // OnEvent_FinishWork ignores a finish in any other phase.
    gamePool->HitWithAni(core::FixedToFloat(core.hitInfo.force), [self] {
        auto* mode = self.Get();
        if (!mode || mode->phase != Phase::Hitting) return;
        mode->phase = Phase::Rolling;
        PoolCore::current().HitBall();
    });
}

void SandboxMode::ThrowRack() {
    if (phase != Phase::Playing || !gamePool || !rackThrow) return;
    phase = Phase::Throwing;
    if (auto* replay = ReplayOf(*gamePool)) replay->Stop(false);
    gamePool->DisableBallsFree();
    gamePool->Waiting();
    engine::Handle<SandboxMode> self(this);
    // Copied so that the turn after the throw gives the same right to place the cue ball as the
    // one it interrupted.
    const bool placement = placement_;
    const bool started = rackThrow->Throw(*gamePool, [self, placement] {
        auto* mode = self.Get();
        if (mode && mode->phase == Phase::Throwing) mode->EnterPlaying(placement);
    });
    // With no throw under way the callback will not come, so the turn is given back at once
    // instead of leaving the mode in Throwing.
    if (!started) EnterPlaying(placement);
}

void SandboxMode::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    if (phase == Phase::Playing) PoolCore::current().SetForce(force);
}

void SandboxMode::OnEvent_HitBall(const core::HitInfo&) { Shoot(); }

void SandboxMode::OnEvent_Freeball(const core::BallInfo& ballInfo, const GameCtrUpdateType&) {
    if (phase != Phase::Playing) return;
    auto& core = PoolCore::current();
    // The core gets its own copy, since the message only lends the ball by reference. The aim is
    // then set again because it starts from the cue ball's new place.
    core.SetBall(std::make_shared<core::BallInfo>(ballInfo));
    core.SetAim();
}

void SandboxMode::OnEvent_FinishWork(const std::shared_ptr<core::PoolInfo>& poolInfo) {
    if (phase != Phase::Rolling || !gamePool) return;
    auto& core = PoolCore::current();
    core.ResetHitInfo();
    bool scratched = false;
    if (poolInfo && !poolInfo->ballInfos.empty() && poolInfo->ballInfos[0]->alive != 1) {
        // The cue ball went down: it comes back in hand behind the head string.
        auto cue = poolInfo->ballInfos[0]->CloneInfo();
        cue->alive = 1;
        cue->posx = 0;
        cue->posy = (poolInfo->aISolveInfo->freeballRectTop + poolInfo->aISolveInfo->freeballRectBottom) / 2;
        if (core.preview) core.preview->GetVaildPositionByPoolInfo(*cue);
        core.SetBall(cue);
        scratched = true;
    }
    EnterPlaying(scratched);
}

void SandboxMode::FixedUpdate(float dt) {
    // Fixed steps are held back while the rack glides in; the per-frame update below runs in every
    // phase.
    if (gamePool && phase != Phase::Racking) gamePool->FixedUpdateSelf(dt);
}

void SandboxMode::Update(float dt) {
    if (!gamePool) return;
    gamePool->UpdateSelf(dt);
    if (phase == Phase::Rolling) gamePool->Waiting();
}

void SandboxMode::OnKey(const engine::KeyEvent& key) {
    if (!key.down || !gamePool) return;
    auto& core = PoolCore::current();
    // While aiming, the shot keys come first, and a key they use goes no further.
    if (phase == Phase::Playing && gamePool->table &&
        shotKeys.Apply(*gamePool->table, key.key, GetScene().GetInput()))
        return;
    switch (key.key) {
        case SDLK_r:
            Rack();
            break;
        case SDLK_j:
            ThrowRack();
            break;
        case SDLK_SPACE:
            if (phase == Phase::Playing) {
                // Space with no power set plays at half of the maximum, as Shoot would refuse a
                // force of zero.
                if (core.hitInfo.force <= 0) core.SetForce(core::PoolDefine::MAXPOWER / 2);
                Shoot();
            }
            break;
        default:
            break;
    }
}

}  // namespace banked::table
