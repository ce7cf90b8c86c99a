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
    Mode().poolAssist->ShowCircles(
        ToCircleMarks(rules.dataFactory->GetDicBallCircleInfo(rules.info.roundCount)), {});
}

}  // namespace banked::levels
