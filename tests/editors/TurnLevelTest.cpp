// The turn-based level records and the turn editor's level operations: what each operation
// does when the turn list is missing or short, the targets a shot yields, the stored form,
// and the conversion into a single-player level.
#include <gtest/gtest.h>

#include "editors/level/LevelConversion.h"
#include "editors/turns/GameEditor.h"
#include "editors/turns/VMEditorEditPop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace banked::editors {
namespace {

// Builds a record with a recognisable radius of 2321, so a test can tell whether an operation
// copied or kept that field. A ball is in play unless alive is passed as 0.
std::shared_ptr<core::BallInfo> Ball(int idx, int x, int y, int alive = 1) {
    auto b = std::make_shared<core::BallInfo>();
    b->idx = idx;
    b->posx = x;
    b->posy = y;
    b->alive = alive;
    b->radius = 2321;
    return b;
}

// In the target cases below, type 0 is ball a touching ball b, type 1 is ball a touching cushion
// b, and type 2 is ball a dropping into pocket b. The meaning of b therefore depends on the type.
std::shared_ptr<core::CollisionInfo> Contact(int type, int a, int b) {
    auto c = std::make_shared<core::CollisionInfo>();
    c->collisionType = type;
    c->idxA = a;
    c->idxB = b;
    return c;
}

// Only the editor component on a bare object, with no panels and no frames run, so the level
// operations are exercised on their own. The scene must stay declared before the editor, whose
// initializer uses it.
class TurnEditorOps : public ::testing::Test {
  protected:
    engine::Scene scene{"turn-ops"};
    GameEditor* editor = scene.CreateGameObject("GameEditor")->AddComponent<GameEditor>();
};

TEST_F(TurnEditorOps, ReadsAndWritesPastTheListDoNothing) {
    EXPECT_EQ(editor->GetTurnInfo(0), nullptr) << "no list";
    EXPECT_EQ(editor->GetLastTurnInfo(), nullptr);
    editor->RemoveLastTurnInfo();
    // Setting replaces an existing entry and never creates one; only adding makes the list.
    editor->SetTurnInfo(0, std::make_shared<TurnInfo>());
    EXPECT_FALSE(editor->levelInfo->turnInfos) << "setting into a missing list creates nothing";
    editor->AddNewTurnInfo();
    editor->AddNewTurnInfo();
    // Index 1 holds turn number 2: indices start at 0, numbers at 1.
    EXPECT_EQ(editor->GetTurnInfo(1)->number, 2) << "turns count from 1";
    EXPECT_EQ(editor->GetTurnInfo(2), nullptr);
    // Index 5 in a list of two is ignored; the list is not padded to reach it.
    editor->SetTurnInfo(5, std::make_shared<TurnInfo>());
    EXPECT_EQ(editor->TurnCount(), 2);
    editor->RemoveLastTurnInfo();
    EXPECT_EQ(editor->GetLastTurnInfo()->number, 1);
}

TEST_F(TurnEditorOps, LastTurnWritersMakeABlankTurnWhenThereIsNone) {
    core::HitInfo hit;
    hit.force = 1234;
    // With no turn to write to, this call makes the list and a turn numbered 0, which sets it
    // apart from turns added by AddNewTurnInfo, whose numbers start at 1.
    editor->SetLastTurnHitInfo(hit);
    ASSERT_EQ(editor->TurnCount(), 1);
    EXPECT_EQ(editor->GetLastTurnInfo()->number, 0) << "the blank turn";
    EXPECT_EQ(editor->GetLastTurnInfo()->hitInfo.force, 1234);
    editor->SetLastTurnCollisionInfo(*Contact(0, 0, 3));
    editor->SetLastTurnStartMap({Ball(0, 1, 2)});
    EXPECT_EQ(editor->TurnCount(), 1) << "later writers reuse the blank turn";
    EXPECT_EQ(editor->GetLastTurnInfo()->collisionInfos.size(), 1u);
}

TEST_F(TurnEditorOps, StartingBallsAreCopiesAndOneBallCopiesOnlyPlaceAndState) {
    auto original = Ball(3, 100, 200);
    editor->SetInitialBallInfos({Ball(0, 0, 0), original});
    EXPECT_NE(editor->GetInitialBallInfos()[1], original) << "copies, not the given records";
    // Differs from the stored ball in position, alive and radius, so the checks below show which
    // fields cross over.
    core::BallInfo moved = *Ball(3, 500, 600, 0);
    moved.radius = 99;
    // The ball is found by its idx and not by its place in the list: idx 3 sits at position 1
    // here.
    editor->SetInitialBallInfo(moved);
    const auto& kept = *editor->GetInitialBallInfos()[1];
    EXPECT_EQ(kept.posx, 500);
    EXPECT_EQ(kept.alive, 0);
    EXPECT_EQ(kept.radius, 2321) << "only idx, alive and position are copied";
    editor->SetInitialBallInfo(*Ball(9, 1, 1));  // no such ball: nothing
    EXPECT_EQ(editor->GetInitialBallInfos().size(), 2u);
}

// A ball becomes a target when its finish record differs from its start record. Its conditions are
// its own contacts in the order they happened, closed by where it ended: InHole with the pocket's
// index if it dropped, otherwise InCircle with -1.
TEST(TurnTargets, DerivedFromWhatTheShotDid) {
    using CT = ConditionType;
    // Each pair is a condition's type and its targetId; -1 stands for a condition that refers to
    // no ball, cushion or pocket.
    struct Expected {
        int ballId;
        std::vector<std::pair<CT, int>> conditions;
    };
    struct Case {
        const char* what;
        core::BallInfoList start, finish;
        core::CollisionInfoList contacts;
        std::vector<Expected> targets;
    };
    // In the pocket case, Contact(0, 0, 1) gives ball 0 a CrashBall condition but gives ball 1
    // none, although ball 1 moved as well: a contact counts only for its first ball. Ball 1 is
    // left with cushion 7 and then pocket 3.
    const Case cases[] = {
        {"no ball moved", {Ball(0, 0, 0), Ball(1, 10, 10)}, {Ball(0, 0, 0), Ball(1, 10, 10)}, {}, {}},
        {"a ball that touched another and stayed",
         {Ball(0, 0, 0), Ball(1, 10, 10)},
         {Ball(0, 5, 5), Ball(1, 10, 10)},
         {Contact(0, 0, 1)},
         {{0, {{CT::CrashBall, 1}, {CT::InCircle, -1}}}}},
        {"a ball into a pocket after a cushion",
         {Ball(0, 0, 0), Ball(1, 10, 10)},
         {Ball(0, 5, 5), Ball(1, 40, 40, 0)},
         {Contact(0, 0, 1), Contact(1, 1, 7), Contact(2, 1, 3)},
         {{0, {{CT::CrashBall, 1}, {CT::InCircle, -1}}}, {1, {{CT::CrashWall, 7}, {CT::InHole, 3}}}}},
        {"contacts of a ball that ended where it began are not targets",
         {Ball(0, 0, 0), Ball(1, 10, 10)},
         {Ball(0, 5, 5), Ball(1, 10, 10)},
         {Contact(1, 1, 2), Contact(1, 0, 4)},
         {{0, {{CT::CrashWall, 4}, {CT::InCircle, -1}}}}},
    };
    for (const Case& c : cases) {
        TurnInfo turn;
        turn.startBallInfos = c.start;
        turn.finishBallInfos = c.finish;
        turn.collisionInfos = c.contacts;
        const auto targets = DeriveTargets(turn);
        // Fatal, because the loop below indexes the expected list by the actual size; the
        // condition lists are guarded in the same way.
        ASSERT_EQ(targets.size(), c.targets.size()) << c.what;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(targets[i]->ballId, c.targets[i].ballId) << c.what;
            ASSERT_EQ(targets[i]->conditionInfos.size(), c.targets[i].conditions.size()) << c.what;
            for (std::size_t k = 0; k < targets[i]->conditionInfos.size(); ++k) {
                EXPECT_EQ(targets[i]->conditionInfos[k]->type(), c.targets[i].conditions[k].first) << c.what;
                EXPECT_EQ(targets[i]->conditionInfos[k]->targetId, c.targets[i].conditions[k].second)
                    << c.what;
            }
        }
    }
}

// Two turns whose values all follow from n, so mixing them up would show: turn 2 starts at (2, 2),
// finishes at (20, 20) and has force 2000. Ball 2 is out of play, and the arrow and circle records
// are filled in so that nested optional parts are stored too.
LevelInfo SampleLevel() {
    LevelInfo level;
    level.id = "7";
    level.itemName = "Seven";
    level.typeNumber = static_cast<int>(LevelType::NormalHit);
    level.initialBallInfos = {Ball(0, 0, -40206), Ball(1, 2000, 3000), Ball(2, 0, 0, 0)};
    // A new LevelInfo has no turn list, so it must be created before turns are pushed.
    level.turnInfos = std::make_shared<TurnList>();
    for (int n = 1; n <= 2; ++n) {
        auto turn = std::make_shared<TurnInfo>();
        turn->number = n;
        turn->startBallInfos = {Ball(0, n, n)};
        turn->finishBallInfos = {Ball(0, n * 10, n * 10)};
        turn->hitInfo.force = 1000 * n;
        turn->collisionInfos = {Contact(0, 0, 1)};
        auto target = std::make_shared<TargetInfo>();
        target->ballId = 0;
        auto condition = std::make_shared<ConditionInfo>();
        condition->arrowInfo = std::make_shared<ArrowInfo>();
        condition->ballCircleInfos = {std::make_shared<BallCircleInfo>()};
        target->conditionInfos = {condition};
        turn->targetInfos = {target};
        level.turnInfos->push_back(turn);
    }
    return level;
}

TEST(TurnLevelRecord, StoredFormKeepsEverythingAndAMissingTurnListStaysMissing) {
    const LevelInfo level = SampleLevel();
    const std::string text = ToJsonText(level, "test");
    auto back = FromJsonText<LevelInfo>(text, "test");
    ASSERT_TRUE(back);
    // Storing the loaded level again must give the same text. That alone would miss a field that
    // is never written, so the keys are also checked by name.
    EXPECT_EQ(ToJsonText(*back, "test"), text);
    auto json = nlohmann::json::parse(text);
    for (const char* key : {"itemName", "id", "quality", "desc", "totalHitCount", "totalTime", "typeNumber",
                            "poolInfo", "initialBallInfos", "turnInfos"})
        EXPECT_TRUE(json.contains(key)) << key;
    // SampleLevel leaves holeCircleInfo unset, yet its key must still be written.
    EXPECT_TRUE(json["turnInfos"][0]["targetInfos"][0]["conditionInfos"][0].contains("holeCircleInfo"));

    // A missing list must not come back as an empty one, because the editor's operations tell the
    // two apart.
    auto empty = FromJsonText<LevelInfo>(ToJsonText(LevelInfo{}, "test"), "test");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->turnInfos);
}

TEST(TurnLevelConversion, KeepsTheBallsAndOneRoundPerTurn) {
    const LevelInfo old = SampleLevel();
    auto level = ConvertLevelInfo(old);
    ASSERT_TRUE(level);
    // All three balls are expected, including the one that is out of play.
    ASSERT_EQ(level->ballInfos.size(), old.initialBallInfos.size());
    for (std::size_t i = 0; i < level->ballInfos.size(); ++i)
        EXPECT_EQ(*level->ballInfos[i], *old.initialBallInfos[i]);
    EXPECT_FALSE(level->wallInfos.empty()) << "on the standard table";
    ASSERT_EQ(level->roundInfos.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& turn = *(*old.turnInfos)[i];
        const auto& round = level->roundInfos[i];
        // roundCount takes the turn's own number, 1 then 2, and not its index.
        EXPECT_EQ(round.roundCount, turn.number);
        EXPECT_EQ(round.hitInfo, turn.hitInfo);
        EXPECT_EQ(*round.startBallInfos[0], *turn.startBallInfos[0]);
        EXPECT_EQ(*round.finishBallInfos[0], *turn.finishBallInfos[0]);
    }
}

TEST(TurnConditionPanel, ArrowSwitchAndCircleCount) {
    engine::Scene scene{"condition"};
    auto* panel = scene.CreateGameObject("Panel_Condition")->AddComponent<VMEditorConditionEdit>();
    auto condition = std::make_shared<ConditionInfo>();
    auto first = std::make_shared<BallCircleInfo>();
    first->score = 7;
    condition->ballCircleInfos = {first};
    // The panel edits the bound record itself, so the results are read from the test's own
    // pointer.
    panel->Bind(condition);

    panel->OnToggle_Arrow(true);
    ASSERT_TRUE(condition->arrowInfo);
    auto arrow = condition->arrowInfo;
    // Switching on twice must not replace the arrow, which would lose whatever had been edited in
    // it.
    panel->OnToggle_Arrow(true);
    EXPECT_EQ(condition->arrowInfo, arrow) << "an existing arrow is kept";

    struct Case {
        int chosen;
        std::size_t circles;
    };
    // The choices run one after another on the same condition: 3 grows the list, 1 cuts it, 4
    // grows it again, 9 is capped at 4 and 0 empties it. 0 has to come last because it drops the
    // first circle, which the other cases expect to find at position 0.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{4, 4}, Case{9, 4}, Case{0, 0}}) {
        panel->OnDropdown_CircleCount(c.chosen);
        ASSERT_EQ(condition->ballCircleInfos.size(), c.circles) << c.chosen;
        // Slots added by growing must hold real records, not null pointers.
        for (const auto& circle : condition->ballCircleInfos) EXPECT_TRUE(circle) << c.chosen;
        if (c.circles > 0 && c.chosen != 0) {
            EXPECT_EQ(condition->ballCircleInfos[0], first) << "kept by position";
        }
    }
}

TEST(TurnConditionPanel, ArrowTypeAndCircleNumberAreKeptInRange) {
    engine::Scene scene{"condition-details"};
    auto* arrowPanel = scene.CreateGameObject("Panel_Arrow")->AddComponent<VMEditorArrowEdit>();
    auto* circlePanel = scene.CreateGameObject("Panel_Circle")->AddComponent<VMEditorBallCircleEdit>();
    auto arrow = std::make_shared<ArrowInfo>();
    auto circle = std::make_shared<BallCircleInfo>();
    arrowPanel->Bind(arrow);
    circlePanel->Bind(circle);
    struct Case {
        int chosen, kept;
    };
    // The order matters: 5 follows 0, so a result of 1 shows clamping to the highest type and not
    // the previous value being kept.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{5, 1}}) {
        arrowPanel->OnDropdown_Type(c.chosen);
        EXPECT_EQ(arrow->typeNumber, c.kept) << c.chosen;
    }
    // Numbers are held to 0..3. 7 comes after 2 and must give 3, and -1 must give 0, so both ends
    // are clamped and neither is simply ignored.
    for (const Case c : {Case{3, 3}, Case{2, 2}, Case{7, 3}, Case{-1, 0}}) {
        circlePanel->OnDropdown_Number(c.chosen);
        EXPECT_EQ(circle->number, c.kept) << c.chosen;
    }
}

}  // namespace
}  // namespace banked::editors
