/*
 * Builds the start tips pop, hidden, and returns its view model. The frame comes first because the
 * view model sits on its root and the sections hang from its card. The header then yields a second
 * view model for the level's details, which the lesson binds to, so header and lesson run in that
 * order. Targets and slots are not filled here: the builder leaves a row, a template and empty
 * pictures on the view model for later use. Sections are placed downwards from the card's top
 * edge, the hint and the play button upwards from its bottom edge.
 */
#include "levels/play/hud/PVEStartTipsPanel.h"

#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/UiBuilder.h"
#include "levels/play/hud/DifficultyPill.h"
#include "levels/play/hud/HudStyle.h"
#include "levels/play/hud/TargetItemPrefab.h"
#include "levels/play/hud/VMPVEGLevelInfo.h"
#include "table/TablePrefabs.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingImage.h"
#include "ui/binding/BindingTMP.h"
#include "ui/pops/PopFrame.h"
#include "ui/pops/PopKeys.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::levels {

namespace eui = engine::ui;
using engine::GameObject;

namespace {

// With 18 slots this makes two full rows of nine. The plate's size and the slot positions follow
// from these three values, but the card's width of 660 is fixed separately and has to hold the
// result.
constexpr int kColumns = 9;
constexpr float kSlot = 60;
constexpr float kGap = 4;
// The lesson (what the level teaches) sits under the level's type and pushes the rest down.
constexpr float kLessonHeight = 112;

// Binds the frame's own title label to the level number, then adds a row with the difficulty pill
// and the level's type. The row carries its own view model, bound as a child to "poolInfo", and it
// is returned so that the lesson can bind to the same one.
VMPVEGLevelInfo& BuildHeader(VMPVEGStartTips& tips, const ui::PopFrame& frame) {
    auto* title = ui::BindComponent<ui::BindingTMP>(tips, frame.title->GetGameObject(), "currentLevelNumber");
    title->isFormat = true;
    title->formatString = "{Level/StartTips_Title}";

    auto* rect = eui::CreateRect(*frame.card, "GO_LevelInfo", {{0.5f, 1}, {0, -128}, {560, 48}});
    auto* info = rect->GetGameObject().AddComponent<VMPVEGLevelInfo>();
    ui::BindChildVM(tips, *info, "poolInfo");
    BuildDifficultyPill(rect->GetGameObject(), *info, {{0, 0.5f}, {40, 0}, {170, 48}, {0, 0.5f}},
                        {{0.5f, 0.5f}, {0, 2}, {160, 40}}, 26);
    // Starts 20 to the right of the pill, which ends at 40 + 170 = 210, and ends at 550 inside the
    // row's 560. Wrapping is off because the row is one line high.
    engine::Text* type = ui::BuildPopText(rect->GetGameObject(), "TMP_LevelType", "",
                                          {{0, 0.5f}, {230, 0}, {320, 48}, {0, 0.5f}}, 30, ui::kPopInk, true);
    type->alignment = engine::TextAnchor::MiddleLeft;
    type->wrap = false;
    ui::BindComponent<ui::BindingTMP>(*info, type->GetGameObject(), "levelTypeString");
    return *info;
}

// The level's name and up to three short lines on the shot it teaches; both stay empty for a
// level without known terms. The description's width is chosen so no Chinese description
// wraps with its closing punctuation alone at the start of a line (the wrapper breaks between
// any two Chinese characters).
void BuildLesson(VMPVEGLevelInfo& info, GameObject& card) {
    engine::Text* name = ui::BuildPopText(card, "TMP_LessonName", "", {{0.5f, 1}, {0, -178}, {580, 36}}, 26,
                                          ui::kPopInk, true);
    name->wrap = false;
    ui::BindComponent<ui::BindingTMP>(info, name->GetGameObject(), "lessonNameString");
    engine::Text* desc =
        ui::BuildPopText(card, "TMP_LessonDesc", "", {{0.5f, 1}, {0, -238}, {574, 80}}, 19, ui::kPopInkSoft);
    desc->alignment = engine::TextAnchor::UpperCenter;
    ui::BindComponent<ui::BindingTMP>(info, desc->GetGameObject(), "lessonDescString");
}

// Subtracts kLessonHeight from the heading, the plate and the row alike; they must move together,
// or the items would stand off their plate.
void BuildTargets(VMPVEGStartTips& tips, GameObject& card) {
    ui::BuildPopText(card, "TMP_Goal", "{Level/StartTips_Goal}",
                     {{0.5f, 1}, {0, -196 - kLessonHeight}, {560, 40}}, 26, ui::kPopInkSoft, true);
    hud::CreatePlate(card, "Image_TargetsPlate", {{0.5f, 1}, {0, -296 - kLessonHeight}, {580, 148}});
    auto* row = eui::CreateRect(card, "Panel_Targets", {{0.5f, 1}, {0, -296 - kLessonHeight}, {560, 130}});
    row->GetGameObject().AddComponent<engine::HorizontalLayout>()->spacing = 14;
    // TargetItems::InitTargets parents its items to this row and makes them from this template, so
    // both have to be set before the first call.
    tips.targets.targetContent = row;
    tips.targets.targetPrefab = TargetItemPrefab();
}

void BuildSlots(VMPVEGStartTips& tips, GameObject& card) {
    ui::BuildPopText(card, "TMP_Layout", "{Level/StartTips_Layout}",
                     {{0.5f, 1}, {0, -404 - kLessonHeight}, {560, 40}}, 26, ui::kPopInkSoft, true);
    // Rounds up, so a partly filled last row still counts: 18 slots give 26 / 9 = 2 rows, 19 would
    // give 3. Two rows make the grid 572 wide and 124 high, and the plate adds 12 on each side.
    const int rows = (kStartTipsSlots + kColumns - 1) / kColumns;
    const float width = kColumns * kSlot + (kColumns - 1) * kGap;
    const float height = rows * kSlot + (rows - 1) * kGap;
    engine::Image* plate =
        hud::CreatePlate(card, "Image_SlotsPlate",
                         {{0.5f, 1}, {0, -440 - kLessonHeight - height / 2 - 12}, {width + 24, height + 24}});
    for (int n = 1; n <= kStartTipsSlots; ++n) {
        // Slot names count from 1 but the grid counts from 0, hence n - 1: slot 9 ends the first
        // row and slot 10 starts the second.
        const int column = (n - 1) % kColumns, row = (n - 1) / kColumns;
        // Positions are slot centres measured from the plate's centre. Slot 1 lands at (-256, 32),
        // slot 10 at (-256, -32) and slot 18 at (256, -32), so the grid is symmetrical.
        const float x = -width / 2 + kSlot / 2 + column * (kSlot + kGap);
        const float y = height / 2 - kSlot / 2 - row * (kSlot + kGap);
        engine::Image* slot =
            eui::CreateImage(plate->GetGameObject(), "GO_Ball_" + std::to_string(n), "uiball",
                             {{0.5f, 0.5f}, {x, y}, {kSlot, kSlot}}, engine::Color{255, 255, 255, 60});
        slot->raycastTarget = false;
        auto* picture = slot->GetGameObject().AddComponent<ui::BindingImage>();
        picture->image = slot;
        // The sprite names double as the keys, so the view model picks a picture by the same
        // constant that names the sprite.
        for (const char* sprite :
             {VMPVEGStartTips::kBallSprite, VMPVEGStartTips::kSealSprite, VMPVEGStartTips::kCircleSprite})
            picture->spriteSources.push_back({sprite, engine::SpriteLibrary::Instance().Get(sprite)});
        slot->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});  // grown in as it is taken
        ui::RegisterObject(tips, slot->GetGameObject());
    }
    // Slightly smaller than the slot, 51.6 of 60.
    tips.ballSlotPixels = kSlot * 0.86f;
}

}  // namespace

VMPVEGStartTips* BuildPVEStartTipsPop(GameObject& parent) {
    // The title is passed empty because BuildHeader binds that label; the card's height grows by
    // the lesson's, as the sections below it move down by as much.
    ui::PopFrame frame =
        ui::BuildPopFrame(parent, "Panel_PVEStartTipsPop", {660, 830 + kLessonHeight}, "", true);
    auto* tips = frame.root->AddComponent<VMPVEGStartTips>();
    const table::TablePrefabs& prefabs = table::TablePrefabs::Get();
    tips->ballUIPrefab = prefabs.ballUI;
    tips->bagCloseUIPrefab = prefabs.bagCloseUI;
    tips->ballCircleUIPrefab = prefabs.ballCircleUI;
    BuildLesson(BuildHeader(*tips, frame), *frame.card);
    BuildTargets(*tips, *frame.card);
    BuildSlots(*tips, *frame.card);
    ui::BuildPopText(*frame.card, "TMP_Hint", "{Level/StartTips_Hint}", {{0.5f, 0}, {0, 172}, {580, 40}}, 24,
                     ui::kPopInkSoft);
    engine::Button* play = ui::BuildPopButton(*frame.card, "Button_Play", "{Level/Play}",
                                              {{0.5f, 0}, {0, 86}, {340, 112}}, "button_green");
    ui::RegisterButton(*tips, play);
    ui::RegisterButton(*tips, frame.close);
    auto* keys = frame.root->AddComponent<ui::PopKeys>();
    keys->primary = play;
    keys->cancel = frame.close;
    frame.root->SetActive(false);
    return tips;
}

}  // namespace banked::levels
