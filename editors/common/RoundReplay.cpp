/*
 * Drives a replay from the core's state changes: entering Wait advances roundCount and starts the
 * matching shot, and that shot's end strikes the ball, after which the next Wait carries the count
 * on. Jumps to another round go through GoToRound, which sets the count itself and starts the shot
 * when the balls have landed. Glide callbacks can outlive the replay, so they test active_ before
 * acting; ReleaseListeners clears it.
 */
#include "editors/common/RoundReplay.h"

#include "core/pool/PoolCore.h"
#include "editors/common/BallLists.h"
#include "editors/common/ReplayShot.h"
#include "table/GamePool.h"

namespace banked::editors {

using core::PoolCore;
using core::PoolCoreStateId;

void RoundReplay::Begin(const ReplaySetup& setup, table::GamePool* pool, VMRoundReplay* panel,
                        const core::BallInfoList& startBalls, std::function<void()> toEdit) {
    setup_ = setup;
    toEdit_ = std::move(toEdit);
    pool_ = pool;
    panel_ = panel;
    roundCount = 0;
    active_ = true;
    pool_->Initialize();
    if (panel_) {
        panel_->Initialize();
        panel_->AddBtnEvent(setup_.closeKey, this, [this] { Close(); });
        panel_->AddBtnEvent(setup_.previousKey, this, [this] { Previous(); });
        panel_->AddBtnEvent(setup_.nextKey, this, [this] { Next(); });
        panel_->refresh();
        panel_->SetTotalRoundCount(RecordedRounds());
        panel_->SetCurrentRoundCount(0);
        panel_->Show();
    }
    if (setup_.toolsStrike) ListenToShotTools();
    AttachCore();
    pool_->Waiting();
    // The landing callback reads the flag through this pointer, so the object has to outlive the
    // glide.
    const bool* active = &active_;
    PoolCore::current().SetBalls(
        CloneBalls(startBalls),
        [active] {
            if (*active) PoolCore::current().ResetAllBall();
        },
        core::PoolUpdateType::Lerp);
}

void RoundReplay::End() {
    Cancel();
    if (panel_) ClosePanel(*panel_, {setup_.closeKey, setup_.previousKey, setup_.nextKey}, setup_.closing);
    // The core is detached before the balls are reset, so no state change during the reset can
    // count a round.
    ReleaseListeners();
    PoolCore::current().ResetAllBall();
    pool_->Clear();
}

void RoundReplay::ReleaseListeners() {
    active_ = false;
    if (autoSequence) {
        autoSequence->Kill();
        autoSequence.reset();
    }
    if (setup_.toolsStrike) StopListeningToShotTools();
    if (!PoolCore::HasCurrent()) return;
    DetachCore();
}

void RoundReplay::ShowRound() {
    if (panel_) panel_->SetCurrentRoundCount(roundCount);
}

void RoundReplay::OnCoreEnter(PoolCoreStateId id) {
    // With two recorded rounds, the third Wait makes roundCount 3, and AutoShot then runs Close
    // instead of a shot.
    if (id == PoolCoreStateId::Wait) {
        roundCount += 1;
        ShowRound();
        AutoShot([this] { Close(); });
    } else if (id == PoolCoreStateId::Work) {
        pool_->Waiting();
    }
}

void RoundReplay::AutoShot(std::function<void()> onEnd) {
    if (roundCount > RecordedRounds()) {
        onEnd();
        return;
    }
    const std::optional<ReplayRound> round = RoundAt(roundCount);
    if (!round) return;
    BeforeShot(roundCount);
    autoSequence = PlayRecordedShot(
        pool_->GetScene(), round->shot,
        [this] {
            pool_->Looking();
            PoolCore::current().ResetHitInfo();
        },
        [this] {
            // The handle is dropped before the strike, so a later Cancel finds no finished
            // sequence to kill.
            autoSequence.reset();
            PoolCore::current().HitBall();
        });
}

void RoundReplay::Cancel() {
    if (autoSequence) {
        autoSequence->Kill();
        autoSequence.reset();
    }
    if (pool_) pool_->Waiting();
}

void RoundReplay::Close() {
    Cancel();
    toEdit_();
}

void RoundReplay::GoToRound(int round) {
    Cancel();
    roundCount = round;
    ShowRound();
    // Detached during the reset, because a Wait heard here would raise the roundCount just set.
    DetachCore();
    PoolCore::current().ResetAllBall();
    AttachCore();
    const std::optional<ReplayRound> record = RoundAt(round);
    if (!record) return;
    const bool* active = &active_;
    PoolCore::current().SetBalls(
        CloneBalls(record->startBalls),
        [this, active, round] {
            // A newer jump makes an older landing void: pressing next twice from round 1 starts
            // glides for 2 and 3, and the landing for 2 finds roundCount 3 and plays nothing.
            if (*active && roundCount == round) AutoShot([this] { Close(); });
        },
        core::PoolUpdateType::Lerp);
}

void RoundReplay::Next() {
    if (roundCount >= RecordedRounds()) return;
    GoToRound(roundCount + 1);
}

void RoundReplay::Previous() {
    if (roundCount <= 1) return;
    GoToRound(roundCount - 1);
}

}  // namespace banked::editors
