/*
 * Prepares a level for its file and judges whether its recorded rounds hold up. CompleteForSave
 * fills gaps in place, ProveLevel condenses the checker's result into a verdict, and LevelFileText
 * writes the level with a draft mark if the proof failed. Completion has to run before the proof
 * for the derived targets to be judged.
 */
#include "editors/level/LevelProof.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "editors/common/EditorUi.h"

namespace banked::editors {

int CompleteForSave(levels::PVEPoolInfo& level) {
    if (level.typeNumber == 0) level.SetLevelType(levels::PVELevelType::NormalHit);
    if (level.totalRoundCount == 0) level.totalRoundCount = static_cast<int>(level.roundInfos.size());
    // Targets already present are left untouched, and the return value 0 says that none were made.
    if (!level.targetInfos.empty()) return 0;
    std::vector<bool> pocketed(level.ballInfos.size(), false);
    for (const auto& round : level.roundInfos) {
        for (const auto& start : round.startBallInfos) {
            // A ball counts as pocketed when one round starts with it alive and finishes with it
            // not alive. Ball 0 is left out.
            if (!start || start->idx <= 0 || start->alive != 1) continue;
            for (const auto& finish : round.finishBallInfos) {
                if (finish && finish->idx == start->idx && finish->alive != 1 &&
                    start->idx < static_cast<int>(pocketed.size())) {
                    pocketed[static_cast<std::size_t>(start->idx)] = true;
                }
            }
        }
    }
    int made = 0;
    for (std::size_t idx = 1; idx < pocketed.size(); ++idx) {
        if (!pocketed[idx]) continue;
        auto target = std::make_shared<levels::PVETargetInfo>();
        // Targets are numbered from 0 in ball order: if balls 2 and 5 went down, target 0 gets
        // ball 2 and target 1 gets ball 5. A ball pocketed in several rounds still gives one
        // target.
        target->idx = made++;
        target->SetTargetType(levels::PVETargetType::InHole);
        target->ballIdx = static_cast<int>(idx);
        target->targetIdx = -1;
        target->roundCount = -1;
        level.targetInfos.push_back(target);
    }
    return made;
}

LevelVerdict ProveLevel(const std::shared_ptr<const levels::PVEPoolInfo>& level) {
    LevelVerdict verdict;
    const levels::LevelCheckResult result =
        levels::LevelChecker::Check(level, level && !level->id.empty() ? level->id : "new level");
    verdict.proven = result.Ok();
    verdict.rounds = result.roundsPlayed;
    if (!result.problems.empty()) {
        // The verdict keeps the first problem alone. A reason beginning "round 3 " also sets
        // failingRound to 3, which makes Text name the round; other reasons are told as unproven.
        verdict.reason = result.problems.front();
        std::smatch match;
        static const std::regex kRound("^round ([0-9]+) ");
        if (std::regex_search(verdict.reason, match, kRound))
            verdict.failingRound = std::stoi(match[1].str());
    }
    return verdict;
}

std::string LevelVerdict::Text() const {
    if (proven)
        return ui::Translate(rounds == 1 ? "ProvenInOneRound" : "ProvenIn",
                             {static_cast<std::int64_t>(rounds)});
    if (failingRound > 0)
        return ui::Translate("FailsInRound", {static_cast<std::int64_t>(failingRound), reason});
    return ui::Translate("Unproven", {reason});
}

std::string LevelFileText(const levels::PVEPoolInfo& level, const LevelVerdict& verdict) {
    nlohmann::json json = level;
    // The reason is stored in the file itself, so an unproven level can be told from a proven one,
    // which gets no editorDraft entry here.
    if (!verdict.proven) json["editorDraft"] = {{"reason", verdict.reason}};
    return json.dump(2);
}

}  // namespace banked::editors
