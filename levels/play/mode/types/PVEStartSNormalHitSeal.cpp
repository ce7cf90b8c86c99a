#include "levels/types/PVEStartSNormalHitSeal.h"

#include "levels/hud/VMPVEGStartTips.h"
#include "levels/mode/AssistMarks.h"
#include "levels/mode/PVESStart_G.h"
#include "levels/mode/PVE_G.h"
#include "table/markers/GamePoolAssist.h"
#include "table/view/GamePool.h"

namespace banked::levels {

void PVEStartSNormalHitSeal::FillTipsMarkers(VMPVEGStartTips& tips) {
    RulerMgr_G& rules = *Mode().ctr->rulerMgr;
    tips.UpdateBagCloseInfos(rules.dataFactory->GetHoleCloseInfos(rules.info.roundCount));
}

void PVEStartSNormalHitSeal::BeforeBallsStand() { Mode().SetStartState(true); }

void PVEStartSNormalHitSeal::ShowRoundMarkers() {
    PVE_G& pVE = Mode();
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    table::GamePool* pool = pVE.gamePool;
    pVE.poolAssist->ShowBagCloses(
        ToHoleCloseMarks(rules.dataFactory->GetHoleCloseInfos(rules.info.roundCount)),
        [pool] { pool->Playing(); }, false);
}

}  // namespace banked::levels
