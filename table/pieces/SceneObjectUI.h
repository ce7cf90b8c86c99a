#pragma once
// A piece of the level's opening picture: a ball, a sealed pocket or a target circle that
// first sits in an interface slot and is then thrown onto the table, landing exactly where
// the main camera shows the matching table point.
//
// The table is seen from straight above, so a jump along the world's height would not show.
// Every piece therefore looks larger the higher it is above the table (as a thing coming
// toward the viewer does), and its shadow stays on the cloth, sliding away as it rises: the
// jump's arc reads as a hop off the table and back.
#include <functional>
#include <memory>

#include "engine/core/Curve.h"
#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace banked::table {

class SceneObjectUI : public engine::Component {
  public:
    engine::AnimationCurve jumpCurve = engine::AnimationCurve::Linear(0, 1);
    float targetH2F = 3.167f;  // height of a ball's centre resting on the table
    engine::Handle<engine::Camera> cameraUI, cameraUI3D, cameraMain;
    engine::Vec3 screenPoint{}, startPos{}, targetPos{}, uiPos{};
    float defaultH = 0;
    engine::TweenPtr tween;                      // the fall into the slot
    std::shared_ptr<engine::Sequence> sequence;  // the jump onto the table

    // How the height reads from above: the child scaled by it (sprites) and the shadow that
    // stays on the table. Either may be missing.
    engine::GameObject* visual = nullptr;
    engine::SpriteRenderer* shadow = nullptr;
    engine::Vec2 shadowSize{0.42f, 0.42f};
    // The eye's distance above the table for the apparent size of a raised piece.
    float liftViewDistance = 12.0f;

    ~SceneObjectUI() override = default;

    virtual void JumpToTable(std::function<void()> onFinish, float delay) = 0;
    virtual void Initialize();
    virtual void SetUIPosition(engine::Vec3 uiPos, float defaultH);
    virtual void RefreshScale(float scale);
    virtual void FallDownAni(float delay);
    virtual void Show();
    virtual void Hide();
    virtual void Clear();
    void ClearAni();

    // The height of a piece resting on the table, in the interface camera's world.
    float RestHeight() const;
    // Where a piece lands for the table point (posx, posy) in fixed point.
    engine::Vec3 TableTarget(int posx, int posy) const;
    // How much larger a piece `lift` world units above the table looks.
    static float LiftScale(float lift, float viewDistance);

    void LateUpdate(float dt) override;
    void OnDestroy() override { ClearAni(); }

  protected:
    // Builds the sequence: wait, then a hop to `to` joined with scaling to 1, both eased by
    // the jump curve. Callers may append more; `Finish` ends it with onFinish.
    void StartJump(engine::Vec3 to, float power, float duration, float wait);
    void Finish(std::function<void()> onFinish);
    engine::EaseFunction JumpEase() const;
    // Shows the piece at its height above the table: the visual's scale and the shadow.
    virtual void ApplyLift(float magnify, float lift);
};

}  // namespace banked::table
