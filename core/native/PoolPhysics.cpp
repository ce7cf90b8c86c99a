/*
 * Turns table records into calls on one physics world and the world's answers back into records.
 * CreateWall and CreateHole return the body number that the matching parameter setter needs, so a
 * body is created before its coefficients are set. Step advances the world and leaves the raw
 * contacts in a reused buffer; Contact decodes one of them, and Tick is a Step whose contacts are
 * all decoded and sorted by kind. Ready stands before the library calls, so a wrapper without a
 * world does not reach the library.
 */
#include "core/native/PoolPhysics.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace banked::core {
namespace {

constexpr const char* kTag = "PoolPhysics";

}  // namespace

PoolPhysics::PoolPhysics() : PoolPhysics(PoolLibrary::Shared()) {}

PoolPhysics::PoolPhysics(const PoolLibrary* library) : lib_(library) {
    if (!lib_) return;  // the library logged why it could not be opened
    handler = lib_->InitPhysics_1_0();
    // Any negative handle is a refusal; it is stored as -1 so that the wrapper has one value for
    // holding no world.
    if (handler < 0) {
        LogError(kTag, "the physics library refused a new world (" + std::to_string(handler) + ")");
        handler = -1;
    }
}

PoolPhysics::~PoolPhysics() { Destroy(); }

// The source's handler becomes -1, so just one of the two wrappers destroys the world. The
// contacts of the last step are not moved: the new wrapper starts with none.
PoolPhysics::PoolPhysics(PoolPhysics&& other) noexcept
    : handler(std::exchange(other.handler, -1)),
      collisionDataSize(other.collisionDataSize),
      lib_(other.lib_) {}

PoolPhysics& PoolPhysics::operator=(PoolPhysics&& other) noexcept {
    if (this != &other) {
        // The wrapper's own world goes first, or its handle would be overwritten and the world
        // never destroyed. The test above keeps a self-assignment from destroying the world it
        // should keep.
        Destroy();
        handler = std::exchange(other.handler, -1);
        lib_ = other.lib_;
    }
    return *this;
}

// May be called again at no cost: the first call leaves handler at -1, and Ready then fails.
void PoolPhysics::Destroy() {
    if (Ready()) lib_->DestroyPhysics(handler);
    handler = -1;
}

bool PoolPhysics::InitBall(const BallInfoList& ballInfos) {
    if (!Ready()) return false;
    initXy_.clear();
    initAlive_.clear();
    // A null entry keeps its place as a ball at (0, 0) with alive 0, so the balls after it keep
    // their index. Positions are laid out as x, y pairs: three balls give six position ints and
    // three alive ints.
    for (const auto& ball : ballInfos) {
        initXy_.push_back(ball ? ball->posx : 0);
        initXy_.push_back(ball ? ball->posy : 0);
        initAlive_.push_back(ball ? ball->alive : 0);
    }
    int count = static_cast<int>(initAlive_.size());
    if (lib_->InitBallNew(handler, count, initXy_.data(), initAlive_.data()) < 0) {
        LogError(kTag, "the physics library refused " + std::to_string(count) + " balls");
        return false;
    }
    return true;
}

// The result is the body number to hand to SetWallKinematicsParams. A negative one means there is
// no body, either because the library refused it or because there is no world.
int PoolPhysics::CreateWall(const WallInfo& wall) {
    if (!Ready()) return -1;
    int body = lib_->CreateWall(handler, wall.idx, wall.sx, wall.sy, wall.tx, wall.ty);
    if (body < 0) LogError(kTag, "the physics library refused cushion " + std::to_string(wall.idx));
    return body;
}

int PoolPhysics::CreateCircle(const CircleInfo& circle) {
    if (!Ready()) return -1;
    int body = lib_->CreateCircle(handler, circle.idx, circle.posx, circle.posy, circle.radius);
    if (body < 0) LogError(kTag, "the physics library refused circle " + std::to_string(circle.idx));
    return body;
}

int PoolPhysics::CreateHole(const HoleInfo& hole) {
    if (!Ready()) return -1;
    int body = lib_->CreateHole(handler, hole.idx, hole.posx, hole.posy, hole.radius);
    if (body < 0) LogError(kTag, "the physics library refused pocket " + std::to_string(hole.idx));
    return body;
}

bool PoolPhysics::SetWallKinematicsParams(int body, const WallInfo& wall) {
    if (!Ready()) return false;
    if (lib_->setWallKinematicsParams(handler, body, wall.sliding_friction, wall.ange_friction,
                                      wall.crash_coefficient) < 0) {
        LogError(kTag, "the physics library refused the coefficients of cushion " + std::to_string(wall.idx));
        return false;
    }
    return true;
}

bool PoolPhysics::SetHoleParams(int body, const HoleInfo& hole) {
    if (!Ready()) return false;
    if (lib_->setHoleParams(handler, body, hole.targetx, hole.targety, hole.normalx, hole.normaly,
                            hole.angularCos) < 0) {
        LogError(kTag, "the physics library refused the mouth of pocket " + std::to_string(hole.idx));
        return false;
    }
    return true;
}

// The ball is addressed by its idx, while cushions and pockets are addressed by the body number
// from their creation.
bool PoolPhysics::SetBallKinematicsParams(const BallInfo& ball) {
    if (!Ready()) return false;
    if (lib_->setBallKinematicsParams(handler, ball.idx, ball.mass, ball.radius, ball.sliding_friction,
                                      ball.rolling_friction, ball.ange_friction,
                                      ball.crash_coefficient) < 0) {
        LogError(kTag, "the physics library refused the coefficients of ball " + std::to_string(ball.idx));
        return false;
    }
    return true;
}

void PoolPhysics::SetBallLockRotation(const BallInfo& ball) {
    if (!Ready()) return;
    lib_->SetBallLockRotation(handler, ball.idx, ball.lockRotationx ? 1 : 0, ball.lockRotationy ? 1 : 0,
                              ball.lockRotaitonz ? 1 : 0, ball.lockRotationw ? 1 : 0);
}

void PoolPhysics::ResetAllBall() {
    if (Ready()) lib_->ResetAllBall(handler);
}

void PoolPhysics::SetBall(const BallInfo& ball) {
    if (Ready()) lib_->SetBall(handler, ball.idx, ball.posx, ball.posy, ball.alive, ball.stop);
}

void PoolPhysics::SetBallRotate(const BallInfo& ball) {
    if (Ready()) lib_->SetRotate(handler, ball.idx, ball.quaw, ball.quax, ball.quay, ball.quaz);
}

void PoolPhysics::SetBallPosition(const BallInfo& ball) {
    if (!Ready()) return;
    auto block = ball.arrPosParam();
    lib_->FreeBall(handler, block.data());
}

bool PoolPhysics::CheckBall(const BallInfo& ball) {
    if (!Ready()) return false;
    auto block = ball.arrPosParam();
    // The sign reads the other way round here: a negative answer means the ball fits. Without a
    // world the answer is false, the same as for a ball that does not fit.
    return lib_->ChekBall(handler, block.data()) < 0;
}

void PoolPhysics::HitBall(const HitInfo& hitInfo) {
    if (!Ready()) return;
    auto block = hitInfo.arrParam();
    lib_->HitBall(handler, block.data());
}

void PoolPhysics::GetBallInfo(BallInfo& ball) {
    if (!Ready()) return;
    // A failed read returns before anything is written, so the record keeps its old position and
    // orientation.
    if (lib_->GetBallInfo(handler, ball.idx, ballInfoArrRet.data()) < 0) return;
    ball.alive = ballInfoArrRet[0];
    ball.posx = ballInfoArrRet[1];
    ball.posy = ballInfoArrRet[2];
    GetBallRotate(ball);
}

void PoolPhysics::GetBallRotate(BallInfo& ball) {
    if (!Ready()) return;
    // The buffer carries both question and answer: slot 0 takes the ball's idx in, and slots 1 to
    // 4 bring back w, x, y, z.
    ballRotArrRet = {static_cast<double>(ball.idx), 0.0, 0.0, 0.0, 0.0};
    if (lib_->GetRotate(handler, ballRotArrRet.data()) < 0) return;
    ball.quaw = ballRotArrRet[1];
    ball.quax = ballRotArrRet[2];
    ball.quay = ballRotArrRet[3];
    ball.quaz = ballRotArrRet[4];
}

// Fetches the same state block as GetBallInfo but takes only the velocity, from slots 7 and 8;
// alive and the position in the record stay as they were.
void PoolPhysics::GetBallLineVel(BallInfo& ball) {
    if (!Ready()) return;
    if (lib_->GetBallInfo(handler, ball.idx, ballInfoArrRet.data()) < 0) return;
    ball.lineVelx = ballInfoArrRet[7];
    ball.lineVely = ballInfoArrRet[8];
}

bool PoolPhysics::GetAllBalls(int count, std::int32_t* states, double* turns) {
    if (!Ready()) return false;
    // Both calls must report exactly count balls. If the states fall short, the orientations are
    // not asked for.
    return lib_->GetBallInfoAll(handler, count, states) == count &&
           lib_->GetRotateAll(handler, count, turns) == count;
}

int PoolPhysics::Step() {
    // Cleared before the checks, so that a missing world or a failed update can't leave the
    // previous tick's contacts readable.
    contactCount_ = 0;
    if (!Ready()) return 0;
    std::int32_t summary[2] = {0, 0};
    if (lib_->UpdateFrameNew(handler, summary) < 0) return 0;
    if (summary[1] > 0) {
        // summary[1] is the number of contacts to fetch: 3 of them need 3 * collisionDataSize
        // ints. Shrinking a vector keeps its capacity, so the storage of a busy tick serves the
        // quieter ones after it.
        collisionBuffer_.resize(static_cast<std::size_t>(summary[1]) * collisionDataSize);
        const int copied = lib_->UpdateInfoNew(handler, collisionBuffer_.data(), summary[1]);
        // What counts is the number of records copied, not the number announced; a negative answer
        // becomes 0.
        contactCount_ = copied > 0 ? copied : 0;
    }
    return summary[0];
}

CollisionInfo PoolPhysics::Contact(int i) const {
    // Records lie end to end, so record 2 starts 2 * collisionDataSize ints in. The index is not
    // checked here; the caller keeps it below ContactCount().
    return CollisionInfo::FromRecord(collisionBuffer_.data() +
                                     static_cast<std::size_t>(i) * collisionDataSize);
}

void PoolPhysics::Tick(TickInfo& tickInfo) {
    tickInfo.Reset();
    if (!Ready()) return;
    tickInfo.result = Step();
    tickInfo.collisionCount = contactCount_;
    if (contactCount_ == 0) return;
    const auto count = static_cast<std::size_t>(contactCount_);
    // One allocation for all of the tick's records (a break's first tick has dozens); each record
    // is handed out through a pointer that shares the block's lifetime.
    // Each slot is overwritten whole below, so the block skips the zeroing pass.
    std::shared_ptr<CollisionInfo[]> block = std::make_shared_for_overwrite<CollisionInfo[]>(count);
    tickInfo.collisionInfos.reserve(count);
    for (int i = 0; i < contactCount_; ++i) {
        CollisionInfo& slot = block[static_cast<std::size_t>(i)];
        slot = Contact(i);
        // A decoded contact has tick number 0; the caller's number came through Reset unchanged
        // and is stamped on here.
        slot.tick = tickInfo.tick;
        // This pointer aims at one slot but counts references on the whole block, so holding a
        // single record keeps all records of its tick in memory.
        std::shared_ptr<CollisionInfo> record(block, &slot);
        tickInfo.collisionInfos.push_back(record);
        // The list for the kind shares the record with collisionInfos, so a change made through
        // one list shows in the other.
        switch (record->collisionType) {
            case CollisionInfo::BallBall:
                tickInfo.ball2ball.push_back(record);
                break;
            case CollisionInfo::BallWall:
                tickInfo.ball2wall.push_back(record);
                break;
            case CollisionInfo::BallHole:
                tickInfo.ball2bag.push_back(record);
                break;
            default:
                break;  // unknown kinds stay only in collisionInfos
        }
    }
}

}  // namespace banked::core
