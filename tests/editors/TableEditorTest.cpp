// The table layout editor scene: the drawing follows the records, picking and dragging edit
// them, and the layout is applied to the running table and saved.
#include <gtest/gtest.h>

#include <functional>

#include "core/pool/PoolCore.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/FilePanel.h"
#include "editors/table/CircleRenderer.h"
#include "editors/table/GamePoolEditor.h"
#include "editors/table/TableEditorScene.h"
#include "editors/table/UILineRenderer.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/editors/EditorTestSupport.h"

namespace banked::editors {
namespace {

// Fixture for the layout editor. Each test gets its own temporary folders and its own scene,
// already one frame old and with a layout in poolInfo, so a test may change records freely without
// affecting the next one.
class TableEditorTest : public testing::TempFolders {
  protected:
    void SetUp() override {
        TempFolders::SetUp();
        scene = std::make_unique<engine::Scene>("editor-table");
        engine::Scene::SetCurrent(scene.get());
        editor = BuildTableEditorScene(*scene);
        // One frame runs before the layout is checked, so the tests start from a scene that has
        // been updated at least once. The fatal assertion matters because the test bodies
        // dereference poolInfo without a check of their own.
        scene->Tick(1.0 / 60);
        ASSERT_TRUE(editor->poolInfo);
    }
    // Teardown runs in the reverse direction of SetUp: the scene goes first, while the pool and
    // the message centre still exist, then those two global stores are emptied, and the temporary
    // folders go last.
    void TearDown() override {
        scene.reset();
        engine::MonoPool::Clear();
        engine::MsgCenter::ResetForTests();
        TempFolders::TearDown();
    }
    std::unique_ptr<engine::Scene> scene;
    // Not owned here: it comes from building the scene, and nothing in the fixture deletes it. Do
    // not use it after scene has been reset.
    GamePoolEditor* editor = nullptr;
};

TEST_F(TableEditorTest, DrawsEveryRecordAndFollowsChangesEveryFrame) {
    auto& layout = *editor->poolInfo;
    EXPECT_EQ(editor->dicLines.size(), layout.wallInfos.size());
    EXPECT_EQ(editor->dicCircles.size(), layout.holeInfos.size());
    EXPECT_EQ(editor->dicBalls.size(), layout.ballInfos.size());
    // The three edits go straight into the records, with no call to tell the editor. The single
    // tick that follows must therefore be enough for the drawing to catch up.
    layout.ballInfos[2]->posx = 13653;  // one world unit: 100 interface units
    layout.wallInfos[0]->sx = -27306;
    layout.holeInfos[1]->radius = 6826;
    scene->Tick(1.0 / 60);
    EXPECT_NEAR(editor->dicBalls[2]->center.x, 100.0f, 1e-3f);
    // Index 1 of the drawn line is the end that follows sx. At 136.53 layout units to one
    // interface unit, -27306 gives -200.
    EXPECT_NEAR(editor->dicLines[0]->points[1].x, -200.0f, 1e-3f);
    // 6826 / 136.53 is about 49.996 and not exactly 50, which is why the tolerance here is wider
    // than for the two positions.
    EXPECT_NEAR(editor->dicCircles[1]->radius, 50.0f, 0.01f);
    EXPECT_EQ(editor->dicBalls[2]->GetGameObject().Name(), "Ball_2");
}

TEST_F(TableEditorTest, PicksTheNearestHandleAndDragsIt) {
    auto& layout = *editor->poolInfo;
    const auto& hole = *layout.holeInfos[2];
    struct Case {
        int x, y;
        std::optional<GamePoolEditor::PickKind> kind;
        int idx;
    };
    // The first three points lie 300, 200 and 100 units off their handle, so a pick has to find
    // the nearest handle and not an exact match. The cushion row takes its point from wall 0 but
    // expects index 9: the index of a picked joint need not be that of the wall the coordinates
    // were read from.
    const Case cases[] = {
        {layout.ballInfos[0]->posx + 300, layout.ballInfos[0]->posy, GamePoolEditor::PickKind::Ball, 0},
        {hole.posx, hole.posy - 200, GamePoolEditor::PickKind::Pocket, 2},
        {layout.wallInfos[0]->tx + 100, layout.wallInfos[0]->ty, GamePoolEditor::PickKind::CushionEnd, 9},
        {0, -20000, std::nullopt, 0},  // open cloth
    };
    for (const Case& c : cases) {
        auto pick = editor->PickAt(c.x, c.y, 2000);
        ASSERT_EQ(pick.has_value(), c.kind.has_value()) << c.x << "," << c.y;
        // Both sides are empty here, as the assertion above has shown, so there is no kind or
        // index to compare.
        if (!pick) continue;
        EXPECT_EQ(pick->kind, *c.kind);
        EXPECT_EQ(pick->idx, c.idx);
    }
    // A dragged pocket takes its drop point along.
    const int tx = hole.targetx, ty = hole.targety;
    // The drop point was copied into tx and ty first because hole refers to the live record, which
    // the move changes. MovePicked takes the new position, not a distance: the pocket goes 1000
    // left and 500 up in y, and the drop point must shift by the same amounts.
    editor->picked = editor->PickAt(hole.posx, hole.posy, 2000);
    editor->MovePicked(hole.posx - 1000, hole.posy + 500);
    EXPECT_EQ(layout.holeInfos[2]->targetx, tx - 1000);
    EXPECT_EQ(layout.holeInfos[2]->targety, ty + 500);
    // A cushion end is a joint: both cushions that meet there follow it.
    editor->picked = editor->PickAt(layout.wallInfos[1]->sx, layout.wallInfos[1]->sy, 10);
    ASSERT_TRUE(editor->picked);
    // The joint was picked through the s end of wall 1, yet the t end of wall 11 must land on the
    // same point. If just one of them moved, the outline of the table would open at that corner.
    editor->MovePicked(39000, -72000);
    EXPECT_EQ(layout.wallInfos[1]->sx, 39000);
    EXPECT_EQ(layout.wallInfos[1]->sy, -72000);
    EXPECT_EQ(layout.wallInfos[11]->tx, 39000);
    EXPECT_EQ(layout.wallInfos[11]->ty, -72000);
    // The expected number is a literal from the layout the scene starts with, so a change to that
    // layout's cushions has to be repeated here.
    EXPECT_EQ(layout.wallInfos[1]->tx, 40206) << "the cushion's other end stays";
    // Picks the pocket again, since picked still holds the cushion joint. Reading through hole
    // gives the place it was dragged to.
    editor->picked = editor->PickAt(hole.posx, hole.posy, 2000);
    // Typed values: a non-positive radius is not taken.
    editor->SetPickedValues(100, 200, -5);
    // The position is taken even though the radius in the same call was refused, so
    // SetPickedValues is not all or nothing in this case.
    EXPECT_EQ(layout.holeInfos[2]->posx, 100);
    EXPECT_GT(layout.holeInfos[2]->radius, 0);
}

TEST_F(TableEditorTest, SavedLayoutLoadsBackTheSameAndAppliesToTheRunningTable) {
    // Two small edits make the saved layout differ from the one the scene started with. Without
    // them the comparison below could pass on a file that ignored the editor's changes.
    editor->poolInfo->ballInfos[5]->posx += 777;
    editor->poolInfo->wallInfos[3]->tx -= 50;
    auto path = editor->SaveToJson();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, (root / "data/Editor/Configs/Pool/BilliardsConfig.json").string());
    auto text = EditorFiles::ReadText(*path);
    ASSERT_TRUE(text);
    auto loaded = FromJsonText<core::PoolInfo>(*text, *path);
    ASSERT_TRUE(loaded);
    // The layouts are compared as JSON trees because the records are held by pointer: a loaded
    // layout has records of its own, and comparing pointers would report a difference for equal
    // values.
    EXPECT_EQ(nlohmann::json(*loaded), nlohmann::json(*editor->poolInfo));

    ASSERT_TRUE(editor->UpdateToPhysics());
    auto& running = *core::PoolCore::current().poolInfo;
    EXPECT_EQ(running.ballInfos[5]->posx, editor->poolInfo->ballInfos[5]->posx);
    // Equal values but different record objects. With shared records, a later drag in the editor
    // would change the table in play before it is applied.
    EXPECT_NE(running.ballInfos[5], editor->poolInfo->ballInfos[5]) << "the table runs on a copy";
}

TEST_F(TableEditorTest, LayoutNameThatIsNoFileNameIsNotSaved) {
    // From the Pool folder this name would lead one level up, to Configs/escape.json. The test
    // checks that path as well as the return value, so a save that reports failure but still
    // writes is caught.
    editor->layoutName = "../escape";
    EXPECT_FALSE(editor->SaveToJson());
    EXPECT_FALSE(std::filesystem::exists(root / "data/Editor/Configs/escape.json"));
}

// A layout the physics cannot take is not opened over the running one: the panel says why.
TEST_F(TableEditorTest, OpeningARefusedLayoutSaysWhyAndKeepsTheTable) {
    struct Case {
        const char* name;
        std::function<void(core::PoolInfo&)> spoil;
        const char* why;
    };
    const Case cases[] = {
        {"NullFirstBall", [](core::PoolInfo& l) { l.ballInfos[0] = nullptr; },
         "ball list has no record at position 0"},
        {"ManyBalls",
         [](core::PoolInfo& l) {
             // Grows the list to 5000 records, each new one a separate copy of ball 1, so every
             // record is present and the refusal has to come from the check on the balls' places.
             while (l.ballInfos.size() < 5000)
                 l.ballInfos.push_back(std::make_shared<core::BallInfo>(*l.ballInfos[1]));
         },
         "refuses the balls' places"},
        {"NullPocket", [](core::PoolInfo& l) { l.holeInfos[2] = nullptr; },
         "pocket list has no record at position 2"},
    };
    // Keeps the pointer, not a copy. The check below is therefore about identity: a refused file
    // may not even swap the layout for another one with equal values.
    const auto before = editor->poolInfo;
    for (const Case& c : cases) {
        // The damage is done to a clone, as the layout being edited must stay good for the
        // following cases.
        auto layout = editor->poolInfo->CloneInfo();
        c.spoil(*layout);
        Write(root / "data/Editor/Configs/Pool" / (std::string(c.name) + ".json"),
              ToJsonText(*layout, "layout"));
        // The file is already written when the panel opens. Files of earlier cases are still in
        // the folder, so the filter is needed to bring the list down to one entry and make row 0
        // the right file.
        editor->OnButton_Open();
        FilePanel& panel = *editor->filePanel;
        panel.filterField->SetText(c.name);
        ASSERT_EQ(panel.entries().size(), 1u) << c.name;
        panel.OnRow(0);
        panel.OnConfirm();
        EXPECT_EQ(editor->poolInfo, before) << c.name << " replaced the layout being edited";
        EXPECT_TRUE(panel.IsShown()) << c.name;
        EXPECT_NE(panel.message->GetText().find(c.why), std::string::npos)
            << c.name << ": " << panel.message->GetText();
        // A refused file leaves the panel open with its message, so it is closed here before the
        // next case opens it again.
        panel.OnCancel();
    }
}

// Values typed into the fields go through the same acceptance as a layout file: one the game
// would refuse is named on the status line and the layout keeps what it had.
TEST_F(TableEditorTest, TypedValuesTheGameWouldRefuseAreNotTaken) {
    auto& layout = *editor->poolInfo;
    using Kind = GamePoolEditor::PickKind;
    struct Case {
        const char* label;
        Kind kind;
        int idx;
        // A pointer to member, so a row can name a field without an editor at hand. It is also
        // compared further down to find out which value the field shows.
        engine::InputField* GamePoolEditor::*field;
        const char* typed;
        const char* why;  // nullptr: the value is taken
    };
    // The rows share one layout and run in order, so the values taken by the first three stay:
    // ball 3 is at x 1234 when the later rows tap it. 99999999999 does not fit an int and fails as
    // a number, while 2147483647 does fit and must be refused by the check on the ball itself.
    const Case cases[] = {
        {"ball x", Kind::Ball, 3, &GamePoolEditor::fieldX, "1234", nullptr},
        {"pocket radius", Kind::Pocket, 1, &GamePoolEditor::fieldRadius, "4000", nullptr},
        {"cushion end y", Kind::CushionEnd, 2, &GamePoolEditor::fieldY, "-70000", nullptr},
        {"words", Kind::Ball, 3, &GamePoolEditor::fieldX, "left", "is not a whole number"},
        {"past int", Kind::Ball, 3, &GamePoolEditor::fieldY, "99999999999", "is not a whole number"},
        {"zero radius", Kind::Ball, 3, &GamePoolEditor::fieldRadius, "0", "is not a positive whole number"},
        {"huge ball", Kind::Ball, 3, &GamePoolEditor::fieldRadius, "2147483647", "refuses ball 3"},
        {"ball far off", Kind::Ball, 0, &GamePoolEditor::fieldX, "-3000000", "refuses the balls' places"},
        {"huge pocket", Kind::Pocket, 1, &GamePoolEditor::fieldRadius, "70000", "refuses pocket 1"},
        {"cushion far off", Kind::CushionEnd, 2, &GamePoolEditor::fieldX, "2100000", "refuses cushion"},
    };
    for (const Case& c : cases) {
        // The designer taps the item on the screen, then types into the field and presses Return.
        int x = 0, y = 0;
        // Read from the layout on each pass, because an earlier row may have moved the item. The
        // comma joins both assignments into the one statement under the if.
        if (c.kind == Kind::Ball) x = layout.ballInfos[c.idx]->posx, y = layout.ballInfos[c.idx]->posy;
        if (c.kind == Kind::Pocket) x = layout.holeInfos[c.idx]->posx, y = layout.holeInfos[c.idx]->posy;
        if (c.kind == Kind::CushionEnd) x = layout.wallInfos[c.idx]->tx, y = layout.wallInfos[c.idx]->ty;
        engine::PointerEventData tap;
        // The layout position is turned into a screen position so that the pick goes through
        // OnPointerDown, as a real tap does, and not through PickAt directly.
        tap.position = editor->LayoutToScreen(x, y);
        editor->OnPointerDown(tap);
        ASSERT_TRUE(editor->picked) << c.label;
        ASSERT_EQ(editor->picked->kind, c.kind) << c.label;
        // Cleared so that a message left by the previous row cannot satisfy the check on this one.
        editor->statusLabel->SetText("");
        const auto before = editor->PickedValues();
        // A snapshot of the whole layout, not just the picked item, so a refused value that
        // altered some other record would show up too.
        const nlohmann::json saved = layout;
        engine::InputField& field = *(editor->*c.field);
        ASSERT_TRUE(field.GetGameObject().ActiveInHierarchy()) << c.label;
        field.ActivateInputField();
        field.SetText(c.typed);
        // Leaving the field is what hands the typed text to the editor; the test makes no other
        // call between typing and checking.
        field.DeactivateInputField();
        const std::string status = editor->statusLabel->GetText();
        if (!c.why) {
            EXPECT_NE(nlohmann::json(layout), saved) << c.label << " was not taken: " << status;
            EXPECT_EQ(field.GetText(), c.typed) << c.label;
            EXPECT_EQ(status, "") << c.label;
            continue;
        }
        EXPECT_EQ(nlohmann::json(layout), saved) << c.label << " changed the layout";
        EXPECT_NE(status.find(c.why), std::string::npos) << c.label << ": " << status;
        // PickedValues is indexed as x, y, radius. A refused entry in fieldY, for example, must
        // put back number 1 of the values read before typing.
        const int shown = c.field == &GamePoolEditor::fieldX ? 0 : c.field == &GamePoolEditor::fieldY ? 1 : 2;
        EXPECT_EQ(field.GetText(), std::to_string((*before)[shown]))
            << c.label << ": the field shows the kept value";
    }
    // What was refused never reaches the running table either.
    ASSERT_TRUE(editor->UpdateToPhysics());
}

}  // namespace
}  // namespace banked::editors
