/*
 * Passes the controller's phase commands to the level's phase machine, and listens just from
 * entering this phase until leaving it.
 */
#include "levels/play/mode/PVESNone_G.h"

#include "levels/play/mode/PVE_G.h"

namespace banked::levels {

void PVESNone_G::Enter(PVE_G* usedObject) {
    pVE = usedObject;
    pVE->ctr->onStateUpdate.Add(this, &PVESNone_G::OnEvent_StateUpdate);
}

void PVESNone_G::Exit(PVE_G*) {
    if (pVE) pVE->ctr->onStateUpdate.Remove(this, &PVESNone_G::OnEvent_StateUpdate);
}

void PVESNone_G::OnEvent_StateUpdate(PVESId_G id) { pVE->sm->ChangeState(id); }

}  // namespace banked::levels
