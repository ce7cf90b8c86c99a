/*
 * Adds arrow lines and target circles to the base round setup. SyncMarkers clears the old markers,
 * then Playing_SyncLineCircles draws the new ones and switches play on. Straight after the start
 * phase the circles already stand, so Playing() is called directly; in later passes it is handed
 * to ShowCircles as the callback.
 */
#include "levels/play/mode/types/PVEPlayingSMasterRoad.h"

#include "levels/play/mode/parts/AssistMarks.h"
#include "levels/play/mode/parts/MetTargets.h"
#include "levels/play/mode/parts/PVEParts_G.h"
#include "table/markers/GamePoolAssist.h"
#include "table/GamePool.h"

namespace banked::levels {

void PVEPlayingSMasterRoad::SyncMarkers() {
    PVEParts_G& pVE = Mode();
    pVE.poolAssist->HideLine();
    if (pVE.GetStartState()) {
        Playing_SyncLineCircles();
        return;
    }
    // The last round's circles go before this round's are drawn.
    pVE.poolAssist->HideCircles(WhileEntered([this] { Playing_SyncLineCircles(); }));
}

void PVEPlayingSMasterRoad::Playing_SyncLineCircles() {
    PVEParts_G& pVE = Mode();
    RulerMgr_G& rules = *pVE.ctr->rulerMgr;
    const int round = rules.info.roundCount;
    // With roundCount 2 no lines are drawn, and those hidden in SyncMarkers stay hidden.
    if (round <= 1) pVE.poolAssist->ShowLine(ToArrowMarks(rules.dataFactory->GetDicBallArrowInfo(round)));
    pVE.poolAssist->ShowTargetEffects(rules.dataFactory->GetTargetBallInfos(round));
    pVE.poolAssist->ShowPocketMarks(
        NamedPocketMarks(*rules.dataFactory->poolInfo, rules.info.targetInfos, round));
    if (pVE.GetStartState()) {
        // The flag serves one pass only; left set, the next round would skip both hiding the old
        // circles and drawing its own.
        pVE.SetStartState(false);
        pVE.gamePool->Playing();
        return;
    }
    // The callback captures the pool alone, so it needs nothing from this sub-state when it runs.
    table::GamePool* pool = pVE.gamePool;
    pVE.poolAssist->ShowCircles(ToCircleMarks(rules.dataFactory->GetDicBallCircleInfo(round)),
                                [pool] { pool->Playing(); });
}

void PVEPlayingSMasterRoad::OnBallsRest() {
    PVEParts_G& pVE = Mode();
    for (const auto& target : LastMetTargets(pVE.ctr->rulerMgr->info, PVETargetType::InCircle))
        pVE.FlyTargetToHud(target);
}

void PVEPlayingSMasterRoad::BeforeExit() {
    Mode().poolAssist->HideLine();
    Mode().poolAssist->HideCircles({});
}

}  // namespace banked::levels
