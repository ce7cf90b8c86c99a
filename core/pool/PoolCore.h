#pragma once
// PoolCore: the one simulation driver of the table on screen. It holds the layout, the shot
// being prepared and the aim sight; owns the main world and the two secondary ones (preview and
// sight); runs one library tick per update while a shot runs; and tells the game what happened
// through its events.
//
// The events of one shot, in order: onHitBall; the machine's exit callback (Wait), then
// onUpdatePoolStartWork and the enter callback (Work); per tick every ball's onUpdateBall, then
// onUpdateBall2Hole, onUpdateBall2Ball and onUpdateBall2Wall for that tick's contacts; after the
// tick that reports rest, onUpdatePoolFinishWork, the preview world's resync, the exit callback
// (Work) and the enter callback (Wait).
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/native/PoolPhysics.h"
#include "core/model/TickInfo.h"
#include "core/model/HitInfo.h"
#include "core/pool/PoolCoreSM.h"
#include "core/pool/PoolPreview.h"
#include "core/pool/PoolSightBall.h"
#include "core/pool/PoolUpdateType.h"
#include "core/model/PreviewInfo.h"
#include "core/model/SightInfo.h"
#include "engine/core/Math.h"
#include "engine/core/Event.h"

namespace banked::core {

// Called by a ball view once it shows the ball where it was told; may be empty.
using BallUpdateDone = std::function<void()>;

class PoolCore {
  public:
    // The snap holds the aim on a ball's centre line while the requested aim stays strictly
    // within this many degrees of it...
    static constexpr float kDirectAimWindow = 0.1f;
    // ...for at most this many consecutive aim updates.
    static constexpr int kDirectAimMaxCount = 20;

    std::unique_ptr<PoolCoreSM> coreSM;
    TickInfo tickInfo;
    std::shared_ptr<PoolInfo> poolInfo;
    SightInfo sightInfo;
    HitInfo hitInfo;
    PreviewInfo previewInfo;

    engine::Event<const std::shared_ptr<BallInfo>&, PoolUpdateType, const BallUpdateDone&> onUpdateBall;
    engine::Event<const HitInfo&> onHitBall;
    engine::Event<const HitInfo&> onUpdateAim;
    engine::Event<const HitInfo&> onUpdateForce;
    engine::Event<const HitInfo&> onUpdateSpin;
    engine::Event<const SightInfo&> onUpdateSight;
    engine::Event<const std::shared_ptr<PoolInfo>&> onUpdatePoolStartWork;
    engine::Event<const std::shared_ptr<PoolInfo>&> onUpdatePoolFinishWork;
    engine::Event<const std::shared_ptr<BallInfo>&, const std::shared_ptr<HoleInfo>&,
                  const std::shared_ptr<CollisionInfo>&>
        onUpdateBall2Hole;
    engine::Event<const std::shared_ptr<BallInfo>&, const std::shared_ptr<BallInfo>&,
                  const std::shared_ptr<CollisionInfo>&>
        onUpdateBall2Ball;
    engine::Event<const std::shared_ptr<BallInfo>&, const std::shared_ptr<WallInfo>&,
                  const std::shared_ptr<CollisionInfo>&>
        onUpdateBall2Wall;

    std::unique_ptr<PoolPreview> preview;
    std::unique_ptr<PoolSightBall> poolSightBall;
    int directAimCount = 0;
    std::unique_ptr<PoolPhysics> physics;
    engine::Vec2 cueBall2TargetDirection;  // cue ball minus aimed ball, world units
    engine::Vec2 cueBall2CircleDirecton;   // cue ball minus ghost-ball centre, world units
    engine::Vec2 aimDirection;             // the snapped aim, unit vector times 65536

    // The process's core, created empty on first use.
    static PoolCore& current();
    // Whether current() has made one (and DestoryCore has not cleared it since).
    static bool HasCurrent();
    // Releases the singleton's worlds and the singleton itself.
    static void DestoryCore();

    PoolCore() = default;
    ~PoolCore();
    PoolCore(const PoolCore&) = delete;
    PoolCore& operator=(const PoolCore&) = delete;

    // The layout "Configs/Pool/" + name. False (logged) when it cannot be read.
    bool Initialize(std::string_view poolInfoName);
    // Runs on this very layout (not a copy): its records are updated in place. The worlds of a
    // previous initialization are released first. False (logged, core left empty) for a layout
    // the worlds cannot be built from, or when the physics library gives no worlds.
    bool Initialize(std::shared_ptr<PoolInfo> layout);
    // Whether a layout and its three worlds are in place.
    bool IsInitialized() const { return poolInfo && physics && preview && poolSightBall && coreSM; }

    // One fixed step: forwarded to the machine (Work ticks the main world once).
    void Update(float deltaTime);

    // Copies idx, alive and position into the layout ball with the same idx, places the given
    // record in the main and preview worlds and announces it. Unknown idx: nothing happens.
    void SetBall(const std::shared_ptr<BallInfo>& ballInfo, BallUpdateDone onFinish = {},
                 PoolUpdateType updateType = PoolUpdateType::None);
    // Moves the layout ball at list position idx.
    void SetBall(int idx, int posx, int posy, BallUpdateDone onFinish = {},
                 PoolUpdateType updateType = PoolUpdateType::None);
    // Copies the given balls into the layout by position and announces each; onFinish runs once,
    // when the last announcement has been acknowledged (at once for an empty list).
    void SetBalls(const BallInfoList& ballInfos, BallUpdateDone onFinish = {},
                  PoolUpdateType updateType = PoolUpdateType::None);

    // Aims along (aimx, aimy); when the sight lands close to a ball's centre line the aim snaps
    // onto it (isDirectAim).
    void SetAim(int aimx, int aimy);
    // Aims along (aimx, aimy) exactly, never snapping: the fine-aim wheel's steps, which must
    // turn the aim evenly even across a ball's centre line.
    void SetAimExactly(int aimx, int aimy);
    // Recomputes the sight for the current aim (after balls moved); the snap may take the aim.
    void SetAim() { SetAim(sightInfo.aimx, sightInfo.aimy); }
    void SetForce(int force);
    void SetSpin(int spinx, int spiny);

    // previewInfo = the current shot played to rest in the preview world (with every tick's
    // balls when asked for).
    void PreviewHitBall(TickBalls tickBalls = TickBalls::Skip);
    // Plays the current shot in the main world and starts (or restarts) Work. At rest the balls
    // are first put exactly where the layout records say, as the preview has them.
    void HitBall();
    // Keeps the aim, zeroes force and spin.
    void ResetHitInfo();
    // Stops every ball of the main world and waits.
    void ResetAllBall();
    // Releases the preview, main and sight worlds, in that order.
    void Destory();

    // The layout ball at list position idx, or nullptr.
    std::shared_ptr<BallInfo> BallAt(int idx) const;

  private:
    friend class PoolCoreStateWork;

    void ComputeSight();
    bool TryDirectAim();
    void ChangeCoreState(PoolCoreStateId id);
    void Release();
    void ReleaseRetired();

    // Counts calls into the machine on the stack; a machine replaced meanwhile is kept alive
    // until they return, so a listener may re-initialize the core from inside a shot.
    int machineDepth_ = 0;
    std::vector<std::unique_ptr<PoolCoreSM>> retiredMachines_;
    // Bumped by every initialization and release: a running tick stops reporting when it changes.
    unsigned generation_ = 0;

    static std::unique_ptr<PoolCore>& Slot();
};

}  // namespace banked::core
