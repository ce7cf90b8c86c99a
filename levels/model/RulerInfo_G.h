#pragma once
// The judged state of the level being played; in memory only.
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/model/HitInfo.h"
#include "levels/model/PVETargetInfo.h"

namespace banked::levels {

struct RoundInfo_G {
    int roundCount = 0;
    core::BallInfoList ballInfos;  // the balls at the start of the round
    core::HitInfo hitInfo;         // not filled by the level mode
    TargetInfoList fTargetInfos;   // targets met by this round's shot
};

struct RulerInfo_G {
    int roundCount = 1;  // the round being played, from 1
    RoundInfo_G roundInfo;
    std::vector<RoundInfo_G> roundInfos;  // rounds already played, oldest first
    float time = 0.0f;
    TargetInfoList targetInfos;  // targets not yet met
    int roundResetCount = 0;
};

struct RulerResultInfo_G {
    core::BallInfoList ballInfos;  // the balls as judged after the last shot
    int resultTypeNumber = 0;      // RulerResultType_G
    int detailTypeNumber = 0;      // RulerResultDetailType_G
    int failReasonNumber = 0;      // RulerFailReason_G: why a failure lost the level

    RulerResultType_G resultType() const { return static_cast<RulerResultType_G>(resultTypeNumber); }
    RulerResultDetailType_G detailType() const {
        return static_cast<RulerResultDetailType_G>(detailTypeNumber);
    }
    RulerFailReason_G failReason() const { return static_cast<RulerFailReason_G>(failReasonNumber); }
    void SetVerdict(RulerResultType_G result, RulerResultDetailType_G detail,
                    RulerFailReason_G reason = RulerFailReason_G::None) {
        resultTypeNumber = static_cast<int>(result);
        detailTypeNumber = static_cast<int>(detail);
        failReasonNumber = static_cast<int>(reason);
    }
};

}  // namespace banked::levels
