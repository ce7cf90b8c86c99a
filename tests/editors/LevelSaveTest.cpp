// What the level editor writes: a shipped level changed and saved loads back with just that
// change; what a saved level is given when the designer left it out; and the proof's
// verdict, with unproven levels saved as marked drafts the game still reads.
#include <gtest/gtest.h>

#include "platform/localization/LocalizationManager.h"

#include "editors/common/EditorFiles.h"
#include "editors/level/LevelConversion.h"
#include "editors/level/LevelProof.h"
#include "tests/editors/EditorTestSupport.h"

namespace banked::editors {
namespace {

using testing::TempFolders;

// A function that returns a value cannot use the ASSERT macros, so a failed load is only recorded
// here and null is returned. Callers must assert the pointer before using it.
std::shared_ptr<levels::PVEPoolInfo> Shipped(const std::string& id) {
    auto level = levels::PVEPoolInfo::Load(id);
    EXPECT_TRUE(level) << id;
    return level;
}

class LevelSaveTest : public TempFolders {};

TEST_F(LevelSaveTest, ShippedLevelWithOneBallMovedLoadsBackWithJustThatChange) {
    auto level = Shipped("N1_01");
    ASSERT_TRUE(level);
    // Taken as JSON before the move, so later changes to the level do not reach it.
    const nlohmann::json before = *level;
    level->ballInfos[3]->posx += 1500;
    // Moving a ball may spoil the recorded solution, but the test does not depend on the verdict:
    // a draft mark in the file is not part of the loaded level and so cannot appear in the
    // comparison.
    const LevelVerdict verdict = ProveLevel(level);
    auto saved = EditorFiles::Save(EditorFileKind::Level, EditorFolder::User, "PoolInfo_N1_01",
                                   LevelFileText(*level, verdict), false);
    ASSERT_EQ(saved.status, EditorFiles::SaveStatus::Saved);

    auto text = EditorFiles::ReadText(saved.path);
    ASSERT_TRUE(text);
    auto loaded = FromJsonText<levels::PVEPoolInfo>(*text, saved.path);
    ASSERT_TRUE(loaded) << "the game's reader takes the file";
    nlohmann::json after = *loaded;
    nlohmann::json expected = before;
    expected["ballInfos"][3]["posx"] = before["ballInfos"][3]["posx"].get<int>() + 1500;
    // The x position is stored three times: in posx and as element 1 of both arrays. All three
    // must follow the move, and every other field must come back unchanged.
    expected["ballInfos"][3]["arrPosParam"][1] = expected["ballInfos"][3]["posx"];
    expected["ballInfos"][3]["arrPosWithRParam"][1] = expected["ballInfos"][3]["posx"];
    EXPECT_EQ(after, expected) << nlohmann::json::diff(expected, after).dump(1);
}

// Each case changes a shipped level that is known to be solvable, so a failed proof can be put
// down to that one change.
TEST_F(LevelSaveTest, VerdictOfTheProof) {
    struct Case {
        const char* what;
        std::function<void(levels::PVEPoolInfo&)> change;
        bool proven;
        // Counts rounds from 1. It is 0 when no particular round is to blame: the level is proven,
        // or it is turned down before a replay.
        int failingRound;
        // Looked for as a part of the verdict's reason. An empty string is found in any text, so
        // the proven case does not check the reason.
        const char* reason;
    };
    const Case cases[] = {
        {"a shipped level as it is", [](levels::PVEPoolInfo&) {}, true, 0, ""},
        {"the cue ball off the table", [](levels::PVEPoolInfo& l) { l.ballInfos[0]->alive = 0; }, false, 0,
         "the cue ball (ball 0) is not on the table"},
        {"a solution that misses in its only allowed shot",
         [](levels::PVEPoolInfo& l) {
             // Both lines are needed to reach the replay with a single allowed shot; force 0 then
             // makes that shot miss, and the failure is reported for round 1.
             l.totalRoundCount = 1;
             l.roundInfos.resize(1);  // a round count below the recorded rounds is refused before any replay
             l.roundInfos[0].hitInfo.force = 0;
         },
         false, 1, "round 1 fails the level"},
        {"no recorded solution", [](levels::PVEPoolInfo& l) { l.roundInfos.clear(); }, false, 0,
         "the level has no recorded solution"},
    };
    for (const Case& c : cases) {
        auto level = Shipped("N1_01");
        ASSERT_TRUE(level);
        c.change(*level);
        const LevelVerdict verdict = ProveLevel(level);
        EXPECT_EQ(verdict.proven, c.proven) << c.what << ": " << verdict.reason;
        EXPECT_EQ(verdict.failingRound, c.failingRound) << c.what;
        EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << c.what << ": " << verdict.reason;
        // A proven verdict reports how many rounds the proof took, here the whole recording.
        if (c.proven) EXPECT_EQ(verdict.rounds, static_cast<int>(level->roundInfos.size())) << c.what;

        // Unproven levels carry the draft mark; the game's reader ignores it.
        const std::string text = LevelFileText(*level, verdict);
        EXPECT_EQ(nlohmann::json::parse(text).contains("editorDraft"), !c.proven) << c.what;
        EXPECT_TRUE(FromJsonText<levels::PVEPoolInfo>(text, c.what)) << c.what;
    }
}

// The verdict reads as a sentence in either language, one round or several.
TEST(LevelVerdictText, SaysTheRoundsInTheRightNumber) {
    auto& l10n = localization::LocalizationManager::Instance();
    l10n.EnsureLoaded();
    struct Case {
        const char* language;
        int rounds;
        const char* shown;
    };
    // English needs separate singular and plural forms, while the Chinese sentence has the same
    // wording for 1 and 3.
    const Case cases[] = {
        {"en", 1, "Proven in 1 round."},
        {"en", 2, "Proven in 2 rounds."},
        {"zh-CN", 1, "已验证：1 回合内通关。"},
        {"zh-CN", 3, "已验证：3 回合内通关。"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(l10n.SetCurrentLanguage(c.language));
        LevelVerdict verdict;
        verdict.proven = true;
        verdict.rounds = c.rounds;
        EXPECT_EQ(verdict.Text(), c.shown) << c.language << " " << c.rounds;
    }
    // The localization manager is shared by the whole test program, so English is restored for
    // later tests that compare visible text.
    l10n.SetCurrentLanguage("en");
}

// Broken JSON and a missing file must both come back as a problem in the result, with the same
// wording, instead of an exception or an empty list.
TEST_F(LevelSaveTest, ALevelFileThatIsNotALevelIsReportedNotProven) {
    Write(root / "data/broken.json", "{ not json");
    for (const std::string path :
         {(root / "data/broken.json").string(), (root / "data/missing.json").string()}) {
        const auto result = levels::LevelChecker::CheckFile(path);
        EXPECT_FALSE(result.Ok()) << path;
        ASSERT_FALSE(result.problems.empty()) << path;
        EXPECT_NE(result.problems[0].find("does not hold a level"), std::string::npos) << result.problems[0];
    }
}

TEST(LevelCompletion, ANewLevelGetsTargetsTypeAndShotsFromItsRecording) {
    auto level = NewLevelOnStandardTable();
    ASSERT_TRUE(level);
    levels::PVERoundInfo round;
    round.roundCount = 1;
    // Start and finish need separate clones. If they shared records, the changes below would alter
    // the start as well, and no ball would seem to have been potted in between.
    round.startBallInfos = level->CloneBallInfos();
    round.finishBallInfos = level->CloneBallInfos();
    round.finishBallInfos[4]->alive = 0;     // potted
    round.finishBallInfos[0]->alive = 0;     // the cue ball is never a target
    round.finishBallInfos[6]->posx += 5000;  // moved, still on the table
    level->roundInfos.push_back(round);

    // Of the three balls that differ between start and finish, just ball 4 becomes a target. The
    // return value is the number of targets added: 1 here, and 0 on the second call, when the
    // level already has one.
    EXPECT_EQ(CompleteForSave(*level), 1);
    ASSERT_EQ(level->targetInfos.size(), 1u);
    const auto& target = *level->targetInfos[0];
    EXPECT_EQ(target.ballIdx, 4);
    EXPECT_EQ(target.targetType(), levels::PVETargetType::InHole);
    EXPECT_EQ(target.targetIdx, -1);
    EXPECT_EQ(target.roundCount, -1);
    EXPECT_EQ(level->levelType(), levels::PVELevelType::NormalHit);
    // Taken from the recording, which has one round.
    EXPECT_EQ(level->totalRoundCount, 1);

    // What the designer set is kept.
    level->SetLevelType(levels::PVELevelType::PerfectHit);
    // Deliberately different from the single recorded round, so that a second completion working
    // the count out again would be noticed.
    level->totalRoundCount = 5;
    EXPECT_EQ(CompleteForSave(*level), 0);
    EXPECT_EQ(level->targetInfos.size(), 1u);
    EXPECT_EQ(level->levelType(), levels::PVELevelType::PerfectHit);
    EXPECT_EQ(level->totalRoundCount, 5);
}

}  // namespace
}  // namespace banked::editors
