#pragma once
// The sandbox's owner of the table: racks the standard table, lets the player place the cue
// ball behind the head string at the break (and after a scratch), answers the power bar and
// the placement handle on the message center, plays each shot with the cue animation, and
// brings the aiming tools back when the balls stop. Keys for desktop players: left/right turn
// the aim (shift: finer), up/down set the power, space shoots, R re-racks, J shows how a
// level opens: the balls wait in interface slots and are thrown onto their places.
#include <memory>

#include "core/pool/PoolCore.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "table/messages/GameCtrUpdateType.h"
#include "table/controls/ShotKeys.h"

namespace banked::table {

class GamePool;
class SandboxRackThrow;

class SandboxMode : public engine::Component {
  public:
    enum class Phase { Racking, Playing, Hitting, Rolling, Throwing };

    GamePool* gamePool = nullptr;
    SandboxRackThrow* rackThrow = nullptr;
    Phase phase = Phase::Racking;
    int shots = 0;
    ShotKeys shotKeys;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate(float dt) override;
    void Update(float dt) override;

    void Rack();
    // Plays the shot the core holds (through the cue animation), as the power bar's release does.
    void Shoot();
    // Lifts the balls into the interface slots and throws them back onto the table; the aim
    // tools return when the last one has landed.
    void ThrowRack();

    void OnEvent_Power(const int& force, const GameCtrUpdateType& type);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void OnEvent_Freeball(const core::BallInfo& ballInfo, const GameCtrUpdateType& type);
    void OnEvent_FinishWork(const std::shared_ptr<core::PoolInfo>& poolInfo);

  private:
    void EnterPlaying(bool allowPlacement);
    void OnKey(const engine::KeyEvent& key);
    engine::InputListenerId keyListener_ = 0;
    bool subscribed_ = false;
    bool placement_ = false;  // whether the cue ball may be placed in the current turn
};

}  // namespace banked::table
