#pragma once
// The table view: shows one pool table and everything on it. It initialises the pool core
// from a layout, makes one view per ball, shadow and pocket from pooled templates, binds the
// aiming tools to the core's shared records, plays the contact sounds and sparks, and
// forwards the frame and fixed-step ticks. The mode that owns it picks which tools show.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/pool/PoolCore.h"
#include "engine/resources/Prefab.h"
#include "table/helpers/Audior.h"

namespace banked::table {

class GameBall;
class GameBallShadow;
class GameBag;
class GameBallCtr;
class GameSighter;
class GameTable;
class GamePowerBar;
class GameSpinBtn;
class GameSpinCtr;
class GameAimWheel;

class GamePool : public engine::Component {
  public:
    engine::PrefabRef ballPrefab, ballShadowPrefab, bagPrefab, ballInHolePrefab, ballCtrPrefab;
    GameSighter* sighter = nullptr;
    GameTable* table = nullptr;
    GamePowerBar* powerBar = nullptr;
    GameSpinBtn* spinBtn = nullptr;
    GameSpinCtr* spinCtr = nullptr;
    GameAimWheel* aimWheel = nullptr;
    Audior* audior = nullptr;
    engine::PrefabRef hitBallEffectPrefab, ball2BallEffectPrefab, ball2WallEffectPrefab;

    std::vector<GameBall*> gameBalls;
    std::vector<GameBallShadow*> gameBallShadows;
    std::vector<GameBag*> gameBags;
    std::vector<GameBallCtr*> gameBallCtrs;

    bool Initialize();
    bool Initialize(std::string_view poolInfoName);
    bool Initialize(const std::shared_ptr<core::PoolInfo>& poolInfo);
    void Clear();
    void UpdateSelf(float deltaTime);
    void FixedUpdateSelf(float deltaTime);
    // Shot controls on: the table touch, the power bar, the spin button, the fine-aim wheel and
    // the sight.
    void Playing();
    void Looking();
    void Waiting();
    void HitWithAni(float forceNormalized, std::function<void()> onHitFinish);
    void EnableBallFree(const std::shared_ptr<core::BallInfo>& ballInfo);
    void DisableBallFree(const std::shared_ptr<core::BallInfo>& ballInfo);
    void EnableBallsFree();
    void DisableBallsFree();
    void EnableGameBallsTouch();
    void DisableGameBallsTouch();
    void EnableGameBallTouch(const std::shared_ptr<core::BallInfo>& ballInfo);
    void DisableGameBallTouch(const std::shared_ptr<core::BallInfo>& ballInfo);
    void PlayBallInAnis();
    GameBall* GetGameBall(const std::shared_ptr<core::BallInfo>& ballInfo) const;
    GameBall* GetGameBall(int ballIdx) const;

    void OnEvent_HitBallUpdate(const core::HitInfo& hitInfo);
    void OnEvent_Ball2Ball(const std::shared_ptr<core::BallInfo>& a, const std::shared_ptr<core::BallInfo>& b,
                           const std::shared_ptr<core::CollisionInfo>& collisionInfo);
    void OnEvent_Ball2Wall(const std::shared_ptr<core::BallInfo>& a,
                           const std::shared_ptr<core::WallInfo>& wall,
                           const std::shared_ptr<core::CollisionInfo>& collisionInfo);

  private:
    // The table touch, power bar, spin controls and aim wheel go away between shots.
    void HideShotControls();
    void PlayEffect(const engine::PrefabRef& prefab, int posx, int posy);
    std::shared_ptr<core::PoolInfo> poolInfo_;
};

}  // namespace banked::table
