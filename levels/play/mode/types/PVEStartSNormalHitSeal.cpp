/*
 * Gives the current round's pocket seals to the start tips and, once the tips' pieces have landed,
 * to the table.
 */
#include "levels/play/mode/types/PVEStartSNormalHitSeal.h"

#include "levels/play/hud/VMPVEGStartTips.h"
#include "levels/play/mode/parts/AssistMarks.h"
#include "levels/play/mode/parts/PVEParts_G.h"
#include "table/markers/GamePoolAssist.h"
#include "table/GamePool.h"

namespace banked::levels {

void PVEStartSNormalHitSeal::FillTipsMarkers(VMPVEGStartTips& tips) {
    RulerMgr_G& rules = *Mode().ctr->rulerMgr;
    tips.UpdateBagCloseInfos(rules.dataFactory->GetHoleCloseInfos(rules.info.roundCount));
}

// Makes the playing sub-state skip drawing the seals on its first pass, as ShowRoundMarkers will
// have put them up by then.
void PVEStartSNormalHitSeal::BeforeBallsStand() { Mode().SetStartState(true); }

void PVEStartSNormalHitSeal::ShowRoundMarkers() {
    PVEParts_G& pVE = Mode();
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    table::GamePool* pool = pVE.gamePool;
    pVE.poolAssist->ShowBagCloses(
        ToHoleCloseMarks(rules.dataFactory->GetHoleCloseInfos(rules.info.roundCount)),
        [pool] { pool->Playing(); }, false);
}

}  // namespace banked::levels
