#pragma once
// The start of every level type: the ball trails and appear animations, then (after the
// screen's start delay) the start tips; Play makes the tips' pieces jump onto the table and
// hands over to play, Close goes back to the main menu without spending a life. The types
// with markers of their own (circles, seals) override the three marked steps.
#include <functional>
#include <memory>

#include "engine/fsm/StateMachine.h"
#include "levels/model/PVEEnums.h"

namespace banked::levels {

class PVEPhaseHost_G;
class PVEParts_G;
class VMPVEGStartTips;

class PVEStartSPerfectHit : public Game::Utils::FSM::IState<PVELevelType, PVEPhaseHost_G> {
  public:
    VMPVEGStartTips* startTips = nullptr;
    PVEPhaseHost_G* pVESStart = nullptr;

    PVELevelType GetStateId() const override { return PVELevelType::PerfectHit; }
    void Enter(PVEPhaseHost_G* usedObject) override;
    // Drops the pending start tips when the phase ends before they appeared, and closes them
    // (or stops their pieces' jump) when it ends while they show.
    void Exit(PVEPhaseHost_G*) override;

    void ShowStartTips();
    void OnPopButton_StartTipsPlay();
    void OnPopButton_StartTipsBackToMain();

  protected:
    PVEParts_G& Mode() const;
    // The type's marker data on the tips (step 2).
    virtual void FillTipsMarkers(VMPVEGStartTips&) {}
    // Once the tips' pieces have landed: before the balls stand, then after.
    virtual void BeforeBallsStand() {}
    virtual void ShowRoundMarkers() {}
    void UnbindTipsButtons();

  private:
    void OnTipsPiecesLanded();
    std::function<void()> cancelTimeout_;
    bool tipsShown_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace banked::levels
