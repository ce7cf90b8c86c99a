// The turn editor scene on the engine's test clock, driven through its panels' buttons.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "core/pool/PoolCore.h"
#include "editors/common/FilePanel.h"
#include "editors/turns/EditorStates.h"
#include "editors/turns/GameEditor.h"
#include "editors/turns/TurnEditorScene.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/core/Clock.h"
#include "engine/messages/MsgCenter.h"
#include "engine/platform/NullBackend.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/MonoPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "table/messages/DataEventType.h"
#include "tests/editors/EditorTestSupport.h"

namespace banked::editors {
namespace {

using core::PoolCore;
using core::PoolCoreStateId;

// Drives the whole turn editor through a frame loop on a manual clock. Every test starts in the
// Edit state with a newly created level, 30 frames after the create pop was confirmed.
class TurnEditorScene : public testing::TempFolders {
  protected:
    void SetUp() override {
        TempFolders::SetUp();
        // Cleared before the scene is built as well as in TearDown, so that listeners left by an
        // earlier test do not receive this scene's broadcasts.
        engine::MsgCenter::ResetForTests();
        loop = std::make_unique<engine::FrameLoop>(backend, clock);
        auto scene = std::make_unique<engine::Scene>("editor-turns");
        editor = BuildTurnEditorScene(*scene);
        // The loop takes over the scene. The editor pointer stays good, since moving a unique_ptr
        // does not move the object it points to.
        loop->SetScene(std::move(scene));
        Frame();
        ASSERT_EQ(editor->stateMachine->GetCurrentStateId(), EditorStateId::Search);
        Press("Canvas_Table/Panel_Search/Button_Create");
        EXPECT_EQ(editor->stateMachine->GetCurrentStateId(), EditorStateId::Search)
            << "the create pop asks first";
        Press("Canvas_Table/Panel_CreatePop/Button_Confirm");
        ASSERT_EQ(editor->stateMachine->GetCurrentStateId(), EditorStateId::Edit);
        Frames(30);
    }
    void TearDown() override {
        // The loop owns the scene, so this destroys the scene too. It comes before the pool and
        // the message centre are emptied.
        loop.reset();
        engine::MonoPool::Clear();
        engine::MsgCenter::ResetForTests();
        TempFolders::TearDown();
    }
    // The clock moves before the frame runs, so that the frame sees one fixed step of time.
    // Nothing else in the fixture advances it, which makes a run repeatable.
    void Frame() {
        clock.Advance(engine::kFixedDeltaTime);
        loop->RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Invokes the button's click directly, without a pointer event. A failed assertion in here
    // leaves this helper but not the calling test, so callers check the resulting state
    // themselves.
    void Press(const std::string& path) {
        engine::GameObject* object = loop->GetScene()->Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // The cast is unchecked: it relies on the state machine having an EditorStateEdit registered
    // under this id. The same holds for Video below.
    EditorStateEdit& Edit() {
        return *static_cast<EditorStateEdit*>(editor->stateMachine->GetState(EditorStateId::Edit));
    }
    EditorStateVideo& Video() {
        return *static_cast<EditorStateVideo*>(editor->stateMachine->GetState(EditorStateId::Video));
    }
    PoolCoreStateId CoreState() { return PoolCore::current().coreSM->GetCurrentStateId(); }
    // Sends the two messages of a shot in order: the final power first, then the hit. The hit info
    // is read after the power broadcast, since the force has to be in it by then; the test passes
    // the force nowhere else.
    void Strike(int force) {
        engine::MsgCenter::Broadcast(DataEventType::GamePowerUpdate, force, GameCtrUpdateType::End, false);
        engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, PoolCore::current().hitInfo, false);
    }

    // The backend and the clock are declared ahead of the loop that is built on them. Members are
    // destroyed in reverse order, so both outlive the loop even if TearDown did not reset it.
    engine::NullBackend backend;
    engine::ManualClock clock;
    std::unique_ptr<engine::FrameLoop> loop;
    GameEditor* editor = nullptr;
};

TEST_F(TurnEditorScene, StartsWithTheTablesBallsAndStepBackWithNoTurnDoesNothing) {
    EXPECT_EQ(editor->GetInitialBallInfos().size(), 16u);
    Press("Canvas_Table/Panel_Edit/Button_BackLastStep");
    Frames(30);
    EXPECT_EQ(editor->TurnCount(), 0);
    // The list is still unset, not merely empty: stepping back with zero turns must not create it
    // as a side effect.
    EXPECT_FALSE(editor->levelInfo->turnInfos) << "no list was made for nothing";
}

TEST_F(TurnEditorScene, AShotBecomesATurnWithItsTargets) {
    auto& core = PoolCore::current();
    core.SetAim(0, 65536);
    engine::MsgCenter::Broadcast(DataEventType::GamePowerUpdate, 30000, GameCtrUpdateType::End, false);
    engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, core.hitInfo, false);
    // Runs until the balls are at rest and the core waits again, for at most 2400 frames, so a
    // shot that never settles fails instead of hanging. If the shot had not started, the loop
    // would end at once and the turn count below would catch it.
    for (int i = 0; i < 60 * 40 && core.coreSM->GetCurrentStateId() != PoolCoreStateId::Wait; ++i) Frame();
    ASSERT_EQ(editor->TurnCount(), 1);
    const auto& turn = *editor->GetLastTurnInfo();
    EXPECT_EQ(turn.number, 1);
    EXPECT_EQ(turn.hitInfo.force, 30000);
    EXPECT_FALSE(turn.collisionInfos.empty()) << "the preview's contacts";
    ASSERT_FALSE(turn.targetInfos.empty()) << "the break moved balls";
    EXPECT_EQ(turn.targetInfos[0]->ballId, 0) << "the cue ball moved first in the list";

    // Saved through the save pop and the file panel, it loads back the same.
    Press("Canvas_Table/Panel_Edit/Button_Save");
    Press("Canvas_Table/Panel_EditPop/Image_Frame/Button_Confirm");
    ASSERT_TRUE(editor->filePanel->IsShown());
    // The panel offers the bare prefix as a name. The part the user adds becomes the level's id,
    // so LevelInfo_T1 gives T1.
    EXPECT_EQ(editor->filePanel->nameField->GetText(), "LevelInfo_");
    editor->filePanel->nameField->SetText("LevelInfo_T1");
    editor->filePanel->OnConfirm();
    EXPECT_FALSE(editor->filePanel->IsShown());
    const auto path = root / "data/Editor/Configs/LevelInfos/LevelInfo_T1.json";
    auto loaded = FromJsonText<LevelInfo>(Read(path), "turn level");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id, "T1");
    // Comparing the full text also shows that the level in the editor was given the id, as the
    // loaded one carries it.
    EXPECT_EQ(ToJsonText(*loaded), ToJsonText(*editor->levelInfo));

    Press("Canvas_Table/Panel_Edit/Button_BackLastStep");
    EXPECT_EQ(editor->TurnCount(), 0);
}

TEST_F(TurnEditorScene, AMoveStepThatWouldLeaveTheBedMovesNoneOfThePickedBalls) {
    // Each touch adds a ball to the selection, so after two of them a move step applies to both
    // balls.
    engine::MsgCenter::Broadcast(DataEventType::GameBallTouch, *editor->GetInitialBallInfos()[0], false);
    engine::MsgCenter::Broadcast(DataEventType::GameBallTouch, *editor->GetInitialBallInfos()[1], false);
    ASSERT_EQ(Edit().selectBalls.size(), 2u);
    // Down, away from the rack above the apex ball.
    const int y0 = editor->GetInitialBallInfos()[0]->posy, y1 = editor->GetInitialBallInfos()[1]->posy;
    editor->editPanel->selectBallMoveSpeed = 500;
    Press("Canvas_Table/Panel_Edit/Button_DownMove");
    EXPECT_EQ(editor->GetInitialBallInfos()[0]->posy, y0 - 500);
    EXPECT_EQ(editor->GetInitialBallInfos()[1]->posy, y1 - 500);
    // The cue ball would go through the bottom cushion: neither moves.
    editor->editPanel->selectBallMoveSpeed = 45000;
    // The same step through the keyboard. Both balls are expected to stay where the first step put
    // them: one ball that cannot move holds back the whole selection, which keeps their spacing.
    editor->KeyBoardInput(engine::KeyEvent{SDLK_DOWN, true, false});
    EXPECT_EQ(editor->GetInitialBallInfos()[0]->posy, y0 - 500);
    EXPECT_EQ(editor->GetInitialBallInfos()[1]->posy, y1 - 500);
}

TEST_F(TurnEditorScene, ReplayOfALevelWithNoTurnsReturnsToEditingAtOnce) {
    Press("Canvas_Table/Panel_Edit/Button_SearchVideo");
    // Replay is really entered first; otherwise the loop below would find the Edit state on its
    // first pass and prove nothing.
    ASSERT_EQ(editor->stateMachine->GetCurrentStateId(), EditorStateId::Video);
    bool back = false;
    for (int i = 0; i < 120 && !back; ++i) {
        Frame();
        back = editor->stateMachine->GetCurrentStateId() == EditorStateId::Edit;
    }
    EXPECT_TRUE(back);
}

TEST_F(TurnEditorScene, TheReplayPlaysOnlyTheRecordedShotsNotTheToolsOnes) {
    PoolCore::current().SetAim(0, 65536);
    Strike(30000);
    for (int i = 0; i < 60 * 40 && CoreState() != PoolCoreStateId::Wait; ++i) Frame();
    ASSERT_EQ(editor->TurnCount(), 1);
    Press("Canvas_Table/Panel_Edit/Button_SearchVideo");
    // Waits for the short window in which round 1 has begun and its automatic sequence is still
    // running. The assertion after it tells that apart from the loop simply running out of its 120
    // frames.
    for (int i = 0; i < 120 && !(Video().roundCount == 1 && Video().autoSequence); ++i) Frame();
    ASSERT_TRUE(Video().autoSequence) << "the recorded shot is gliding in";
    // A second shot with another force, sent in the middle of the replay. It must neither set the
    // core going nor be recorded, so the state stays Wait and the count stays 1.
    Strike(15000);
    EXPECT_EQ(CoreState(), PoolCoreStateId::Wait);
    EXPECT_EQ(editor->TurnCount(), 1);
}

}  // namespace
}  // namespace banked::editors
