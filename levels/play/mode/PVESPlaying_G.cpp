/*
 * Connects the table to the mode while shots are played: power changes, shots and pocketed balls
 * reach PVE_G's handlers, and a nested machine runs the sub-state for the level's type. Exit
 * removes the same subscriptions, so the two lists must stay matched.
 */
#include "levels/play/mode/PVESPlaying_G.h"

#include "core/pool/PoolCore.h"
#include "engine/messages/MsgCenter.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/play/mode/types/PVEPlayingSMasterRoad.h"
#include "levels/play/mode/types/PVEPlayingSNormalHit.h"
#include "levels/play/mode/types/PVEPlayingSNormalHitSeal.h"
#include "levels/play/mode/types/PVEPlayingSPerfectHit.h"
#include "table/messages/DataEventType.h"

namespace banked::levels {

PVEParts_G& PVESPlaying_G::Mode() const { return *pVE; }

void PVESPlaying_G::Enter(PVE_G* usedObject) {
    pVE = usedObject;
    engine::MsgCenter::AddListener(DataEventType::GamePowerUpdate, pVE, &PVE_G::OnEvent_ForceUpdate, false);
    engine::MsgCenter::AddListener(DataEventType::GameHitBallUpdate, pVE, &PVE_G::OnEvent_HitBallUpdate,
                                   false);
    if (core::PoolCore::HasCurrent())
        core::PoolCore::current().onUpdateBall2Hole.Add(pVE, &PVE_G::OnEvent_Ball2Bag);
    // Replaces the machine kept from an earlier visit, so that coming back after a round is taken
    // back sets up the level type's sub-state afresh.
    sm = std::make_unique<PVEPlayingSM>(this);
    sm->RegisterState(std::make_unique<PVEPlayingSPerfectHit>(), 0, true);
    sm->RegisterState(std::make_unique<PVEPlayingSMasterRoad>(), 0, true);
    sm->RegisterState(std::make_unique<PVEPlayingSNormalHit>(), 0, true);
    sm->RegisterState(std::make_unique<PVEPlayingSNormalHitSeal>(), 0, true);
    sm->ChangeState(pVE->ctr->LevelType());
}

void PVESPlaying_G::Exit(PVE_G*) {
    // Without a mode nothing was subscribed, so there is nothing to undo.
    if (!pVE) return;
    engine::MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, pVE, &PVE_G::OnEvent_ForceUpdate);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, pVE, &PVE_G::OnEvent_HitBallUpdate);
    if (core::PoolCore::HasCurrent())
        core::PoolCore::current().onUpdateBall2Hole.Remove(pVE, &PVE_G::OnEvent_Ball2Bag);
    if (sm) sm->ChangeState(PVELevelType::None);
}

}  // namespace banked::levels
