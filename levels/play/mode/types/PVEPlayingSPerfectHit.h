#pragma once
// Every round of a level: the balls glide to the round's layout, the markers are set up and
// input comes on; the shot's verdict is acted on when the balls rest. The types with markers
// of their own (arrow guides and circles, seals) override the marked steps.
#include <functional>
#include <memory>

#include "core/pool/PoolCoreStateId.h"
#include "engine/fsm/StateMachine.h"
#include "levels/play/mode/parts/PVESId_G.h"
#include "levels/model/PVEEnums.h"

namespace banked::levels {

class PVEPhaseHost_G;
class PVEParts_G;

class PVEPlayingSPerfectHit : public Game::Utils::FSM::IState<PVELevelType, PVEPhaseHost_G> {
  public:
    PVEPhaseHost_G* pVESPlaying = nullptr;

    ~PVEPlayingSPerfectHit() override;
    PVELevelType GetStateId() const override { return PVELevelType::PerfectHit; }
    void Enter(PVEPhaseHost_G* usedObject) override;
    void Exit(PVEPhaseHost_G* usedObject) override;

    void OnEvent_StateUpdate(PVESId_G sid);
    void OnEvent_CoreStateEnter(core::PoolCoreStateId id);
    void Playing_SyncBalls();
    void Playing_SyncPoolAssist();

  protected:
    PVEParts_G& Mode() const;
    // The round's markers once the balls have arrived (the shot record is fresh already).
    virtual void SyncMarkers();
    // All balls at rest, before the verdict is acted on.
    virtual void OnBallsRest() {}
    // Before the listeners go.
    virtual void BeforeExit() {}
    // `step`, to run later only while this sub-state is still the entered one (a glide or a
    // marker animation may finish after the phase ended).
    std::function<void()> WhileEntered(std::function<void()> step) const;

  private:
    void Unsubscribe();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool subscribed_ = false;
};

}  // namespace banked::levels
