// The level editor scene on the engine's test clock: its states driven by the panels'
// buttons and the table tools' messages, as the designer's taps would drive them.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>

#include "table/messages/DataEventType.h"
#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "editors/common/BallRows.h"
#include "editors/common/FilePanel.h"
#include "levels/check/LevelChecker.h"
#include "editors/level/GamePVEEditor.h"
#include "editors/level/LevelEditorScene.h"
#include "editors/level/VMPVEEditorVideo.h"
#include "engine/ui/Text.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorEdit.h"
#include "engine/core/Clock.h"
#include "engine/messages/MsgCenter.h"
#include "engine/platform/NullBackend.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/MonoPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "table/controls/GamePowerBar.h"
#include "table/view/GameBall.h"
#include "table/GamePool.h"
#include "tests/editors/EditorTestSupport.h"

namespace banked::editors {
namespace {

using core::PoolCore;
using core::PoolCoreStateId;

// Runs the whole editor scene without a real display and with hand-driven time. Each test starts
// in the Edit state with a newly created level and no recorded round, and moves time on only
// through Frame and the helpers built on it.
class LevelEditorScene : public testing::TempFolders {
  protected:
    // The order matters: the private folders come first, then a clean message centre, and only
    // then the scene, whose listeners must survive into the test. A fatal failure here makes gtest
    // skip the test body, though TearDown still runs.
    void SetUp() override {
        TempFolders::SetUp();
        engine::MsgCenter::ResetForTests();
        loop = std::make_unique<engine::FrameLoop>(backend, clock);
        auto scene = std::make_unique<engine::Scene>("editor-level");
        // The scene owns the editor, and the loop takes over the scene in the next line. This
        // plain pointer is therefore valid only until TearDown resets the loop.
        editor = BuildLevelEditorScene(*scene);
        loop->SetScene(std::move(scene));
        Frame();
        ASSERT_EQ(editor->sm->GetCurrentStateId(), PVEEditorSId::Load);
        Press("Canvas_Table/Panel_Load/Button_CreateNew");
        ASSERT_EQ(editor->sm->GetCurrentStateId(), PVEEditorSId::Edit);
        Frames(30);
    }
    // Undoes SetUp from the inside out. The loop and its scene go first, while the pooled objects,
    // the message centre and the folders they may use still exist; the base class deletes the
    // folders last.
    void TearDown() override {
        loop.reset();
        engine::MonoPool::Clear();
        engine::MsgCenter::ResetForTests();
        TempFolders::TearDown();
    }
    // The clock moves by exactly one fixed step before each frame, so frame counts in these tests
    // are repeatable and do not depend on the machine's speed.
    void Frame() {
        clock.Advance(engine::kFixedDeltaTime);
        loop->RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Tests the condition before each frame and once more after the last one. With a limit of 2 it
    // checks up to three times and runs at most two frames; a condition that already holds runs
    // none.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Calls the button's handlers directly, with no pointer or hit test involved. A fatal
    // assertion leaves only this helper, not the calling test, so callers check the resulting
    // state themselves.
    void Press(const std::string& path) {
        engine::GameObject* object = loop->GetScene()->Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    PoolCoreStateId CoreState() { return PoolCore::current().coreSM->GetCurrentStateId(); }
    // A shot as the power bar plays it, and the wait until the balls rest.
    void Shoot(int aimx, int aimy, int force, int spinx = 0) {
        auto& core = PoolCore::current();
        // Aim and spin must be in the core before the messages go out: the power message carries
        // just the force, and the strike message passes on the core's hitInfo as it then stands.
        core.SetAim(aimx, aimy);
        core.SetSpin(spinx, 0);
        engine::MsgCenter::Broadcast(DataEventType::GamePowerUpdate, force, GameCtrUpdateType::End, false);
        engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, core.hitInfo, false);
        // No frame runs between the broadcast and this check, so the strike has to take effect
        // inside the Broadcast call.
        ASSERT_EQ(CoreState(), PoolCoreStateId::Work);
        // The limit of 2400 frames only stops a shot that never settles; a normal shot returns as
        // soon as the core is back in Wait.
        ASSERT_TRUE(RunUntil([&] { return CoreState() == PoolCoreStateId::Wait; }, 60 * 40))
            << "the balls never rested";
        // Lets the scene run on a little after the balls rest, before the tests read the recorded
        // round and the pickable state.
        Frames(5);
    }
    bool Touchable(int idx) { return editor->gamePool->GetGameBall(idx)->rayReceiver->raycastTarget; }
    bool ToolsShown() { return editor->gamePool->powerBar->GetGameObject().ActiveSelf(); }
    // The cast is unchecked, so the state registered under this id must really be a
    // PVEEditorSEdit. The same holds for Video below.
    PVEEditorSEdit& Edit() { return *static_cast<PVEEditorSEdit*>(editor->sm->GetState(PVEEditorSId::Edit)); }
    PVEEditorSVideo& Video() {
        return *static_cast<PVEEditorSVideo*>(editor->sm->GetState(PVEEditorSId::Video));
    }
    std::size_t Rounds() { return editor->poolInfo->roundInfos.size(); }

    engine::NullBackend backend;
    engine::ManualClock clock;
    std::unique_ptr<engine::FrameLoop> loop;
    GamePVEEditor* editor = nullptr;
};

TEST_F(LevelEditorScene, StepBackWithNoRoundDoesNothing) {
    // A JSON copy is independent of the live level, so the comparison at the end catches a change
    // to any field that is serialised, not just to the round list.
    const nlohmann::json before = *editor->poolInfo;
    Press("Canvas_Table/Panel_Edit/Button_Reset");
    // Waits a while before comparing, so that a change made some frames after the press is caught
    // as well.
    Frames(60);
    EXPECT_EQ(Rounds(), 0u);
    EXPECT_EQ(nlohmann::json(*editor->poolInfo), before);
    EXPECT_TRUE(ToolsShown());
    EXPECT_TRUE(Touchable(1));
}

TEST_F(LevelEditorScene, BallsArePickableOnlyWhileNoRoundIsRecorded) {
    EXPECT_TRUE(Touchable(5)) << "a new level";
    Shoot(0, 65536, 20000);
    // Fatal because roundInfos[0] is read just below.
    ASSERT_EQ(Rounds(), 1u);
    EXPECT_FALSE(Touchable(5)) << "a round is recorded";
    ASSERT_FALSE(editor->poolInfo->roundInfos[0].finishBallInfos.empty());

    Press("Canvas_Table/Panel_Edit/Button_Reset");
    // Stepping back is not finished when the press returns, so the test polls for up to 120 frames
    // until ball 5 can be picked again.
    ASSERT_TRUE(RunUntil([&] { return Touchable(5); }, 120)) << "the last round stepped back";
    EXPECT_EQ(Rounds(), 0u);
    // The balls are back where the round began, and so are its aim and spin.
    for (const auto& ball : PoolCore::current().poolInfo->ballInfos) {
        // Compares two separate sets of records: the core's balls on the table and the level's
        // starting layout. With the only round removed, the two must match. Indexing by ball->idx
        // relies on the level keeping its balls in index order.
        EXPECT_EQ(ball->posx, editor->poolInfo->ballInfos[static_cast<std::size_t>(ball->idx)]->posx);
        EXPECT_EQ(ball->posy, editor->poolInfo->ballInfos[static_cast<std::size_t>(ball->idx)]->posy);
    }
}

TEST_F(LevelEditorScene, CueBallOffTheTableHidesTheAimingTools) {
    auto* toggles = editor->editPanel;
    ASSERT_FALSE(toggles->tBalls.empty());
    // On means off the table here: true sets the ball's alive to 0 and false brings it back.
    // Toggle 0 belongs to ball 0, the cue ball.
    toggles->tBalls[0]->OnToggle(true);
    Frames(2);
    EXPECT_FALSE(ToolsShown());
    EXPECT_EQ(editor->poolInfo->ballInfos[0]->alive, 0);
    toggles->tBalls[0]->OnToggle(false);
    Frames(2);
    EXPECT_TRUE(ToolsShown());
}

TEST_F(LevelEditorScene, ArrowKeysMovePickedBallsUnlessOneWouldLeaveTheBed) {
    // Picks the cue ball the way a touch on the table would. The arrow keys below act on the
    // picked balls.
    engine::MsgCenter::Broadcast(DataEventType::GameBallTouch, *editor->poolInfo->ballInfos[0], false);
    const int x0 = editor->poolInfo->ballInfos[0]->posx;
    editor->editPanel->sBallMoveSpeed = 1000;
    struct Case {
        int key;
        int dx;
    };
    // Carries the position over from key to key, so each step is checked from where the last one
    // ended: x0 + 1000, x0 + 2000, then back to x0 + 1000.
    int expected = x0;
    for (const Case c : {Case{SDLK_RIGHT, 1000}, Case{SDLK_RIGHT, 1000}, Case{SDLK_LEFT, -1000}}) {
        editor->KeyBoardInput(engine::KeyEvent{c.key, true, false});
        expected += c.dx;
        EXPECT_EQ(editor->poolInfo->ballInfos[0]->posx, expected);
        EXPECT_EQ(PoolCore::current().poolInfo->ballInfos[0]->posx, expected) << "the table follows";
    }
    // A step that would take the ball past the cushion moves nothing.
    editor->editPanel->sBallMoveSpeed = 200000;
    editor->KeyBoardInput(engine::KeyEvent{SDLK_RIGHT, true, false});
    // The oversized step must be dropped whole, not shortened to fit. The ball stays at x0 + 1000,
    // where the last accepted key left it.
    EXPECT_EQ(editor->poolInfo->ballInfos[0]->posx, expected);
}

// The press does enter the Video state, which is checked before any frame runs. Leaving it again
// takes some frames, hence the polling.
TEST_F(LevelEditorScene, ReplayOfALevelWithNoRoundsGoesStraightBackToEditing) {
    Press("Canvas_Table/Panel_Edit/Button_Video");
    ASSERT_EQ(editor->sm->GetCurrentStateId(), PVEEditorSId::Video);
    EXPECT_TRUE(RunUntil([&] { return editor->sm->GetCurrentStateId() == PVEEditorSId::Edit; }, 120));
}

TEST_F(LevelEditorScene, ReplayWithoutSpinSkipsTheSpinGlide) {
    Shoot(0, 65536, 20000);
    ASSERT_EQ(Rounds(), 1u);
    // Frames from the replay's first wait to its shot, without and with recorded spin.
    auto framesToShot = [&](int spinx) {
        // Edits the recorded round in place, so one recorded shot serves both measurements. Just
        // the hit data changes; the finish positions stored for the round stay those of the
        // original shot.
        editor->poolInfo->roundInfos[0].hitInfo.spinx = spinx;
        Press("Canvas_Table/Panel_Edit/Button_Video");
        // Counting starts once the replay has reached round 1, so the time taken to enter the
        // Video state is left out of both measurements.
        EXPECT_TRUE(RunUntil([&] { return Video().roundCount == 1; }, 120));
        int frames = 0;
        // The cap of 1200 frames keeps a replay that never shoots from hanging the test; the frame
        // comparison below would then fail.
        while (CoreState() != PoolCoreStateId::Work && frames < 60 * 20) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(PoolCore::current().hitInfo.spinx, spinx) << "the shot plays the recorded spin";
        // Brings the editor back to the edit panel, where the next measurement presses the video
        // button again.
        Press("Canvas_Table/Panel_Video/Button_Close");
        Frames(5);
        return frames;
    };
    const int plain = framesToShot(0);
    const int spun = framesToShot(20000);
    // A shot without spin comes about 300 frames after the round starts. A recorded spin adds a
    // glide of about 60, so the second run should take about 360. The margins allow for a frame or
    // two lost at the changes of state.
    EXPECT_NEAR(plain, 5 * 60, 3);
    EXPECT_NEAR(spun - plain, 60, 2);
}

TEST_F(LevelEditorScene, NextOnTheLastRoundAndPreviousOnTheFirstDoNothing) {
    Shoot(0, 65536, 20000);
    Shoot(65536, 0, 15000);
    ASSERT_EQ(Rounds(), 2u);
    Press("Canvas_Table/Panel_Edit/Button_Video");
    // Both conditions are needed: the round number can already be 1 while the shot's sequence has
    // not been created yet.
    ASSERT_TRUE(RunUntil([&] { return Video().roundCount == 1 && Video().autoSequence; }, 120));
    auto first = Video().autoSequence;
    Press("Canvas_Table/Panel_Video/Button_Prev");
    EXPECT_EQ(Video().roundCount, 1);
    // Compares identity, not content: a restarted shot would have a new sequence object even
    // though it plays the same round.
    EXPECT_EQ(Video().autoSequence, first) << "the running shot is not restarted";

    Press("Canvas_Table/Panel_Video/Button_Next");
    // roundCount counts from 1, so 2 is the last of the two recorded rounds. It changes during the
    // press itself, while the sequence for that round is waited for separately.
    EXPECT_EQ(Video().roundCount, 2);
    ASSERT_TRUE(RunUntil([&] { return Video().autoSequence != nullptr; }, 120));
    auto second = Video().autoSequence;
    Press("Canvas_Table/Panel_Video/Button_Next");
    EXPECT_EQ(Video().roundCount, 2);
    EXPECT_EQ(Video().autoSequence, second);
}

TEST_F(LevelEditorScene, ThePowerBarStrikesDuringTheReplayToo) {
    Shoot(0, 65536, 20000);
    Press("Canvas_Table/Panel_Edit/Button_Video");
    ASSERT_TRUE(RunUntil([&] { return Video().roundCount == 1 && Video().autoSequence; }, 120));
    // Makes the check after the broadcasts meaningful: the core is still waiting, so the change to
    // Work can only come from the two messages and not from the replay's own shot.
    ASSERT_EQ(CoreState(), PoolCoreStateId::Wait) << "the recorded shot is still gliding in";
    auto& core = PoolCore::current();
    engine::MsgCenter::Broadcast(DataEventType::GamePowerUpdate, 15000, GameCtrUpdateType::End, false);
    engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, core.hitInfo, false);
    EXPECT_EQ(CoreState(), PoolCoreStateId::Work);
    // The recorded shot has force 20000, so 15000 proves that the bar's strike was played and not
    // the recorded one.
    EXPECT_EQ(core.hitInfo.force, 15000);
}

TEST_F(LevelEditorScene, SaveShowsTheVerdictFirstAndWritesAMarkedDraftWithoutTouchingTheLevel) {
    Shoot(0, 65536, 20000);
    Press("Canvas_Table/Panel_Edit/Button_Save");
    FilePanel& panel = *editor->filePanel;
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.nameField->GetText(), "PoolInfo_") << "the proposed name";
    EXPECT_FALSE(panel.message->GetText().empty()) << "the verdict shows before anything is written";

    struct Case {
        const char* name;
        bool saved;
    };
    // The one accepted name has to stay last, because saving closes the panel and leaves the Edit
    // state. The bare prefix is refused too: the level's id is the part after it, and nothing
    // would be left.
    for (const Case c : {Case{"PoolInfo_", false}, Case{"PoolInfo_a/b", false}, Case{"", false},
                         Case{"PoolInfo_T9", true}}) {
        panel.nameField->SetText(c.name);
        panel.OnConfirm();
        EXPECT_EQ(!panel.IsShown(), c.saved) << "'" << c.name << "'";
        if (!c.saved) {
            EXPECT_FALSE(panel.message->GetText().empty()) << "'" << c.name << "' is refused with a message";
        }
    }
    const auto path = root / "data/Editor/Configs/PVEPooInfos/PoolInfo_T9.json";
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto json = nlohmann::json::parse(Read(path));
    // The id comes from the file name without its prefix: PoolInfo_T9 gives T9.
    EXPECT_EQ(json["id"], "T9");
    // Compares the mark with a separate check of the written file instead of a fixed verdict, so
    // the test holds whether or not this shot happens to solve the level.
    EXPECT_EQ(json.contains("editorDraft"), !levels::LevelChecker::CheckFile(path.string()).Ok())
        << "a draft exactly when the proof fails";
    EXPECT_EQ(json["roundInfos"].size(), 1u);
    EXPECT_EQ(editor->sm->GetCurrentStateId(), PVEEditorSId::Load) << "a stored level closes the editing";
    // ... and says so, with the verdict, on the file list it goes back to.
    engine::GameObject* status = editor->loadPanel->GetGameObject().FindChild("Text_Status");
    ASSERT_TRUE(status);
    const std::string told = status->GetComponent<engine::Text>()->GetText();
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the sentence.
    EXPECT_EQ(told.rfind("Saved PoolInfo_T9.json. ", 0), 0u) << told;
    EXPECT_NE(told.find(levels::LevelChecker::CheckFile(path.string()).Ok() ? "Proven in" : "Not proven"),
              std::string::npos)
        << told;
    // Saving fills in a missing shot count, but it must do so on a copy, so the level in memory
    // still has 0. The id is the exception and is taken over.
    EXPECT_EQ(editor->poolInfo->totalRoundCount, 0) << "what the file was given stays in the file";
    EXPECT_EQ(editor->poolInfo->id, "T9");
}

// The designer's own files come first in the open panel, marked, and the filter narrows the
// list to the names holding its text, in any case.
TEST_F(LevelEditorScene, OpenListsOwnFilesFirstAndFiltersByName) {
    auto level = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    ASSERT_TRUE(level);
    // The standard table wrapped as a level is content the reader accepts, so both files are
    // listed as ordinary levels.
    const std::string text = ToJsonText(levels::PVEPoolInfo(*level), "level");
    Write(root / "data/Editor/Configs/PVEPooInfos/PoolInfo_ZMine.json", text);
    Write(root / "data/Editor/Configs/PVEPooInfos/PoolInfo_ZOther.json", text);
    ASSERT_TRUE(editor->OnPlatform_TryOpen([](std::shared_ptr<levels::PVEPoolInfo>) {}, "TitleLoadLevel"));
    FilePanel& panel = *editor->filePanel;
    ASSERT_TRUE(panel.IsShown());
    auto rowLabel = [&](int row) {
        return panel.rows[static_cast<std::size_t>(row)]
            ->GetGameObject()
            .GetComponentInChildren<engine::Text>(true)
            ->GetText();
    };
    // UsePrivateResources is not called here, so the shipped part of the list comes from the real
    // resources. The check also guards the access to entry 2 below.
    ASSERT_GT(panel.entries().size(), 2u) << "the shipped levels are listed too";
    EXPECT_EQ(panel.entries()[0].name, "PoolInfo_ZMine");
    EXPECT_EQ(panel.entries()[1].name, "PoolInfo_ZOther");
    EXPECT_EQ(panel.entries()[2].folder, EditorFolder::Shipped);
    EXPECT_NE(rowLabel(0).find("[mine]"), std::string::npos) << rowLabel(0);
    EXPECT_NE(rowLabel(2).find("[shipped]"), std::string::npos) << rowLabel(2);

    struct Case {
        const char* filter;
        std::vector<std::string> names;
    };
    // The first filter is in lower case to show that case is ignored. The second expects just the
    // two files written above, so a shipped level whose name contains PoolInfo_Z would break it.
    // The case without matches stays last because its message is read after the loop.
    const Case cases[] = {
        {"zmine", {"PoolInfo_ZMine"}},
        {"PoolInfo_Z", {"PoolInfo_ZMine", "PoolInfo_ZOther"}},
        {"no such level", {}},
    };
    for (const Case& c : cases) {
        // Setting the text filters the list at once; no frame has to run before the entries are
        // read.
        panel.filterField->SetText(c.filter);
        std::vector<std::string> names;
        for (const auto& entry : panel.entries()) names.push_back(entry.name);
        EXPECT_EQ(names, c.names) << "filter '" << c.filter << "'";
        EXPECT_EQ(panel.page(), 0);
        EXPECT_EQ(panel.rows[0]->GetGameObject().ActiveSelf(), !c.names.empty()) << c.filter;
    }
    EXPECT_NE(panel.message->GetText().find("no such level"), std::string::npos) << panel.message->GetText();
    panel.filterField->SetText("");
    EXPECT_GT(panel.entries().size(), 2u) << "an empty filter lists every file again";
}

// A level the game would refuse is not opened: the panel stays up and says why.
TEST_F(LevelEditorScene, OpeningARefusedLevelSaysWhy) {
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    ASSERT_TRUE(table);
    struct Case {
        const char* name;
        std::function<void(levels::PVEPoolInfo&)> spoil;
        const char* why;
    };
    // Each case breaks one thing in an otherwise good level, and the expected text names that very
    // record or list. 2147483647 is the largest 32-bit int, a radius that arithmetic on it could
    // easily overflow.
    const Case cases[] = {
        {"PoolInfo_NullBall", [](levels::PVEPoolInfo& l) { l.ballInfos[0] = nullptr; },
         "ball list has no record"},
        {"PoolInfo_HugeBall", [](levels::PVEPoolInfo& l) { l.ballInfos[1]->radius = 2147483647; },
         "refuses ball 1"},
        {"PoolInfo_NoCushion", [](levels::PVEPoolInfo& l) { l.wallInfos[3] = nullptr; },
         "cushion list has no record"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh clone each time, so the damage done by one case does not carry over
        // into the next.
        levels::PVEPoolInfo level(*table->CloneInfo());
        c.spoil(level);
        Write(root / "data/Editor/Configs/PVEPooInfos" / (std::string(c.name) + ".json"),
              ToJsonText(level, "level"));
        bool opened = false;
        ASSERT_TRUE(editor->OnPlatform_TryOpen([&](std::shared_ptr<levels::PVEPoolInfo>) { opened = true; },
                                               "TitleLoadLevel"));
        FilePanel& panel = *editor->filePanel;
        panel.filterField->SetText(c.name);
        // Filtering by the full name leaves a single entry, which makes row 0 certain to be this
        // case's file.
        ASSERT_EQ(panel.entries().size(), 1u) << c.name;
        panel.OnRow(0);
        panel.OnConfirm();
        EXPECT_FALSE(opened) << c.name;
        EXPECT_TRUE(panel.IsShown()) << c.name;
        EXPECT_NE(panel.message->GetText().find(c.why), std::string::npos)
            << c.name << ": " << panel.message->GetText();
        // The refused panel is still up, so it is dismissed before the next case opens it again.
        panel.OnCancel();
    }
}

}  // namespace
}  // namespace banked::editors
