#pragma once
// The level assists on the table: target circles, glows and trails on chosen balls, and the
// markers of sealed pockets. The level modes hand it table-side copies of their records.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/pool/PoolCore.h"
#include "engine/resources/Prefab.h"
#include "table/markers/GameBagClose.h"
#include "table/markers/GameBallArrowLine.h"
#include "table/markers/GameBallCircle.h"
#include "table/markers/GamePocketMark.h"

namespace banked::table {

class GameBallTargetEffect;
class GameBallTrail;

class GamePoolAssist : public engine::Component {
  public:
    GameBallArrowLine* arrowLine = nullptr;
    engine::GameObject* ballCircleContent = nullptr;
    engine::PrefabRef ballCirclePrefab, ballTargetEffectPrefab, ballTrailPrefab, bagClosePrefab,
        pocketMarkPrefab;
    std::map<int, GameBallCircle*> circles;
    std::map<int, GameBallTargetEffect*> dicTargetEffects;
    std::map<int, GameBallTrail*> dicBallTrail;
    std::map<int, GameBagClose*> dicBagClose;
    std::vector<GameBagClose*> bagCloses;
    std::map<int, GamePocketMark*> dicPocketMarks;

    void Initialize();
    void ShowLine(const std::map<int, BallArrowMark>& dicArrowInfo);
    void HideLine();
    // The circles grow in ring by ring; with `isAni` false they stand at once (the level's
    // start, where the tips' circle piece has just landed in their place).
    void ShowCircles(const std::map<int, BallCircleMark>& dicCircleInfo, std::function<void()> onFinish,
                     bool isAni = true);
    void HideCircles(std::function<void()> onFinish);
    void ShowTargetEffects(const std::vector<std::shared_ptr<core::BallInfo>>& ballInfos);
    void HideTargetEffects();
    void ShowBallTrails(const std::vector<std::shared_ptr<core::BallInfo>>& ballInfos);
    void HideBallTrails();
    void ShowBagCloses(const std::vector<HoleCloseMark>& holeCloseInfos, std::function<void()> onFinish,
                       bool isAni);
    // Rings the named pockets of the wanted list, takes the ring off those no longer named.
    void ShowPocketMarks(const std::vector<PocketMark>& pockets);
    void HidePocketMarks();
    void BallCircleMinFlush(int ballIdx);
    void Clear();
};

}  // namespace banked::table
