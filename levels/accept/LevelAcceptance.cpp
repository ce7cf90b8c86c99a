/*
 * Decides whether a layout or level is fit to use by collecting refusal lines, where an empty list
 * means accepted. Null records are looked for first, and a layout without any goes on to
 * PhysicsRefusals. A level adds the checks of its own lists to those of its layout. The Accept
 * functions log the lines and reduce them to a bool, which LoadPlayableLevel uses to hand out a
 * level or nothing.
 */
#include "levels/accept/LevelAcceptance.h"

#include "engine/core/Log.h"
#include "levels/accept/PhysicsAcceptance.h"

namespace banked::levels {
namespace {

constexpr const char* kTag = "LevelAcceptance";

// Positions count from 0, so a list of record, null, record gives one line naming position 1. An
// empty list gives none.
template <typename List>
void MissingRecords(const List& list, const std::string& what, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) out.push_back("the " + what + " list has no record at position " + std::to_string(i));
    }
}

bool Accept(const std::vector<std::string>& refusals, const std::string& what, const char* tag) {
    for (const auto& refusal : refusals) LogError(tag, what + " is refused: " + refusal);
    return refusals.empty();
}

}  // namespace

std::vector<std::string> LayoutRefusals(const core::PoolInfo& layout) {
    std::vector<std::string> refusals;
    MissingRecords(layout.ballInfos, "layout's ball", refusals);
    MissingRecords(layout.wallInfos, "layout's cushion", refusals);
    MissingRecords(layout.holeInfos, "layout's pocket", refusals);
    MissingRecords(layout.circleInfos, "layout's circle", refusals);
    if (!layout.deskInfo) refusals.push_back("the layout has no table bed");
    // The library is asked only about a whole layout: what is missing cannot be tried.
    if (!refusals.empty()) return refusals;
    return PhysicsRefusals(layout);
}

std::vector<std::string> LevelRefusals(const PVEPoolInfo& level) {
    // A level is checked as a layout first. Its own lists are still gone through when the layout
    // is refused, so one pass reports both.
    std::vector<std::string> refusals = LayoutRefusals(level);
    MissingRecords(level.targetInfos, "level's target", refusals);
    MissingRecords(level.ballArrowInfos, "level's arrow", refusals);
    MissingRecords(level.ballCircleInfos, "level's target circle", refusals);
    MissingRecords(level.holeCloseInfos, "level's seal", refusals);
    for (const PVERoundInfo& round : level.roundInfos) {
        const std::string name = "recorded round " + std::to_string(round.roundCount);
        MissingRecords(round.startBallInfos, name + "'s starting ball", refusals);
        MissingRecords(round.finishBallInfos, name + "'s finishing ball", refusals);
    }
    return refusals;
}

bool AcceptLayout(const core::PoolInfo& layout, const std::string& what, const char* tag) {
    return Accept(LayoutRefusals(layout), what, tag);
}

bool AcceptLevel(const PVEPoolInfo& level, const std::string& what, const char* tag) {
    return Accept(LevelRefusals(level), what, tag);
}

std::shared_ptr<PVEPoolInfo> LoadPlayableLevel(const std::string& levelId) {
    if (levelId.empty()) return nullptr;
    auto level = PVEPoolInfo::Load(levelId);
    // The null test must stay first, since AcceptLevel is given the dereferenced level.
    if (!level || !AcceptLevel(*level, "level '" + levelId + "'", kTag)) return nullptr;
    return level;
}

}  // namespace banked::levels
