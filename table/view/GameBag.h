#pragma once
// One pocket: sits at the pocket's position, and when the core reports a ball entering it,
// plays the pot sound graded by speed, puffs its effect and starts a falling ball.
#include <memory>

#include "core/pool/PoolCore.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/resources/Prefab.h"
#include "table/helpers/Audior.h"

namespace banked::table {

class GameBallInHole;

class GameBag : public engine::Component {
  public:
    Audior* audior = nullptr;
    engine::ParticleSystem* inHoleEffect = nullptr;
    std::shared_ptr<core::HoleInfo> holeInfo;
    engine::PrefabRef ballInHolePrefab;
    engine::GameObject* contentRoot = nullptr;

    void Initialize(engine::PrefabRef inHolePrefab, engine::GameObject* root);
    void Binding(const std::shared_ptr<core::HoleInfo>& info);
    void Unbinding();
    void Show();
    void Hide();
    void Clear();
    void OnEvent_Ball2Bag(const std::shared_ptr<core::BallInfo>& ballInfo,
                          const std::shared_ptr<core::HoleInfo>& hole,
                          const std::shared_ptr<core::CollisionInfo>& collisionInfo);

    // Falling balls started by this pocket and not yet finished.
    int DroppingCount() const { return dropping_; }

  private:
    int dropping_ = 0;
};

}  // namespace banked::table
