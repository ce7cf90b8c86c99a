#pragma once
// An authored level: a table layout plus its recorded solution, targets, arrow guides,
// target circles and sealed pockets. One resource per level,
// "Configs/PVEPooInfos/PoolInfo_<id>".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/model/TickInfo.h"
#include "engine/core/Math.h"
#include "levels/model/HitInfoJson.h"
#include "levels/model/PVERoundMeasure.h"
#include "levels/model/PVETargetInfo.h"
#include "ui/reflect/Reflect.h"

namespace banked::levels {

// One recorded round of the designer's solution.
struct PVERoundInfo {
    int roundCount = 0;  // from 1
    core::BallInfoList startBallInfos;
    core::BallInfoList finishBallInfos;
    core::HitInfo hitInfo;
};
BANKED_JSON(PVERoundInfo, roundCount, startBallInfos, finishBallInfos, hitInfo)

// The animated arrows along one ball's recorded path.
struct PVEBallArrowInfo {
    int ballIdx = 0;
    int roundCount = 0;     // -1 every round
    int typeNumber = 0;     // PVEBallArrowType
    float speed = 0.0f;     // world units per second
    float distance = 0.0f;  // spacing of successive arrows
    int count = 0;          // arrows per group

    // Filled at run time from the last preview run; never stored.
    std::vector<engine::Vec3> positions;
    std::map<int, core::CollisionInfoList> dicCollisionInfos;

    PVEBallArrowType arrowType() const { return static_cast<PVEBallArrowType>(typeNumber); }
    void SetArrowType(PVEBallArrowType type) { typeNumber = static_cast<int>(type); }
};
BANKED_JSON(PVEBallArrowInfo, ballIdx, roundCount, typeNumber, speed, distance, count)
BANKED_REFLECT(PVEBallArrowInfo, ballIdx, roundCount, typeNumber, speed, distance, count)

// One ring of a target circle; its radius is scale times the ring's base radius.
struct PVEBallCircleDetail {
    int number = 0;  // 0..3, index into PoolDefine::BALLCIRCLERADIUS
    float scale = 1.0f;
    int score = 0;
};
BANKED_JSON(PVEBallCircleDetail, number, scale, score)
BANKED_REFLECT(PVEBallCircleDetail, number, scale, score)

// A target circle on the cloth.
struct PVEBallCircleInfo {
    int typeNumber = 0;  // PVEBallCircleType
    int idx = 0;
    int ballIdx = 0;
    int roundCount = 0;  // -1 every round
    int posx = 0;
    int posy = 0;
    std::vector<PVEBallCircleDetail> details;

    PVEBallCircleType circleType() const { return static_cast<PVEBallCircleType>(typeNumber); }
    void SetCircleType(PVEBallCircleType type) { typeNumber = static_cast<int>(type); }

    // The ring with the largest number (the first such); nullptr for a circle without rings.
    const PVEBallCircleDetail* OuterRing() const;
    // The outer ring's radius in physics units; 0 for a circle without rings or with a ring
    // number outside 0..3.
    float OuterRadius() const;
};
BANKED_JSON(PVEBallCircleInfo, typeNumber, idx, ballIdx, roundCount, posx, posy, details)
BANKED_REFLECT(PVEBallCircleInfo, typeNumber, idx, ballIdx, roundCount, posx, posy, details)

// A pocket sealed in one round (-1 matches no round).
struct PVEHoleCloseInfo {
    int idx = 0;
    int roundCount = 0;
    int posx = 0;  // copied from the pocket when a round's seals are gathered; not stored
    int posy = 0;
};
BANKED_JSON(PVEHoleCloseInfo, idx, roundCount)
BANKED_REFLECT(PVEHoleCloseInfo, idx, roundCount, posx, posy)

struct PVEPoolInfo : core::PoolInfo {
    std::vector<PVERoundInfo> roundInfos;
    std::string itemName;
    std::string id;
    std::string desc;
    int typeNumber = 0;  // PVELevelType
    int quality = 0;
    int defficulty = 0;       // 0..3, named by DifficultyNames()
    int totalRoundCount = 0;  // -1 unlimited
    int totalTime = 0;
    TargetInfoList targetInfos;
    std::vector<std::shared_ptr<PVEBallArrowInfo>> ballArrowInfos;
    std::vector<std::shared_ptr<PVEBallCircleInfo>> ballCircleInfos;
    std::vector<std::shared_ptr<PVEHoleCloseInfo>> holeCloseInfos;
    // Written by the level tools, read by no part of the level flow. The kind of shot the
    // level teaches ("StraightPot", "Bank", ...), and how hard the solver measured it: per
    // recorded round, the share of a fixed grid of shots that wins that round from the balls
    // it starts with, and their product (smaller is harder).
    std::string shotKind;
    std::vector<double> roundWinShares;
    double winShare = 0.0;
    // Per recorded round, what its winning grid shots are and how much room the recorded shot
    // leaves (levelsolve --measure); empty until measured.
    std::vector<PVERoundMeasure> roundMeasures;

    PVEPoolInfo() = default;
    // Shares (does not copy) the layout's six members.
    explicit PVEPoolInfo(const core::PoolInfo& info) : core::PoolInfo(info) {}

    PVELevelType levelType() const { return static_cast<PVELevelType>(typeNumber); }
    void SetLevelType(PVELevelType type) { typeNumber = static_cast<int>(type); }

    static constexpr const char* RESOURCE_PREFIX = "Configs/PVEPooInfos/PoolInfo_";
    // The level's layout read afresh from its resource; nothing (logged) when the id names no
    // level or the resource is not one.
    static std::shared_ptr<PVEPoolInfo> Load(const std::string& levelId);
};
BANKED_JSON(PVEPoolInfo, ballInfos, wallInfos, holeInfos, circleInfos, deskInfo, aISolveInfo, roundInfos,
            itemName, id, desc, typeNumber, quality, defficulty, totalRoundCount, totalTime, targetInfos,
            ballArrowInfos, ballCircleInfos, holeCloseInfos, shotKind, roundWinShares, winShare,
            roundMeasures)
// Bindable by name: the level's own fields (the table layout's balls, walls and pockets are the
// table view's, not the screens').
BANKED_REFLECT(PVEPoolInfo, itemName, id, desc, typeNumber, quality, defficulty, totalRoundCount, totalTime,
               targetInfos, ballArrowInfos, ballCircleInfos, holeCloseInfos)

}  // namespace banked::levels
