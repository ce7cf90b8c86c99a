/*
 * Plays a level's recorded shots on a table, over and over. SetUp readies the pool, then Start
 * subscribes to the core and glides the balls to their places, after which the core enters Wait.
 * Entering Wait calls Auto_Hit, which plays the next recorded round after a delay. When the rounds
 * are used up, Auto_ResetPool glides the balls back and begins again, until Stop takes the
 * listeners and the pending shot away.
 */
#include "app/menu/DemoTable.h"

#include <utility>

#include "table/messages/DataEventType.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/messages/MsgCenter.h"
#include "levels/accept/LevelAcceptance.h"
#include "table/controls/GameSpinBtn.h"
#include "table/GamePool.h"

namespace banked::game {

using core::PoolCore;
using core::PoolCoreStateId;

namespace {
constexpr const char* kTag = "DemoTable";
}

DemoTable::DemoTable(std::shared_ptr<levels::PVEPoolInfo> layout) : poolInfo(std::move(layout)) {}

void DemoTable::SetUp(table::GamePool* pool, const std::string& levelId) {
    gamePool_ = engine::Handle<table::GamePool>(pool);
    if (!pool || !poolInfo) return;
    // The pool gets a separately loaded level, while the ball places and the shots are read from
    // poolInfo.
    auto copy = levels::LoadPlayableLevel(levelId);
    if (!copy || !pool->Initialize(std::shared_ptr<core::PoolInfo>(copy)))
        LogError(kTag, "the demo table could not be set up");
    pool->Waiting();
    if (pool->spinBtn) pool->spinBtn->GetGameObject().SetActive(false);
}

void DemoTable::Start() {
    engine::MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &DemoTable::OnEvent_Power, false);
    engine::MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &DemoTable::OnEvent_HitBall,
                                   false);
    auto& poolCore = PoolCore::current();
    if (!poolCore.IsInitialized() || !poolInfo) return;
    poolCore.coreSM->onEnterState.Add(this, &DemoTable::OnEvent_CoreStateEnter);
    poolCore.ResetHitInfo();
    // Once every ball has glided to its place the core waits, and waiting starts the demo.
    poolCore.SetBalls(
        poolInfo->ballInfos,
        [] {
            // The glide may end after the core is gone, so it is checked again here.
            if (PoolCore::current().IsInitialized())
                PoolCore::current().coreSM->ChangeState(PoolCoreStateId::Wait);
        },
        core::PoolUpdateType::Lerp);
}

void DemoTable::Stop() {
    // Makes a second call do nothing, so the clean-up runs once.
    if (std::exchange(stopped_, true)) return;
    if (auto* pool = gamePool_.Get()) {
        pool->Clear();
        if (pool->spinBtn) pool->spinBtn->GetGameObject().SetActive(true);
    }
    engine::MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &DemoTable::OnEvent_Power);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this, &DemoTable::OnEvent_HitBall);
    if (PoolCore::HasCurrent()) {
        auto& poolCore = PoolCore::current();
        if (poolCore.coreSM) {
            // Must come before ResetAllBall, which enters Wait and would otherwise schedule
            // another shot.
            poolCore.coreSM->onEnterState.Remove(this, &DemoTable::OnEvent_CoreStateEnter);
            poolCore.ResetAllBall();
        }
    }
    // Cancels a shot still waiting for its delay; the member is emptied before the call, so the
    // handler cannot be used twice.
    if (hitCancelHandler) std::exchange(hitCancelHandler, nullptr)();
}

void DemoTable::OnEvent_CoreStateEnter(PoolCoreStateId id) {
    if (id == PoolCoreStateId::Wait) Auto_Hit([this] { Auto_ResetPool(); });
}

void DemoTable::Auto_Hit(std::function<void()> onFinish) {
    if (!poolInfo) return;
    // With three rounds, counts 0, 1 and 2 each play a shot, and the fourth call finds 3 and runs
    // onFinish instead.
    if (roundCount < static_cast<int>(poolInfo->roundInfos.size())) {
        const levels::PVERoundInfo& round = poolInfo->roundInfos[static_cast<size_t>(roundCount)];
        ++roundCount;
        auto& poolCore = PoolCore::current();
        poolCore.ResetHitInfo();
        poolCore.SetAim(round.hitInfo.aimx, round.hitInfo.aimy);
        poolCore.SetSpin(round.hitInfo.spinx, round.hitInfo.spiny);
        poolCore.SetForce(round.hitInfo.force);
        // The aim's snap onto a ball's centre line may have moved a recorded aim that lies
        // close to one; the demo plays the recorded shot itself, or it drifts from the recording.
        poolCore.hitInfo = round.hitInfo;
        // Drops a shot scheduled earlier, so at most one is waiting.
        if (hitCancelHandler) hitCancelHandler();
        hitCancelHandler = engine::ExtentionFun::SetTimeout(
            gamePool_.Get(),
            [this] {
                // The timer has fired, so there is nothing left for Stop or a later round to
                // cancel.
                hitCancelHandler = nullptr;
                PoolCore::current().HitBall();
            },
            kShotDelay);
        return;
    }
    if (onFinish) onFinish();
}

void DemoTable::Auto_ResetPool() {
    roundCount = 0;
    auto& poolCore = PoolCore::current();
    // Resetting enters Wait, which must not start a shot now: the balls glide back first.
    poolCore.coreSM->onEnterState.Remove(this, &DemoTable::OnEvent_CoreStateEnter);
    poolCore.ResetAllBall();
    poolCore.coreSM->onEnterState.Add(this, &DemoTable::OnEvent_CoreStateEnter);
    // The first shot is started from the end of the glide, not by entering Wait. Passing no
    // onFinish means a level without rounds comes to rest here instead of resetting without end.
    poolCore.SetBalls(
        poolInfo->ballInfos, [this] { Auto_Hit(nullptr); }, core::PoolUpdateType::Lerp);
}

void DemoTable::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    PoolCore::current().SetForce(force);
}

// The message's hit info is not read: the shot uses the aim, spin and force the core already
// holds.
void DemoTable::OnEvent_HitBall(const core::HitInfo&) {
    PoolCore::current().PreviewHitBall();
    PoolCore::current().HitBall();
}

}  // namespace banked::game
