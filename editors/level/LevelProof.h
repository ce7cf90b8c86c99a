#pragma once
// What the level editor does with a level before it is written: a level with no targets
// gets its targets from its recording (each object ball the recorded rounds pocket must be
// pocketed, in any pocket, in any round), a level with no type or shot count gets the
// ordinary ones, and the recorded rounds are replayed through the level checker's proof.
#include <memory>
#include <string>

#include "levels/check/LevelChecker.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::editors {

// Fills what a saved level needs and the designer did not set. Returns the number of
// targets it derived (0 when the level had targets already).
int CompleteForSave(levels::PVEPoolInfo& level);

struct LevelVerdict {
    bool proven = false;
    int rounds = 0;        // rounds the proof played
    int failingRound = 0;  // the round that failed, 0 when none is to blame
    std::string reason;    // the checker's first problem
    // The verdict in the current language: "proven in N rounds" or the failing round and why.
    std::string Text() const;
};

LevelVerdict ProveLevel(const std::shared_ptr<const levels::PVEPoolInfo>& level);

// The level's file text; a draft carries an "editorDraft" member with the reason, which the
// game's reader ignores and the file panel shows.
std::string LevelFileText(const levels::PVEPoolInfo& level, const LevelVerdict& verdict);

}  // namespace banked::editors
