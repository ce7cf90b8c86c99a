#pragma once
// VMPVEGLevelInfo: the HUD's child view of the level layout (bound to the HUD's `poolInfo`):
// the level's difficulty and type, as terms of the term tables so they read in the player's
// language.
#include <string>

#include "levels/model/PVEPoolInfo.h"
#include "ui/vm/VMBehaviour.h"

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

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEPoolInfo>(); }
    BANKED_VM(VMPVEGLevelInfo, ui::VMBehaviour, BANKED_PROPERTY(defficultyString, DefficultyString),
              BANKED_PROPERTY(hasDifficulty, HasDifficulty),
              BANKED_PROPERTY(levelTypeString, LevelTypeString))

  private:
    const PVEPoolInfo* Layout() const;
};

// The difficulty's name as a term ("{Level/Difficulty_Hard}"); "" outside 0..3.
std::string DifficultyTerm(int defficulty);

}  // namespace banked::levels
