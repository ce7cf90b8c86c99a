/*
 * Sets up a sealed-pocket round: ball highlights and pocket marks first, then the seals, whose
 * callback switches play on.
 */
#include "levels/play/mode/types/PVEPlayingSNormalHitSeal.h"

#include "core/pool/PoolCore.h"
#include "levels/play/mode/parts/AssistMarks.h"
#include "levels/play/mode/parts/PVEParts_G.h"
#include "table/markers/GamePoolAssist.h"
#include "table/GamePool.h"

namespace banked::levels {

void PVEPlayingSNormalHitSeal::SyncMarkers() {
    PVEParts_G& pVE = Mode();
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    const int round = rules.info.roundCount;
    pVE.poolAssist->ShowTargetEffects(rules.dataFactory->GetTargetBallInfos(round));
    pVE.poolAssist->ShowPocketMarks(
        NamedPocketMarks(*rules.dataFactory->poolInfo, rules.info.targetInfos, round));
    // The start phase has already put this round's seals up, so the first pass only uses up the
    // flag and starts play; later passes go on to ShowBagCloses.
    if (pVE.GetStartState()) {
        pVE.SetStartState(false);
        pVE.gamePool->Playing();
        return;
    }
    table::GamePool* pool = pVE.gamePool;
    pVE.poolAssist->ShowBagCloses(
        ToHoleCloseMarks(rules.dataFactory->GetHoleCloseInfos(round)), [pool] { pool->Playing(); }, true);
}

}  // namespace banked::levels
