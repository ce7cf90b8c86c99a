#pragma once
// The aim tutorial's finger overlay: a finger that taps on the goal ghost ball, a finger that
// sweeps a 6 degree arc 70 % of the way from the cue ball to the goal ghost ball, and a finger
// that pulls down the power bar as far as the recorded shot's force.
#include <memory>
#include <vector>

#include "core/model/BallInfo.h"
#include "core/model/SightInfo.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::engine {
class Animator;
class Camera;
class Text;
class RectTransform;
}  // namespace banked::engine

namespace banked::levels {

class VMPVEGGuideAimAndHitPop : public ui::VMBehaviour {
  public:
    // Ghost balls and the cue ball are projected from the height of the balls' centres.
    static constexpr float kBallHeight = 3.131f;
    static constexpr float kSlideHalfArcDegrees = 3.0f;
    static constexpr float kSlideReach = 0.7f;
    // Heights of the advice band's places in the overlay, in the order they are tried.
    static constexpr float kTipsPlaces[] = {392, -392, 200, -200, 0};

    engine::RectTransform* aimFingerContent = nullptr;
    engine::RectTransform* hitContent = nullptr;
    engine::RectTransform* aimFinger = nullptr;
    engine::RectTransform* barArea = nullptr;
    engine::RectTransform* hitFinger = nullptr;
    engine::Animator* animatorAimFinger = nullptr;
    engine::Camera* cameraMain = nullptr;
    engine::Camera* cameraUI = nullptr;
    engine::Vec2 screenPoint{};
    std::shared_ptr<core::BallInfo> cueBallInfo;
    core::SightInfo sightInfoS;
    core::SightInfo sightInfoF;
    float aimFingerDis = 0;
    engine::Vec3 aimCirclePosS{}, aimCirclePosF{}, aimCueBallPos{};
    engine::Vec2 aimCueBallUIPos{}, aimCircleUIPosS{}, aimCircleUIPosF{};
    engine::Vec2 aimFingerSPos{}, aimFingerFPos{};
    engine::TweenPtr tweenAimFinger;
    float force = 0;
    float fillAmount = 0;
    float hitFingerPosyS = 0, hitFingerPosyF = 0;
    engine::TweenPtr tweenHitFinger;
    // A line of advice for the step shown, on a band placed clear of what it points at.
    engine::Text* tipsLabel = nullptr;
    engine::RectTransform* tipsBand = nullptr;
    // The ball the first shot must pot (its number, named in the tap advice), -1 for none.
    int targetBallNumber = -1;

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    void Initialize() override;
    void Clear() override;

    void setAimInfo(const std::shared_ptr<core::BallInfo>& cueBall, const core::SightInfo& current,
                    const core::SightInfo& goal);
    void SetHitInfo(float recordedForce);
    // Moves the advice band to the first of its places (over the table's top, its bottom, then
    // between) that covers none of these world points, the cue ball and the goal ghost ball;
    // with none free, to the place farthest from them. `radius` is the world margin kept.
    void PlaceTipsAway(const std::vector<engine::Vec3>& worldPoints, float radius);
    void ShowClickAimGuide();
    void ShowSlideAimGuide();
    void ShowHitGuide();
    void HideAimGuide();
    void HideHitGuide();

    // The slide's two ends: `reach` of the way from the cue ball to the goal, turned by
    // +halfArc and -halfArc degrees; a goal within 1e-5 of the cue ball gives both ends at it.
    static void SlideEnds(engine::Vec2 cueBall, engine::Vec2 goal, float reach, float halfArcDegrees,
                          engine::Vec2& start, engine::Vec2& end);

    BANKED_VM(VMPVEGGuideAimAndHitPop, ui::VMBehaviour)

  private:
    // A world point of the table in `aimFingerContent` coordinates.
    engine::Vec2 ToContent(engine::Vec3 world);
};

}  // namespace banked::levels
