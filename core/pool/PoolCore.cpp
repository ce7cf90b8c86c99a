/*
 * Runs one table through three worlds: physics plays the real shot, preview plays a shot ahead of
 * time, and poolSightBall finds what the cue ball meets along the aim. Initialize builds them from
 * one shared layout, whose ball records the ball setters edit before they tell the worlds and the
 * listeners. Aim, force and spin gather in hitInfo, which PreviewHitBall and HitBall play. HitBall
 * then moves the state machine to Work, and Update drives it. Code called back from here may
 * release or replace the table, so a machine that is still running is parked until it returns.
 */
#include "core/pool/PoolCore.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/model/PoolConfig.h"
#include "core/model/PoolDefine.h"
#include "core/pool/PoolCoreState.h"
#include "core/pool/PoolCoreWorld.h"
#include "engine/core/Log.h"

namespace banked::core {
namespace {

constexpr const char* kTag = "PoolCore";
constexpr float kRad2Deg = 57.29578f;

// Nearest integer, halves to even (the default rounding mode).
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

engine::Vec2 WorldPosition(int posx, int posy) {
    return {static_cast<float>(posx) / PoolDefine::WORLD2PHYSIC,
            static_cast<float>(posy) / PoolDefine::WORLD2PHYSIC};
}

}  // namespace

// Holds the one current core. current() fills the slot on demand, while HasCurrent() looks without
// creating anything.
std::unique_ptr<PoolCore>& PoolCore::Slot() {
    static std::unique_ptr<PoolCore> slot;
    return slot;
}

PoolCore& PoolCore::current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<PoolCore>();
    return *slot;
}

bool PoolCore::HasCurrent() { return Slot() != nullptr; }

void PoolCore::DestoryCore() {
    auto& slot = Slot();
    if (!slot) return;
    // Released while still in the slot, so code that calls current() during the teardown gets this
    // core and not a fresh one. The destructor's own Release then finds nothing left to free.
    slot->Destory();
    slot.reset();
}

PoolCore::~PoolCore() { Release(); }

bool PoolCore::Initialize(std::string_view poolInfoName) {
    auto layout = PoolConfig::ReadyConfig("Configs/Pool/" + std::string(poolInfoName));
    if (!layout) {
        LogError(kTag, "no table layout named \"" + std::string(poolInfoName) + "\"");
        Release();
        return false;
    }
    return Initialize(std::move(layout));
}

bool PoolCore::Initialize(std::shared_ptr<PoolInfo> layout) {
    // The worlds of the previous table go first, whatever becomes of this one.
    Release();
    if (!layout) {
        LogError(kTag, "initialized without a table layout");
        return false;
    }
    if (!IsUsableLayout(*layout, kTag)) {
        LogError(kTag, "the table layout cannot be simulated; the pool core stays empty");
        return false;
    }
    // Release has already raised the number once, so a successful initialization raises it by two,
    // for example from 0 to 2.
    ++generation_;
    poolInfo = std::move(layout);
    sightInfo = SightInfo{};
    hitInfo = HitInfo{};
    tickInfo = TickInfo{};
    previewInfo = PreviewInfo{};
    directAimCount = 0;
    physics = std::make_unique<PoolPhysics>();
    physics->InitBall(poolInfo->ballInfos);
    preview = std::make_unique<PoolPreview>();
    // The preview and the sight get the same layout object that this core edits, not a copy of
    // their own.
    preview->Initialize(poolInfo);
    poolSightBall = std::make_unique<PoolSightBall>();
    poolSightBall->Initialize(poolInfo);
    coreSM = std::make_unique<PoolCoreSM>(this);
    AddTableBodies(*physics, *poolInfo, PoolBodyOrder::CirclesThenHoles);
    // One missing world is enough to give up: Release takes down the others too, so the core never
    // stays half built.
    if (physics->handler < 0 || preview->pool->handler < 0 || poolSightBall->pool->handler < 0) {
        LogError(kTag, "the physics library gave no world for the table; the pool core stays empty");
        Release();
        return false;
    }
    return true;
}

// Can run repeatedly, since each part is tested before use. poolInfo is left in place, so BallAt
// can still hand out the old records after a release.
void PoolCore::Release() {
    ++generation_;
    if (preview) preview->Destory();
    if (physics) physics->Destroy();
    if (poolSightBall) poolSightBall->Destory();
    preview.reset();
    physics.reset();
    poolSightBall.reset();
    if (coreSM) {
        // A depth above zero means one of the machine's own methods is still on the stack, and
        // deleting it now would pull the object from under that call. It is parked instead. If a
        // state calls Initialize during Update, the old machine waits here while the new one takes
        // its place, and it is deleted once Update is back at depth 0.
        if (machineDepth_ > 0) {
            retiredMachines_.push_back(std::move(coreSM));
        } else {
            coreSM.reset();
        }
    }
}

void PoolCore::Destory() { Release(); }

void PoolCore::ReleaseRetired() {
    if (machineDepth_ == 0) retiredMachines_.clear();
}

void PoolCore::ChangeCoreState(PoolCoreStateId id) {
    if (!coreSM) return;
    // The plain pointer stays valid through the call even if coreSM is replaced meanwhile, because
    // the raised depth makes Release park the machine. A change requested from inside Update runs
    // at depth 2 and returns to 1, so nothing is deleted until the outer call ends.
    PoolCoreSM* machine = coreSM.get();
    ++machineDepth_;
    machine->ChangeState(id);
    --machineDepth_;
    ReleaseRetired();
}

void PoolCore::Update(float deltaTime) {
    if (!coreSM) return;
    PoolCoreSM* machine = coreSM.get();
    ++machineDepth_;
    machine->Update(deltaTime);
    --machineDepth_;
    ReleaseRetired();
}

// Looks up by position in the layout's list, not by the idx stored in the record; null for an
// index out of range or without a layout.
std::shared_ptr<BallInfo> PoolCore::BallAt(int idx) const {
    if (!poolInfo || idx < 0 || static_cast<std::size_t>(idx) >= poolInfo->ballInfos.size()) return nullptr;
    return poolInfo->ballInfos[static_cast<std::size_t>(idx)];
}

void PoolCore::SetBall(const std::shared_ptr<BallInfo>& ballInfo, BallUpdateDone onFinish,
                       PoolUpdateType updateType) {
    if (!IsInitialized() || !ballInfo) return;
    std::shared_ptr<BallInfo> target;
    // Matched by the record's idx, so the order of the list does not matter. An unknown idx ends
    // the call with no event, and onFinish is not run.
    for (const auto& ball : poolInfo->ballInfos) {
        if (ball && ball->idx == ballInfo->idx) {
            target = ball;
            break;
        }
    }
    if (!target) return;
    target->idx = ballInfo->idx;
    target->alive = ballInfo->alive;
    target->posx = ballInfo->posx;
    target->posy = ballInfo->posy;
    // The orientation is passed to the physics world from the given record; the layout's record
    // takes only alive and the position.
    physics->SetBall(*ballInfo);
    physics->SetBallRotate(*ballInfo);
    preview->SetBall(*ballInfo);
    onUpdateBall.Invoke(ballInfo, updateType, onFinish);
}

void PoolCore::SetBall(int idx, int posx, int posy, BallUpdateDone onFinish, PoolUpdateType updateType) {
    if (!IsInitialized()) return;
    auto ball = BallAt(idx);
    if (!ball) return;
    ball->posx = posx;
    ball->posy = posy;
    // Only the position changes, so the ball's alive flag and orientation stay as they are in the
    // record.
    physics->SetBallPosition(*ball);
    preview->SetBall(*ball);
    onUpdateBall.Invoke(ball, updateType, onFinish);
}

void PoolCore::SetBalls(const BallInfoList& ballInfos, BallUpdateDone onFinish, PoolUpdateType updateType) {
    if (!IsInitialized()) return;
    // This copy of the pointer keeps the layout and its balls alive through the loop, even if a
    // listener switches to another table.
    const auto layout = poolInfo;
    std::size_t count = std::min(ballInfos.size(), layout->ballInfos.size());
    if (ballInfos.size() > layout->ballInfos.size()) {
        LogWarning(kTag, "SetBalls was given " + std::to_string(ballInfos.size()) + " balls for a table of " +
                             std::to_string(layout->ballInfos.size()) + "; the extra ones are ignored");
    }
    // Counted before the first announcement, because a listener may acknowledge at once and a
    // count built up along the way could reach zero too early. With 16 balls given, two of them
    // null, it starts at 14.
    std::size_t raises = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (ballInfos[i] && layout->ballInfos[i]) ++raises;
    if (raises == 0) {
        // Nothing to wait for: the caller's continuation must still run.
        if (onFinish) onFinish();
        return;
    }
    // One countdown shared by every announcement: onFinish runs on the last acknowledgement, once.
    auto remaining = std::make_shared<std::size_t>(raises);
    BallUpdateDone countdown = [remaining, onFinish = std::move(onFinish)] {
        // Acknowledgements beyond the expected number are ignored, so onFinish can't run twice.
        if (*remaining == 0) return;
        if (--*remaining == 0 && onFinish) onFinish();
    };
    for (std::size_t i = 0; i < count; ++i) {
        const auto& given = ballInfos[i];
        const auto& ball = layout->ballInfos[i];
        if (!given || !ball) continue;
        ball->idx = given->idx;
        ball->alive = given->alive;
        ball->posx = given->posx;
        ball->posy = given->posy;
        // Tested on every pass, since a listener called in the pass before may have released the
        // worlds.
        if (physics) {
            physics->SetBall(*ball);
            physics->SetBallRotate(*ball);
        }
        onUpdateBall.Invoke(ball, updateType, countdown);
    }
    if (preview) preview->SetBalls(layout->ballInfos);
}

void PoolCore::ComputeSight() { poolSightBall->SightBall(poolInfo->ballInfos, sightInfo); }

// Decides whether the aim is close enough to the target's centre line to snap onto it, and if so
// leaves the snapped aim in aimDirection. It needs a fresh sight, because the ghost ball and the
// ball hit come from sightInfo.
bool PoolCore::TryDirectAim() {
    if (sightInfo.aimballIdx == 0) return false;
    auto cue = BallAt(0);
    auto target = BallAt(sightInfo.aimballIdx);
    if (!cue || !target) return false;
    const engine::Vec2 c = WorldPosition(cue->posx, cue->posy);
    const engine::Vec2 t = WorldPosition(target->posx, target->posy);
    const engine::Vec2 g = WorldPosition(sightInfo.circleAimPosx, sightInfo.circleAimPosy);
    cueBall2CircleDirecton = c - g;
    cueBall2TargetDirection = c - t;
    // The angle at the cue ball between the ghost ball and the target. With the cue at (0, 0), the
    // ghost at (0, 1) and the target at (0.1, 2), the directions are -90 and about -92.9 degrees,
    // which gives about -2.9.
    const float angle = (std::atan2(cueBall2TargetDirection.y, cueBall2TargetDirection.x) -
                         std::atan2(cueBall2CircleDirecton.y, cueBall2CircleDirecton.x)) *
                        kRad2Deg;
    if (!(angle > -kDirectAimWindow && angle < kDirectAimWindow)) {
        directAimCount = 0;
        return false;
    }
    // After kDirectAimMaxCount snaps in a row the aim is left as requested, so a slow drag can get
    // past the centre line. The count starts again once an aim falls outside the window.
    if (directAimCount >= kDirectAimMaxCount) return false;
    ++directAimCount;
    const engine::Vec2 toTarget = t - c;
    const float length = toTarget.Length();
    // Scaled to length ONE: a target 3 across and 4 up gives (0.6, 0.8), or (39322, 52429) after
    // SetAim rounds it. Balls on the same spot have no direction and give zero.
    aimDirection =
        length > 0.00001f ? toTarget / length * static_cast<float>(PoolDefine::ONE) : engine::Vec2{};
    return true;
}

void PoolCore::SetAim(int aimx, int aimy) {
    if (!IsInitialized()) return;
    sightInfo.aimx = aimx;
    sightInfo.aimy = aimy;
    // The sight is computed for the requested aim first, since the snap test needs the ball it
    // hits. When the aim snaps, a second pass makes the ghost ball and the directions match the
    // new aim.
    ComputeSight();
    if (TryDirectAim()) {
        hitInfo.aimx = RoundHalfEven(aimDirection.x);
        hitInfo.aimy = RoundHalfEven(aimDirection.y);
        sightInfo.aimx = hitInfo.aimx;
        sightInfo.aimy = hitInfo.aimy;
        ComputeSight();
        sightInfo.isDirectAim = true;
    } else {
        hitInfo.aimx = aimx;
        hitInfo.aimy = aimy;
        sightInfo.isDirectAim = false;
    }
    onUpdateAim.Invoke(hitInfo);
    onUpdateSight.Invoke(sightInfo);
}

// Takes the aim as given, with no snap test, and leaves directAimCount alone. Use it where the
// shot must have exactly these numbers.
void PoolCore::SetAimExactly(int aimx, int aimy) {
    if (!IsInitialized()) return;
    sightInfo.aimx = hitInfo.aimx = aimx;
    sightInfo.aimy = hitInfo.aimy = aimy;
    ComputeSight();
    sightInfo.isDirectAim = false;
    onUpdateAim.Invoke(hitInfo);
    onUpdateSight.Invoke(sightInfo);
}

void PoolCore::SetForce(int force) {
    hitInfo.force = force;
    onUpdateForce.Invoke(hitInfo);
}

void PoolCore::SetSpin(int spinx, int spiny) {
    hitInfo.spinx = spinx;
    hitInfo.spiny = spiny;
    onUpdateSpin.Invoke(hitInfo);
}

void PoolCore::PreviewHitBall(TickBalls tickBalls) {
    if (!IsInitialized()) return;
    // The last preview goes back first: its lists, and the records nobody else holds, are reused.
    preview->Reclaim(std::exchange(previewInfo, PreviewInfo{}));
    if (coreSM->GetCurrentStateId() == PoolCoreStateId::Work) {
        // Balls are moving: only the preview world's own state can stand for them.
        previewInfo = preview->Preview(hitInfo, tickBalls);
    } else {
        // At rest the table is exactly the layout: start from it, so an earlier preview that was
        // never played can not leave this one starting from that shot's end.
        previewInfo = preview->Preview(poolInfo->ballInfos, hitInfo, tickBalls);
    }
}

void PoolCore::HitBall() {
    if (!IsInitialized()) return;
    if (coreSM->GetCurrentStateId() != PoolCoreStateId::Work) {
        // The world keeps positions finer than the records show; at rest, put every ball exactly
        // where its record says, as the preview world has it, so that both play the same shot.
        PlaceBalls(*physics, poolInfo->ballInfos);
    }
    physics->HitBall(hitInfo);
    onHitBall.Invoke(hitInfo);
    // Comes after the listeners, which therefore still see the state from before the shot. If one
    // of them released the table, this does nothing.
    ChangeCoreState(PoolCoreStateId::Work);
}

void PoolCore::ResetHitInfo() {
    // Goes through the normal aim path, so the current aim is tested for a snap again and the
    // sight is renewed. Without a table this step does nothing, but force and spin are still
    // cleared and announced.
    SetAim(hitInfo.aimx, hitInfo.aimy);
    SetForce(0);
    SetSpin(0, 0);
}

void PoolCore::ResetAllBall() {
    if (!IsInitialized()) return;
    // Resets the balls of the physics world only; the layout's records are not written here.
    physics->ResetAllBall();
    ChangeCoreState(PoolCoreStateId::Wait);
}

}  // namespace banked::core
