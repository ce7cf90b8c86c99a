#pragma once
// VMEffectFlyToTarget ("Panel_FlyToTarget"): effects that pop out of a point of the table, pause
// a moment, then fly to an element of the interface. The level mode uses it to carry a met
// target from its ball to the HUD's target item and waits for it before showing a result.
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/resources/Prefab.h"
#include "engine/tween/Sequence.h"
#include "levels/play/effects/FloatingRequests.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMEffectFlyToTarget : public ui::VMBehaviour {
  public:
    static constexpr float kPopOutSeconds = 0.5f;
    static constexpr float kPauseSeconds = 0.1f;

    engine::PrefabRef iconPrefab;
    float minHorSpawnAngle = 10, maxHorSpawnAngle = 30;
    float minVerSpawnAngle = 10, maxVerSpawnAngle = 30;
    float minDistance = 1, maxDistance = 2;  // kept for the panel's authoring; the flight ignores them
    float flySpeed = 30;                     // panel units per second
    engine::Vec3 offset{};
    engine::Vec3 radPos{};
    engine::Vec3 screenPoint{}, localPoint{}, startPos{}, targetPos{}, flyStartPos{};
    float flyTime = 0;
    std::vector<engine::Handle<engine::GameObject>> goEffcts;
    std::vector<std::shared_ptr<engine::Sequence>> sequences;
    engine::Handle<engine::Camera> cameraMain, cameraUI;

    void Initialize() override;
    // A FloatingEffectFlyToTargetInfo record starts its effects; anything else is ignored.
    void UpdateDataContext(ui::Value data) override;
    // Every effect removed at once; no pending onFinish runs.
    void Clear() override;

    void FlyToUI(const FloatingEffectFlyToTargetInfo& info);
    bool CheckAllEffectsFinished() const { return goEffcts.empty(); }

    const ui::TypeInfo* GetDataContactType() const override {
        return &ui::TypeOf<FloatingEffectFlyToTargetInfo>();
    }
    BANKED_VM(VMEffectFlyToTarget, ui::VMBehaviour)

  private:
    void LaunchOne(const FloatingEffectFlyToTargetInfo& info);
    void Finish(engine::GameObject* effect, const std::shared_ptr<engine::Sequence>& sequence);
};

}  // namespace banked::levels
