/*
 * Carries a shot from strike to rest. Each update in Work runs one library tick, copies the ball
 * states into the layout, then raises ball, pocket, ball-to-ball and cushion events in that order.
 * When the tick reports rest, the finish event goes out and the core returns to Wait. Any listener
 * may change the core, so the generation is compared after each event.
 */
#include "core/pool/PoolCoreState.h"

#include <string>

#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"

namespace banked::core {
namespace {

constexpr const char* kTag = "PoolCore";

// Contacts carry list positions, so an index outside the list yields null and the caller logs and
// skips that contact.
template <typename List>
typename List::value_type RecordAt(const List& list, int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(idx)];
}

void LogUnknown(const char* what, const CollisionInfo& record) {
    LogError(kTag, std::string("a contact names ") + what + " that the layout lacks (" +
                       std::to_string(record.idxA) + ", " + std::to_string(record.idxB) + ")");
}

}  // namespace

void PoolCoreStateWait::Enter(PoolCore* core) { core->directAimCount = 0; }

void PoolCoreStateWait::Exit(PoolCore*) {}

void PoolCoreStateWork::Enter(PoolCore* core) {
    // Both flags are set before the announcement; Tick later reads isUpdate to notice a shot
    // struck from the finish event.
    core->tickInfo.result = 1;
    isUpdate = true;
    core->onUpdatePoolStartWork.Invoke(core->poolInfo);
}

void PoolCoreStateWork::Exit(PoolCore* core) {
    // The next preview starts from where the shot left the balls.
    if (core->preview && core->poolInfo) core->preview->SetBalls(core->poolInfo->ballInfos);
}

void PoolCoreStateWork::Update(PoolCore* core, float) { Tick(*core); }

void PoolCoreStateWork::Tick(PoolCore& core) {
    if (!core.IsInitialized()) return;
    // A listener may re-initialize or release the core; once it has, this tick reports no more.
    const unsigned generation = core.generation_;
    // Releasing the core turns generation 4 into 5, and re-initializing turns it into 6, as both
    // Release and Initialize count up.
    auto stale = [&] { return core.generation_ != generation; };
    const std::shared_ptr<PoolInfo> layout = core.poolInfo;  // alive for the whole tick
    // Refers to the core's own record, which re-initializing replaces, so stale() must be tested
    // before the lists are read again.
    TickInfo& tick = core.tickInfo;

    core.physics->Tick(tick);
    isUpdate = tick.result == 1;

    for (std::size_t i = 0; i < layout->ballInfos.size(); ++i) {
        const auto ball = layout->ballInfos[i];
        if (!ball) continue;
        // Read and announced ball by ball: during ball 0's event the later records still show the
        // previous tick. Contact events see them all updated.
        core.physics->GetBallInfo(*ball);
        core.onUpdateBall.Invoke(ball, PoolUpdateType::None, BallUpdateDone{});
        if (stale()) return;
    }
    // Index loops throughout: nothing here holds an iterator across a listener.
    for (std::size_t i = 0; i < tick.ball2bag.size(); ++i) {
        const auto record = tick.ball2bag[i];
        auto ball = RecordAt(layout->ballInfos, record->idxA);
        auto hole = RecordAt(layout->holeInfos, record->idxB);
        if (!ball || !hole) {
            LogUnknown("a ball or pocket", *record);
            continue;
        }
        core.onUpdateBall2Hole.Invoke(ball, hole, record);
        if (stale()) return;
    }
    for (std::size_t i = 0; i < tick.ball2ball.size(); ++i) {
        const auto record = tick.ball2ball[i];
        auto a = RecordAt(layout->ballInfos, record->idxA);
        auto b = RecordAt(layout->ballInfos, record->idxB);
        if (!a || !b) {
            LogUnknown("a ball", *record);
            continue;
        }
        core.onUpdateBall2Ball.Invoke(a, b, record);
        if (stale()) return;
    }
    for (std::size_t i = 0; i < tick.ball2wall.size(); ++i) {
        const auto record = tick.ball2wall[i];
        auto ball = RecordAt(layout->ballInfos, record->idxA);
        auto wall = RecordAt(layout->wallInfos, record->idxB);
        if (!ball || !wall) {
            LogUnknown("a ball or cushion", *record);
            continue;
        }
        core.onUpdateBall2Wall.Invoke(ball, wall, record);
        if (stale()) return;
    }
    if (!isUpdate) {
        // Raised while the machine is still in Work, so a listener that strikes again does so from
        // the running state.
        core.onUpdatePoolFinishWork.Invoke(layout);
        if (stale()) return;
        // A listener may have struck again (Work restarted, isUpdate true) or reset the balls.
        if (!isUpdate && core.coreSM->GetCurrentStateId() == PoolCoreStateId::Work) {
            core.ChangeCoreState(PoolCoreStateId::Wait);
        }
    }
}

}  // namespace banked::core
