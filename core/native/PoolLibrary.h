#pragma once
// The native physics library, opened at run time by name and every entry point resolved once.
#include <memory>
#include <string>
#include <string_view>

#include "physics/pool_1_0.h"

namespace banked::core {

struct PoolLibrary {
    static constexpr const char* kName = "pool_1_0";

    decltype(&::InitPhysics_1_0) InitPhysics_1_0 = nullptr;
    decltype(&::DestroyPhysics) DestroyPhysics = nullptr;
    decltype(&::InitBallNew) InitBallNew = nullptr;
    decltype(&::SetBallLockRotation) SetBallLockRotation = nullptr;
    decltype(&::setBallKinematicsParams) setBallKinematicsParams = nullptr;
    decltype(&::CreateWall) CreateWall = nullptr;
    decltype(&::setWallKinematicsParams) setWallKinematicsParams = nullptr;
    decltype(&::CreateCircle) CreateCircle = nullptr;
    decltype(&::CreateHole) CreateHole = nullptr;
    decltype(&::setHoleParams) setHoleParams = nullptr;
    decltype(&::ResetAllBall) ResetAllBall = nullptr;
    decltype(&::SetBall) SetBall = nullptr;
    decltype(&::SetRotate) SetRotate = nullptr;
    decltype(&::FreeBall) FreeBall = nullptr;
    decltype(&::ChekBall) ChekBall = nullptr;
    decltype(&::HitBall) HitBall = nullptr;
    decltype(&::UpdateFrameNew) UpdateFrameNew = nullptr;
    decltype(&::UpdateInfoNew) UpdateInfoNew = nullptr;
    decltype(&::GetBallInfo) GetBallInfo = nullptr;
    decltype(&::GetRotate) GetRotate = nullptr;
    decltype(&::GetBallInfoAll) GetBallInfoAll = nullptr;
    decltype(&::GetRotateAll) GetRotateAll = nullptr;

    // Opens "lib<name>.so" (or a path, when name contains a slash). Nothing, with a logged error
    // naming the library or the first missing entry point, when that fails.
    static std::unique_ptr<PoolLibrary> Open(std::string_view name);
    // The process's library, opened on first use; nullptr (logged once) if it cannot be opened.
    static const PoolLibrary* Shared();

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    explicit PoolLibrary(Key) {}
    PoolLibrary(const PoolLibrary&) = delete;
    PoolLibrary& operator=(const PoolLibrary&) = delete;
    ~PoolLibrary();

  private:
    void* handle_ = nullptr;
};

}  // namespace banked::core
