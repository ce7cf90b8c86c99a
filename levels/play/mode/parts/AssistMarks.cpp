/*
 * Converts the level's assist infos into the mark structs the table module takes. The singular
 * functions convert one info field by field; the plural ones run them over a whole map or list,
 * skip null entries and keep the map keys or the list order. NamedPocketMarks differs in that it
 * selects pockets from the open targets instead of converting ready infos. No state is kept
 * between calls.
 */
#include "levels/play/mode/parts/AssistMarks.h"

#include <algorithm>

namespace banked::levels {

table::BallArrowMark ToArrowMark(const PVEBallArrowInfo& info) {
    table::BallArrowMark mark;
    mark.ballIdx = info.ballIdx;
    mark.typeNumber = info.typeNumber;
    mark.speed = info.speed;
    mark.distance = info.distance;
    mark.count = info.count;
    mark.positions = info.positions;
    for (const auto& [round, collisions] : info.dicCollisionInfos) {
        // Indexing creates the round's entry before any collision is looked at, so a round with
        // only null collisions still appears, with an empty list.
        auto& copies = mark.dicCollisionInfos[round];
        for (const auto& collision : collisions)
            if (collision) copies.push_back(*collision);
    }
    return mark;
}

table::BallCircleMark ToCircleMark(const PVEBallCircleInfo& info) {
    table::BallCircleMark mark;
    mark.ballIdx = info.ballIdx;
    mark.posx = info.posx;
    mark.posy = info.posy;
    for (const PVEBallCircleDetail& ring : info.details) mark.details.push_back({ring.number, ring.scale});
    return mark;
}

table::HoleCloseMark ToHoleCloseMark(const PVEHoleCloseInfo& info) {
    return {info.idx, info.posx, info.posy};
}

std::map<int, table::BallArrowMark> ToArrowMarks(
    const std::map<int, std::shared_ptr<PVEBallArrowInfo>>& infos) {
    std::map<int, table::BallArrowMark> marks;
    // The key is the source map's own, not the info's ballIdx.
    for (const auto& [key, info] : infos)
        if (info) marks.emplace(key, ToArrowMark(*info));
    return marks;
}

std::map<int, table::BallCircleMark> ToCircleMarks(
    const std::map<int, std::shared_ptr<PVEBallCircleInfo>>& infos) {
    std::map<int, table::BallCircleMark> marks;
    for (const auto& [key, info] : infos)
        if (info) marks.emplace(key, ToCircleMark(*info));
    return marks;
}

std::vector<table::HoleCloseMark> ToHoleCloseMarks(
    const std::vector<std::shared_ptr<PVEHoleCloseInfo>>& infos) {
    std::vector<table::HoleCloseMark> marks;
    for (const auto& info : infos)
        if (info) marks.push_back(ToHoleCloseMark(*info));
    return marks;
}

// Marks come out in the order of the targets that first name each pocket. A target whose index
// matches no hole of the level adds nothing.
std::vector<table::PocketMark> NamedPocketMarks(const PVEPoolInfo& level, const TargetInfoList& openTargets,
                                                int roundCount) {
    std::vector<table::PocketMark> marks;
    for (const auto& target : openTargets) {
        if (!target || target->targetType() != PVETargetType::InHole || target->targetIdx == -1) continue;
        // A roundCount of -1 holds for every round; a target with 3 is marked only when the
        // roundCount passed in is 3.
        if (target->roundCount != -1 && target->roundCount != roundCount) continue;
        // Two targets may name the same pocket, for example both with index 2; the second is
        // skipped so the pocket isn't marked again.
        const bool known = std::any_of(marks.begin(), marks.end(), [&](const table::PocketMark& m) {
            return m.idx == target->targetIdx;
        });
        if (known) continue;
        for (const auto& hole : level.holeInfos) {
            if (hole && hole->idx == target->targetIdx) marks.push_back({hole->idx, hole->posx, hole->posy});
        }
    }
    return marks;
}

}  // namespace banked::levels
