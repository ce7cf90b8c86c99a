#pragma once
// A glow that follows a target ball, coloured once by the ball it was first bound to.
#include <memory>
#include <vector>

#include "core/pool/PoolCore.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace banked::table {

class GameBallTargetEffect : public engine::Component {
  public:
    std::vector<engine::Color> trailColors;
    engine::ParticleSystem* particle = nullptr;
    std::shared_ptr<core::BallInfo> ballInfo;
    bool isSetColor = false;

    void Awake() override;
    void Initialize() { isSetColor = false; }
    void Binding(const std::shared_ptr<core::BallInfo>& info);
    void Unbinding();
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }
    void Clear();
    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);
};

}  // namespace banked::table
