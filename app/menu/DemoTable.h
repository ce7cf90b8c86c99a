#pragma once
// DemoTable: the table behind the main menu, playing the waiting level's recorded shots by
// itself in a loop: 2 s before each shot; after the last one the balls glide back to the
// opening layout and round 1 comes again. The demo is watched, not played: the table's own
// controls stay hidden while it runs.
#include <functional>
#include <memory>
#include <string>

#include "table/messages/GameCtrUpdateType.h"
#include "core/model/HitInfo.h"
#include "core/pool/PoolCoreStateId.h"
#include "engine/core/Object.h"
#include "engine/kit/ExtentionFun.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::table {
class GamePool;
}

namespace banked::game {

class DemoTable {
  public:
    static constexpr float kShotDelay = 2.0f;

    // `layout` is the level's opening picture and recording; it is shared, never changed.
    explicit DemoTable(std::shared_ptr<levels::PVEPoolInfo> layout);
    ~DemoTable() { Stop(); }  // the table and the pool core call back into this object
    DemoTable(const DemoTable&) = delete;
    DemoTable& operator=(const DemoTable&) = delete;

    // Sets the table view up to play on a copy of the level `levelId`, read afresh, so the
    // layout stays the demo's opening picture.
    void SetUp(table::GamePool* pool, const std::string& levelId);
    // Glides the balls to the opening layout; the first shot follows once they rest.
    void Start();
    // Clears the table, shows its controls again and cancels a waiting shot. Once only; the
    // destructor does it too.
    void Stop();

    // Whether a shot is waiting for its strike.
    bool ShotPending() const { return static_cast<bool>(hitCancelHandler); }

    std::shared_ptr<levels::PVEPoolInfo> poolInfo;
    int roundCount = 0;  // rounds struck in this loop
    engine::ExtentionFun::Action hitCancelHandler;

  private:
    void Auto_Hit(std::function<void()> onFinish);
    void Auto_ResetPool();
    void OnEvent_CoreStateEnter(core::PoolCoreStateId id);
    void OnEvent_Power(const int& force, const GameCtrUpdateType& type);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);

    engine::Handle<table::GamePool> gamePool_;
    bool stopped_ = false;
};

}  // namespace banked::game
