// The turn editor's level operations.
#include <map>

#include "editors/turns/GameEditor.h"

namespace banked::editors {
namespace {

// Null entries stay null, so each index keeps its ball. The level then holds its own balls, apart
// from the ones the caller goes on moving.
core::BallInfoList CloneBalls(const core::BallInfoList& list) {
    core::BallInfoList copy;
    for (const auto& ball : list) copy.push_back(ball ? ball->CloneInfo() : nullptr);
    return copy;
}

}  // namespace

void GameEditor::SetInitialBallInfos(const core::BallInfoList& balls) {
    levelInfo->initialBallInfos = CloneBalls(balls);
}

// Updates the first record with the same idx, and only its alive value and position; a ball that
// is not in the list is not added.
void GameEditor::SetInitialBallInfo(const core::BallInfo& ball) {
    for (auto& record : levelInfo->initialBallInfos) {
        if (!record || record->idx != ball.idx) continue;
        record->alive = ball.alive;
        record->posx = ball.posx;
        record->posy = ball.posy;
        return;
    }
}

void GameEditor::AddTurnInfo(std::shared_ptr<TurnInfo> turn) {
    if (!levelInfo->turnInfos) levelInfo->turnInfos = std::make_shared<TurnList>();
    levelInfo->turnInfos->push_back(std::move(turn));
}

void GameEditor::SetTurnInfo(std::size_t i, std::shared_ptr<TurnInfo> turn) {
    if (!levelInfo->turnInfos || i >= levelInfo->turnInfos->size()) return;
    (*levelInfo->turnInfos)[i] = std::move(turn);
}

// Null stands for a missing list, an index past the end or a null entry. Turn number 0 minus 1,
// cast to size_t, wraps to the largest value and so fails the bounds test too.
std::shared_ptr<TurnInfo> GameEditor::GetTurnInfo(std::size_t i) const {
    if (!levelInfo->turnInfos || i >= levelInfo->turnInfos->size()) return nullptr;
    return (*levelInfo->turnInfos)[i];
}

std::shared_ptr<TurnInfo> GameEditor::GetLastTurnInfo() const {
    if (!levelInfo->turnInfos || levelInfo->turnInfos->empty()) return nullptr;
    return levelInfo->turnInfos->back();
}

void GameEditor::RemoveLastTurnInfo() {
    if (levelInfo->turnInfos && !levelInfo->turnInfos->empty()) levelInfo->turnInfos->pop_back();
}

// With 2 turns stored the new one gets number 3, because TurnCount is read before the push.
void GameEditor::AddNewTurnInfo() {
    auto turn = std::make_shared<TurnInfo>();
    turn->number = TurnCount() + 1;
    AddTurnInfo(std::move(turn));
}

// The setters for the shot, the contacts and the ball maps call this first, as they dereference
// GetLastTurnInfo, which is null for a missing or empty list.
void GameEditor::CheckTurnInfoNullOrEmpty() {
    if (!levelInfo->turnInfos) levelInfo->turnInfos = std::make_shared<TurnList>();
    if (levelInfo->turnInfos->empty()) levelInfo->turnInfos->push_back(std::make_shared<TurnInfo>());
}

void GameEditor::SetLastTurnHitInfo(const core::HitInfo& hit) {
    CheckTurnInfoNullOrEmpty();
    GetLastTurnInfo()->hitInfo = hit.CloneInfo();
}

// Replaces the contacts and skips null ones. The list passed in must not be the last turn's own,
// since that is cleared before the copy.
void GameEditor::SetLastTurnCollisionInfos(const core::CollisionInfoList& list) {
    CheckTurnInfoNullOrEmpty();
    auto& target = GetLastTurnInfo()->collisionInfos;
    target.clear();
    for (const auto& c : list)
        if (c) target.push_back(c->CloneInfo());
}

void GameEditor::SetLastTurnCollisionInfo(const core::CollisionInfo& collision) {
    CheckTurnInfoNullOrEmpty();
    GetLastTurnInfo()->collisionInfos.push_back(collision.CloneInfo());
}

void GameEditor::SetLastTurnStartMap(const core::BallInfoList& balls) {
    CheckTurnInfoNullOrEmpty();
    GetLastTurnInfo()->startBallInfos = CloneBalls(balls);
}

void GameEditor::SetLastTurnFinishMap(const core::BallInfoList& balls) {
    CheckTurnInfoNullOrEmpty();
    GetLastTurnInfo()->finishBallInfos = CloneBalls(balls);
}

// Needs the start map, the finish map and the contacts to be stored already; without a turn it
// does nothing.
void GameEditor::SetLastTurnTargetInfos() {
    auto turn = GetLastTurnInfo();
    if (turn) turn->targetInfos = DeriveTargets(*turn);
}

// Compares the two ball maps by idx, groups the contacts by idxA, then builds the targets in the
// order of startBallInfos. If ball 3 moves and stays on the table after a contact with cushion 2,
// its target holds CrashWall with targetId 2, then InCircle with targetId -1.
std::vector<std::shared_ptr<TargetInfo>> DeriveTargets(const TurnInfo& turn) {
    // The balls that moved or left the table, as they finished.
    core::BallInfoList changed;
    for (const auto& start : turn.startBallInfos) {
        if (!start) continue;
        for (const auto& finish : turn.finishBallInfos) {
            if (!finish || finish->idx != start->idx) continue;
            // The comparison is exact, so the smallest change in position counts as a move. A ball
            // with no entry in the finish map is left out.
            if (finish->posx != start->posx || finish->posy != start->posy || finish->alive != start->alive)
                changed.push_back(finish->CloneInfo());
            break;
        }
    }
    // The predicted contacts, grouped by their first ball in their order.
    std::map<int, core::CollisionInfoList> byBall;
    // A contact counts for idxA alone: with idxA 0 and idxB 3 it goes to the group of ball 0, and
    // ball 3 gets no condition from it.
    for (const auto& c : turn.collisionInfos)
        if (c) byBall[c->idxA].push_back(c->CloneInfo());

    std::vector<std::shared_ptr<TargetInfo>> targets;
    for (const auto& ball : changed) {
        auto target = std::make_shared<TargetInfo>();
        target->ballId = ball->idx;
        if (auto group = byBall.find(ball->idx); group != byBall.end()) {
            for (const auto& c : group->second) {
                auto condition = std::make_shared<ConditionInfo>();
                // Any type other than BallBall and BallWall falls through to InHole.
                const ConditionType type =
                    c->collisionType == core::CollisionInfo::BallBall   ? ConditionType::CrashBall
                    : c->collisionType == core::CollisionInfo::BallWall ? ConditionType::CrashWall
                                                                        : ConditionType::InHole;
                condition->typeNumber = static_cast<int>(type);
                condition->targetId = c->idxB;
                target->conditionInfos.push_back(condition);
            }
            // An idx repeated in the start map can give a second target; with the group gone, that
            // one does not repeat the contacts.
            byBall.erase(group);
        }
        if (ball->alive == 1) {
            auto inCircle = std::make_shared<ConditionInfo>();
            inCircle->typeNumber = static_cast<int>(ConditionType::InCircle);
            inCircle->targetId = -1;
            target->conditionInfos.push_back(inCircle);
        }
        targets.push_back(target);
    }
    return targets;
}

}  // namespace banked::editors
