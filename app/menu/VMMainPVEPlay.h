#pragma once
// VMMainPVEPlay: the main screen's card of the level waiting to be played: its number, its
// difficulty by name, and the style badge of its level type, which shows a moment after the
// card does.
#include <memory>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::game {

class VMMainPVEPlay : public ui::VMBehaviour {
  public:
    // Indexed by level type; an index without an object shows no badge.
    std::vector<engine::Handle<engine::GameObject>> goLevelStyles;
    // Indexed by difficulty (terms of the texts, translated when shown).
    std::vector<std::string> defficultyStrings;
    float delayPlayStyleAni = 1.0f;
    int currentLevelNumber = 0;
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;

    // The difficulty's name; empty for a difficulty outside the list, or without a layout.
    std::string DefficultyString() const;

    void UpdateLevelNumber(int number);
    void SetPoolInfo(std::shared_ptr<levels::PVEPoolInfo> info);
    // Also makes the card's Play button take touches only on its opaque pixels.
    void Initialize() override;
    void Show() override;
    void Clear() override;

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMMainPVEPlay, ui::VMBehaviour, BANKED_MEMBER(currentLevelNumber),
              BANKED_PROPERTY(defficultyString, DefficultyString))

  private:
    void HideStyles();
    engine::RoutineId styleRoutine_ = 0;
};

}  // namespace banked::game
