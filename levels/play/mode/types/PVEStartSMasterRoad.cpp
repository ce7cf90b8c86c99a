#include "levels/play/mode/types/PVEStartSMasterRoad.h"

#include <string>

#include "engine/kit/ExtentionFun.h"
#include "levels/play/hud/VMPVEGStartTips.h"
#include "levels/play/mode/parts/AssistMarks.h"
#include "levels/play/mode/parts/PVEParts_G.h"
#include "table/markers/GamePoolAssist.h"

namespace banked::levels {

void PVEStartSMasterRoad::FillTipsMarkers(VMPVEGStartTips& tips) {
    RulerMgr_G& rules = *Mode().ctr->rulerMgr;
    tips.UpdateDicBallCircleInfo(rules.dataFactory->GetDicBallCircleInfo(rules.info.roundCount));
}

void PVEStartSMasterRoad::BeforeBallsStand() {
    Mode().SetStartState(true);
    engine::ExtentionFun::CLog("round " + std::to_string(Mode().ctr->rulerMgr->info.roundCount));
}

void PVEStartSMasterRoad::ShowRoundMarkers() {
    RulerMgr_G& rules = *Mode().ctr->rulerMgr;
    // The tips' circle piece has just landed where the circle is: it stands there at once, so
    // the target is on the table from the first moment the shot can be played.
    Mode().poolAssist->ShowCircles(
        ToCircleMarks(rules.dataFactory->GetDicBallCircleInfo(rules.info.roundCount)), {}, false);
}

}  // namespace banked::levels
