/*
 * Runs the start sub-state for the level's type in a nested machine and reports the level's start
 * to analytics. The machine is built anew on each entry and moved to None on exit.
 */
#include "levels/play/mode/PVESStart_G.h"

#include "levels/play/mode/PVE_G.h"
#include "levels/play/mode/types/PVEStartSMasterRoad.h"
#include "levels/play/mode/types/PVEStartSNormalHit.h"
#include "levels/play/mode/types/PVEStartSNormalHitSeal.h"
#include "levels/play/mode/types/PVEStartSPerfectHit.h"
#include "platform/PlinSDK.h"

namespace banked::levels {

PVEParts_G& PVESStart_G::Mode() const { return *pVE; }

void PVESStart_G::Enter(PVE_G* usedObject) {
    pVE = usedObject;
    sm = std::make_unique<PVEStartSM>(this);
    sm->RegisterState(std::make_unique<PVEStartSPerfectHit>(), 0, true);
    sm->RegisterState(std::make_unique<PVEStartSMasterRoad>(), 0, true);
    sm->RegisterState(std::make_unique<PVEStartSNormalHit>(), 0, true);
    sm->RegisterState(std::make_unique<PVEStartSNormalHitSeal>(), 0, true);
    sm->ChangeState(pVE->ctr->LevelType());
    // Sent on every entry to this phase, after the sub-state is chosen; the difficulty name is
    // empty when the layout's index has no name.
    platform::PlinSDK::Instance().Analytics_GameStart(pVE->ctr->pVEMgr->info.currentLevelNumber,
                                                      pVE->defficultyString());
}

void PVESStart_G::Exit(PVE_G*) {
    if (sm) sm->ChangeState(PVELevelType::None);
}

}  // namespace banked::levels
