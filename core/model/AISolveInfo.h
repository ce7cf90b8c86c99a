#pragma once
// Shot-search parameters a layout carries. aIResultInfos is filled by the search at run time
// and is not part of the layout's JSON.
#include <memory>
#include <vector>

#include "core/model/HitInfo.h"
#include "engine/data/JsonMapping.h"

namespace banked::core {

struct AISolveInfo {
    std::vector<int> targetBallIdxs;
    float direct = 0.0f;
    float pass = 0.0f;
    float revert = 0.0f;
    float hook = 0.0f;
    bool isFreeBall = false;
    bool isBreak = false;
    int freeballRectLeft = 0;
    int freeballRectTop = 0;
    int freeballRectRight = 0;
    int freeballRectBottom = 0;
    std::vector<HitInfo> aIResultInfos;  // candidate shots found by the search

    std::shared_ptr<AISolveInfo> Clone() const { return std::make_shared<AISolveInfo>(*this); }
};
BANKED_JSON(AISolveInfo, targetBallIdxs, direct, pass, revert, hook, isFreeBall, isBreak, freeballRectLeft,
            freeballRectTop, freeballRectRight, freeballRectBottom)

}  // namespace banked::core
