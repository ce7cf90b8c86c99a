#pragma once
// One world of the native physics library, spoken to in table records: packs parameter blocks,
// unpacks ball states and contacts, and runs one tick into a TickInfo.
//
// The wrapper owns its world: it is released by Destroy(), by the destructor and when the
// wrapper is replaced by assignment. Without a loaded library (logged once) handler stays -1 and
// every call does nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/native/PoolLibrary.h"
#include "core/model/TickInfo.h"
#include "core/model/HitInfo.h"

namespace banked::core {

class PoolPhysics {
  public:
    int handler = -1;  // the world's handle; -1 when the wrapper holds no world
    int collisionDataSize = CollisionInfo::kInts;
    std::array<double, 5> ballRotArrRet{};          // orientation buffer, reused
    std::array<std::int32_t, 13> ballInfoArrRet{};  // ball state buffer, reused

    // Creates a world in the process's library.
    PoolPhysics();
    // Creates a world in the given library (tests pass one opened by path).
    explicit PoolPhysics(const PoolLibrary* library);
    ~PoolPhysics();
    PoolPhysics(const PoolPhysics&) = delete;
    PoolPhysics& operator=(const PoolPhysics&) = delete;
    PoolPhysics(PoolPhysics&& other) noexcept;
    PoolPhysics& operator=(PoolPhysics&& other) noexcept;

    void Destroy();

    // The setters return false (logged) when the library refuses the record.
    bool InitBall(const BallInfoList& ballInfos);
    int CreateWall(const WallInfo& wall);
    int CreateCircle(const CircleInfo& circle);
    int CreateHole(const HoleInfo& hole);
    bool SetWallKinematicsParams(int body, const WallInfo& wall);
    bool SetHoleParams(int body, const HoleInfo& hole);
    bool SetBallKinematicsParams(const BallInfo& ball);
    void SetBallLockRotation(const BallInfo& ball);

    void ResetAllBall();
    void SetBall(const BallInfo& ball);
    // Orientation w, x, y, z from quaw, quax, quay, quaz.
    void SetBallRotate(const BallInfo& ball);
    // Moves the ball (FreeBall with the ball position block).
    void SetBallPosition(const BallInfo& ball);
    // True when the ball fits at its position without overlap.
    bool CheckBall(const BallInfo& ball);
    void HitBall(const HitInfo& hitInfo);

    // alive, posx, posy and the orientation, read into the record.
    void GetBallInfo(BallInfo& ball);
    void GetBallRotate(BallInfo& ball);
    void GetBallLineVel(BallInfo& ball);
    // Balls 0..count-1 in two calls, for a reader of the whole table: each ball's state block
    // (POOL_BALL_INFO_INTS ints, the slots of GetBallInfo) into states and its orientation
    // (w, x, y, z) into turns, both sized for count balls. False, nothing read, when there is no
    // world or it has fewer balls.
    bool GetAllBalls(int count, std::int32_t* states, double* turns);

    // One tick: tickInfo is reset (its tick number kept) and filled with the tick's contacts.
    void Tick(TickInfo& tickInfo);
    // One tick whose contacts are left as the library wrote them, for a caller that looks at a few
    // of them rather than every one: ContactCount() and Contact(i) read them until the next tick.
    // Returns the tick's result (1 while balls still move; 0 without a world).
    int Step();
    int ContactCount() const { return contactCount_; }
    // Contact i of the last Step() (0 <= i < ContactCount()), its tick number left 0.
    CollisionInfo Contact(int i) const;

    const PoolLibrary* Library() const { return lib_; }

  private:
    bool Ready() const { return lib_ != nullptr && handler >= 0; }

    const PoolLibrary* lib_ = nullptr;
    std::vector<std::int32_t> initXy_;  // reused for InitBall
    std::vector<std::int32_t> initAlive_;
    std::vector<std::int32_t> collisionBuffer_;  // reused for every tick's contacts
    int contactCount_ = 0;                       // records of the last tick in collisionBuffer_
};

}  // namespace banked::core
