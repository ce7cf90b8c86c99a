#pragma once
// The aim-and-shoot tutorial of a player's first level: the recorded solution's aim line
// stays drawn on the table while a finger shows what to do next: tap on the goal ghost ball
// when the aim is far off, slide for the fine turn once within 1.5 degrees, and, within 0.1
// degrees, how far to pull the power bar. The first shot completes it for good.
#include <memory>

#include "core/model/BallInfo.h"
#include "core/model/HitInfo.h"
#include "core/model/SightInfo.h"
#include "engine/core/Math.h"
#include "levels/play/mode/guide/IGuide.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked {
namespace engine {
class SourceCollection;
}
namespace table {
class GameSighterGuide;
}
}  // namespace banked

namespace banked::levels {

class RulerMgr_G;

class VMPVEGGuideAimAndHitPop;

class Guide_AimAndHit : public IGuide {
  public:
    enum class GuideStep { None = 0, ClickAim = 1, SlideAim = 2, Hit = 3 };
    static constexpr float kSlideWithinDegrees = 1.5f;
    static constexpr float kHitWithinDegrees = 0.1f;

    GuideMgr* guideMgr = nullptr;
    engine::SourceCollection* sc = nullptr;
    table::GameSighterGuide* sighterGuide = nullptr;
    VMPVEGGuideAimAndHitPop* aimAndHitPop = nullptr;
    std::shared_ptr<core::BallInfo> cueBallInfo;
    core::SightInfo sightInfoS;
    core::SightInfo sightInfoF;
    engine::Vec2 tDirection{};
    engine::Vec2 cDirection{};
    GuideStep nGuideStep = GuideStep::None;
    GuideStep cGuideStep = GuideStep::None;
    float c2tAngle = 0.0f;
    bool isStartGuide = false;

    ~Guide_AimAndHit() override;
    GuideType GetGuideType() const override { return GuideType::AimAndHit; }
    void Initialize(GuideMgr* owner) override { guideMgr = owner; }
    bool Check() override;
    void Clear() override;

    // The step for the current and goal aims; `angleDegrees` receives the angle between them.
    static GuideStep CalGuideStep(engine::Vec2 current, engine::Vec2 goal, float* angleDegrees = nullptr);
    void Guide_State();

    void OnEvent_UpdateSight(const core::SightInfo& sightInfo);
    void OnEvent_HitBallUpdate(const core::HitInfo& hitInfo);
    void OnEvent_ForceUpdate(const int& force, const GameCtrUpdateType& updateType);

  private:
    // World margin the advice keeps around a ball or pocket it points at: about a pocket's mouth.
    static constexpr float kTipsMargin = 0.6f;
    void PointAtTheGoal(const RulerMgr_G& rules);
    bool subscribed_ = false;
};

}  // namespace banked::levels
