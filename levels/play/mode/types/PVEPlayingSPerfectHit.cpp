/*
 * Runs the round loop of the playing phase. Playing_SyncBalls sends the balls to the round's
 * layout, and its arrival callback resets the hit info and calls SyncMarkers, which leads to
 * Playing(). When the core enters Work the target highlights go; when it enters Wait the verdict
 * is acted on. The controller answers with a state event: Playing starts the loop again, another
 * id changes the phase.
 */
#include "levels/play/mode/types/PVEPlayingSPerfectHit.h"

#include "core/pool/PoolCore.h"
#include "levels/play/mode/parts/AssistMarks.h"
#include "levels/play/mode/parts/PVEPhaseHost_G.h"
#include "table/markers/GamePoolAssist.h"
#include "table/GamePool.h"

namespace banked::levels {

using core::PoolCore;

PVEPlayingSPerfectHit::~PVEPlayingSPerfectHit() { Unsubscribe(); }

PVEParts_G& PVEPlayingSPerfectHit::Mode() const { return pVESPlaying->Mode(); }

void PVEPlayingSPerfectHit::Enter(PVEPhaseHost_G* usedObject) {
    pVESPlaying = usedObject;
    Mode().ctr->onStateUpdate.Add(this, &PVEPlayingSPerfectHit::OnEvent_StateUpdate);
    PoolCore::current().coreSM->onEnterState.Add(this, &PVEPlayingSPerfectHit::OnEvent_CoreStateEnter);
    subscribed_ = true;
    // Each entry gets a new flag, so a callback left over from an earlier entry can't run in this
    // one.
    alive_ = std::make_shared<bool>(true);
    Playing_SyncBalls();
}

void PVEPlayingSPerfectHit::Exit(PVEPhaseHost_G*) {
    BeforeExit();
    Unsubscribe();
    // A glide still under way must not set up this round's markers after the phase ended.
    *alive_ = false;
}

void PVEPlayingSPerfectHit::Unsubscribe() {
    // Exit and the destructor both come here. The check makes the second call do nothing, and
    // keeps a sub-state that was never entered from using Mode() through a null pVESPlaying.
    if (!subscribed_) return;
    subscribed_ = false;
    Mode().ctr->onStateUpdate.Remove(this, &PVEPlayingSPerfectHit::OnEvent_StateUpdate);
    if (PoolCore::HasCurrent() && PoolCore::current().coreSM)
        PoolCore::current().coreSM->onEnterState.Remove(this, &PVEPlayingSPerfectHit::OnEvent_CoreStateEnter);
}

void PVEPlayingSPerfectHit::Playing_SyncBalls() {
    auto onArrived = WhileEntered([this] { Playing_SyncPoolAssist(); });
    PoolCore::current().SetBalls(
        Mode().ctr->rulerMgr->info.roundInfo.ballInfos, [onArrived] { onArrived(); },
        core::PoolUpdateType::Lerp);
}

std::function<void()> PVEPlayingSPerfectHit::WhileEntered(std::function<void()> step) const {
    std::weak_ptr<bool> alive = alive_;
    return [alive, step = std::move(step)] {
        // The lock fails once the flag's owner has dropped it; a false value means Exit has run.
        if (auto a = alive.lock(); a && *a) step();
    };
}

void PVEPlayingSPerfectHit::Playing_SyncPoolAssist() {
    PoolCore::current().ResetHitInfo();
    SyncMarkers();
}

void PVEPlayingSPerfectHit::SyncMarkers() {
    PVEParts_G& pVE = Mode();
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    pVE.poolAssist->ShowTargetEffects(rules.dataFactory->GetTargetBallInfos(rules.info.roundCount));
    pVE.poolAssist->ShowPocketMarks(
        NamedPocketMarks(*rules.dataFactory->poolInfo, rules.info.targetInfos, rules.info.roundCount));
    pVE.gamePool->Playing();
}

void PVEPlayingSPerfectHit::OnEvent_CoreStateEnter(core::PoolCoreStateId id) {
    if (id == core::PoolCoreStateId::Work) {
        Mode().poolAssist->HideTargetEffects();
    } else if (id == core::PoolCoreStateId::Wait) {
        // Must come before UpdateGameState, whose event can start the next round or change the
        // phase while the met targets still have to be flown.
        OnBallsRest();
        Mode().ctr->UpdateGameState();
    }
}

void PVEPlayingSPerfectHit::OnEvent_StateUpdate(PVESId_G sid) {
    if (sid == PVESId_G::Playing) {
        Playing_SyncBalls();
    } else {
        Mode().ChangePhase(sid);
    }
}

}  // namespace banked::levels
