#pragma once
// VMPVEGLevelInfo: the HUD's child view of the level layout (bound to the HUD's `poolInfo`):
// the level's difficulty and type, as terms of the term tables so they read in the player's
// language.
#include <string>

#include "levels/model/PVEPoolInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGLevelInfo : public ui::VMBehaviour {
  public:
    // "{Level/Difficulty_Easy}" ... "{Level/Difficulty_Legendary}"; "" without a layout or for
    // a difficulty outside the four.
    std::string DefficultyString() const;
    // False without a layout or for a difficulty outside the four: the difficulty badge hides.
    bool HasDifficulty() const { return !DefficultyString().empty(); }
    // "{Level/Type_PerfectHit}" ...; "" without a layout or for an unknown type.
    std::string LevelTypeString() const;
    // What the level teaches: its `itemName` and `desc` keys as terms; "" without a layout or
    // for a key the term tables do not hold, so a raw key is never shown.
    std::string LessonNameString() const;
    std::string LessonDescString() const;

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEPoolInfo>(); }
    BANKED_VM(VMPVEGLevelInfo, ui::VMBehaviour, BANKED_PROPERTY(defficultyString, DefficultyString),
              BANKED_PROPERTY(hasDifficulty, HasDifficulty),
              BANKED_PROPERTY(levelTypeString, LevelTypeString),
              BANKED_PROPERTY(lessonNameString, LessonNameString),
              BANKED_PROPERTY(lessonDescString, LessonDescString))

  private:
    const PVEPoolInfo* Layout() const;
};

// The difficulty's name as a term ("{Level/Difficulty_Hard}"); "" outside 0..3.
std::string DifficultyTerm(int defficulty);

// `key` as a term ("PVE/Kind/Bank/Name" -> "{PVE/Kind/Bank/Name}") when it is one and the term
// tables translate it; "" otherwise.
std::string KnownTerm(const std::string& key);

}  // namespace banked::levels
