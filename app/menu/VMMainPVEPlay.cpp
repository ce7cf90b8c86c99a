/*
 * Drives the play card: the level number, a difficulty text picked by the pool's index, and one
 * style object that appears after a delay. Show hides the styles and schedules the reveal, and
 * Clear cancels it.
 */
#include "app/menu/VMMainPVEPlay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace banked::game {

std::string VMMainPVEPlay::DefficultyString() const {
    if (!poolInfo) return {};
    const int d = poolInfo->defficulty;
    // An index outside the table gives an empty text instead of reading past its end.
    if (d < 0 || d >= static_cast<int>(defficultyStrings.size())) return {};
    return defficultyStrings[static_cast<size_t>(d)];
}

void VMMainPVEPlay::Initialize() {
    VMBehaviour::Initialize();
    engine::GameObject* button = GetGameObject().FindChild("Button_Play");
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr)
        image->alphaHitTestMinimumThreshold = 1.0f;
}

void VMMainPVEPlay::UpdateLevelNumber(int number) {
    currentLevelNumber = number;
    SetDirty("currentLevelNumber");
}

void VMMainPVEPlay::SetPoolInfo(std::shared_ptr<levels::PVEPoolInfo> info) {
    poolInfo = std::move(info);
    refresh();
}

void VMMainPVEPlay::HideStyles() {
    for (auto& style : goLevelStyles)
        if (auto* o = style.Get()) o->SetActive(false);
}

void VMMainPVEPlay::Show() {
    VMBehaviour::Show();
    HideStyles();
    // Drops a reveal still waiting from an earlier Show, so two cannot run.
    StopRoutine(styleRoutine_);
    styleRoutine_ = StartRoutine(engine::WaitSeconds(delayPlayStyleAni), [this] {
        styleRoutine_ = 0;
        // The pool info is read when the wait ends, so one set during the delay decides the style.
        if (!poolInfo) return;
        const int type = poolInfo->typeNumber;
        if (type < 0 || type >= static_cast<int>(goLevelStyles.size())) return;
        if (auto* o = goLevelStyles[static_cast<size_t>(type)].Get()) o->SetActive(true);
    });
}

void VMMainPVEPlay::Clear() {
    StopRoutine(styleRoutine_);
    styleRoutine_ = 0;
    VMBehaviour::Clear();
}

}  // namespace banked::game
