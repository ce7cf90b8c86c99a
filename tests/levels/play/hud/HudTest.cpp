// The level HUD: target items that count down as met targets land on them, the shots left,
// and the texts the player reads, in both languages.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "levels/play/hud/PVEGPanel.h"
#include "levels/play/hud/VMPVEG.h"
#include "table/messages/DataEventType.h"
#include "tests/levels/play/ScreensFixture.h"

namespace banked::levels {
namespace {

using testing::ScreensFixture;

// Drives the level HUD through its public calls and checks both its state and the texts and images
// in its scene objects. The fixture builds one panel on the canvas and binds a progress record to
// it; tests then pass target lists to InitTargets, and Land announces a met target over the shared
// message center instead of calling the panel. Target objects are compared by identity, so a test
// must land the same shared pointer it handed to InitTargets. Most checks are table-driven, and in
// the target tables each row starts from the state the row before it left.
std::shared_ptr<PVETargetInfo> Target(PVETargetType type, int ballIdx) {
    auto target = std::make_shared<PVETargetInfo>();
    target->SetTargetType(type);
    target->ballIdx = ballIdx;
    return target;
}

// Nothing here touches the HUD, so a count can change only through an item that is listening for
// this message.
void Land(const std::shared_ptr<PVETargetInfo>& target) {
    engine::MsgCenter::Broadcast(DataEventType::GamePVEFTargetUpdate, target, false);
}

class HudTest : public ScreensFixture {
  protected:
    // The panel is initialized before it receives its record, and the level number is set before
    // the record is bound, so the first text drawn is already "Level 7".
    void SetUp() override {
        ScreensFixture::SetUp();
        hud = BuildPVEGPanel(*canvas);
        hud->Initialize();
        pveInfo->currentLevelNumber = 7;
        hud->UpdateDataContext(ui::Value::Record(pveInfo));
    }
    // Reads the kinds from left to right as the row's children stand. Inactive children are
    // skipped because an item given back to the pool must not count as shown, and children without
    // a VMPVEGTarget are skipped as well.
    std::vector<PVETargetType> ItemOrder() const {
        std::vector<PVETargetType> order;
        engine::Transform& row = hud->targets.targetContent->GetTransform();
        for (engine::Transform* child : row.Children()) {
            auto* item = child->GetGameObject().GetComponent<VMPVEGTarget>();
            if (item && child->GetGameObject().ActiveSelf()) order.push_back(item->targetType);
        }
        return order;
    }
    VMPVEG* hud = nullptr;
    std::shared_ptr<PVEInfo_G> pveInfo = std::make_shared<PVEInfo_G>();
};

TEST_F(HudTest, ItemsCountDownOnlyAsTheirOwnTargetsLand) {
    auto pocketA = Target(PVETargetType::InHole, 1), pocketB = Target(PVETargetType::InHole, 2);
    auto circle = Target(PVETargetType::InCircle, 3);
    // The circle sits between the two pocket targets on purpose: three targets must still give two
    // items, with both pocket targets merged into the item that came first.
    hud->InitTargets({pocketA, circle, pocketB});
    ASSERT_EQ(ItemOrder(), (std::vector<PVETargetType>{PVETargetType::InHole, PVETargetType::InCircle}));

    struct Step {
        const char* what;
        std::shared_ptr<PVETargetInfo> landed;
        int pockets;
        bool pocketsDone;
        int circles;
    };
    // The rows build on each other, so their order matters. The pocket count runs 2, 2, 2, 1, 1,
    // 0: the third row lands a new object with the same kind and ball as pocketA and must be
    // ignored, and the fifth lands pocketA again and must not be counted twice.
    const Step steps[] = {
        {"nothing landed yet", nullptr, 2, false, 1},
        {"a circle target leaves the pocket item alone", circle, 2, false, 0},
        {"a pocket target not of this level changes nothing", Target(PVETargetType::InHole, 1), 2, false, 0},
        {"the first pocket target", pocketA, 1, false, 0},
        {"the same target again", pocketA, 1, false, 0},
        {"the second pocket target", pocketB, 0, true, 0},
    };
    for (const Step& step : steps) {
        if (step.landed) Land(step.landed);
        VMPVEGTarget* pockets = hud->GetTarget(PVETargetType::InHole);
        VMPVEGTarget* circles = hud->GetTarget(PVETargetType::InCircle);
        EXPECT_EQ(pockets->TargetCount(), step.pockets) << step.what;
        EXPECT_EQ(pockets->IsComplete(), step.pocketsDone) << step.what;
        EXPECT_EQ(circles->TargetCount(), step.circles) << step.what;
        EXPECT_EQ(TextOf(pockets->GetGameObject(), "GO_Count/TMP_Count"), "×" + std::to_string(step.pockets))
            << step.what;
        EXPECT_EQ(pockets->GetGameObject().FindChild("GO_Complete")->ActiveSelf(), step.pocketsDone)
            << step.what;
    }
}

// The item shows which ball its next open target asks for, and whether a pocket is named:
// "Pot x1" with a bare pocket icon did not say what to pot.
TEST_F(HudTest, ItemsShowTheTargetBallAndTheNamedPocket) {
    auto named = Target(PVETargetType::InHole, 3);
    // An index of 0 or more names a pocket and lights the ring around the badge; the -1 given to
    // anyPocket below means that no pocket is asked for.
    named->targetIdx = 2;
    auto anyPocket = Target(PVETargetType::InHole, 11);
    anyPocket->targetIdx = -1;
    auto circle = Target(PVETargetType::InCircle, 6);
    auto cushion = Target(PVETargetType::CrashWall, -1);
    hud->InitTargets({named, anyPocket, circle, cushion});
    auto image = [](VMPVEGTarget* item, const char* path) -> engine::GameObject* {
        return item->GetGameObject().FindChild(path);
    };
    struct Case {
        const char* what;
        PVETargetType kind;
        std::shared_ptr<PVETargetInfo> land;  // before looking
        const char* ball;                     // the sprite shown, "" for the kind's icon alone
        bool ring;
    };
    // The second row lands the first pocket target for good, so the row that expects ball 3 has to
    // run before it. After that landing the same item moves on to ball 11 and drops its ring.
    const Case cases[] = {
        {"the first pocket target names ball 3 and pocket 2", PVETargetType::InHole, nullptr, "ball_3", true},
        {"once it is met, the next: ball 11, any pocket", PVETargetType::InHole, named, "ball_11", false},
        {"a circle target shows its ball", PVETargetType::InCircle, nullptr, "ball_6", false},
        {"a cushion target names no ball", PVETargetType::CrashWall, nullptr, "", false},
    };
    for (const Case& c : cases) {
        if (c.land) Land(c.land);
        VMPVEGTarget* item = hud->GetTarget(c.kind);
        ASSERT_TRUE(item) << c.what;
        // The ball picture and the plain kind icon exclude each other. The badge goes with the
        // ball, since the large icon that would tell the kind is then hidden.
        const bool hasBall = *c.ball != 0;
        EXPECT_EQ(image(item, "Image_Ball")->ActiveSelf(), hasBall) << c.what;
        EXPECT_EQ(image(item, "Image_Icon")->ActiveSelf(), !hasBall) << c.what;
        EXPECT_EQ(image(item, "Image_KindBadge")->ActiveSelf(), hasBall) << c.what;
        if (hasBall) {
            auto* shown = image(item, "Image_Ball")->GetComponent<engine::Image>();
            // Stops the test before the next line reads the name through a null sprite.
            ASSERT_TRUE(shown->sprite) << c.what;
            EXPECT_EQ(shown->sprite->name, c.ball) << c.what;
            EXPECT_EQ(image(item, "Image_KindBadge/Image_PocketRing")->ActiveSelf(), c.ring) << c.what;
        }
    }
}

TEST_F(HudTest, ATakeBackRebuildsTheItemsWithTheReopenedTargets) {
    auto pocketA = Target(PVETargetType::InHole, 1), pocketB = Target(PVETargetType::InHole, 2);
    hud->InitTargets({pocketA, pocketB});
    Land(pocketA);
    Land(pocketB);
    ASSERT_TRUE(hud->GetTarget(PVETargetType::InHole)->IsComplete());

    // The shot is taken back: the rules reopen one target.
    hud->InitTargets({pocketB});
    // The item is looked up again because the rebuild cleared the earlier ones; a pointer kept
    // from before InitTargets must not be relied on.
    VMPVEGTarget* pockets = hud->GetTarget(PVETargetType::InHole);
    EXPECT_EQ(pockets->TargetCount(), 1);
    EXPECT_FALSE(pockets->IsComplete());
    EXPECT_EQ(ItemOrder().size(), 1u) << "the old item went back to the pool";
    // Items cleared by the rebuild no longer listen: a landing counts once.
    Land(pocketB);
    EXPECT_EQ(pockets->TargetCount(), 0);
}

TEST_F(HudTest, ItemsFollowTheOrderKindsFirstAppearIn) {
    // Four targets give three items: the second CrashWall joins the first one's item and does not
    // move it, so the order is that of first appearance.
    hud->InitTargets({Target(PVETargetType::CrashWall, 0), Target(PVETargetType::InHole, 1),
                      Target(PVETargetType::CrashWall, 0), Target(PVETargetType::InCircle, 2)});
    EXPECT_EQ(ItemOrder(), (std::vector<PVETargetType>{PVETargetType::CrashWall, PVETargetType::InHole,
                                                       PVETargetType::InCircle}));
    // A kind with no target in the level has no item, so callers of GetTarget must be ready for
    // null.
    EXPECT_EQ(hud->GetTarget(PVETargetType::OutCircle), nullptr);
}

TEST_F(HudTest, ShotsLeftBeforeAndAfterShots) {
    struct Case {
        const char* what;
        bool withLayout, withRuler;
        int total, round;
        const char* shown;
    };
    // The round count is the number of the shot about to be played, starting at 1, so the shots
    // left are total - (round - 1). With a total of 5, round 2 gives 4 and round 6 gives 0; round
    // 9 would give -3 and is held at 0. A total of -1 means no limit.
    const Case cases[] = {
        {"before the first shot", true, true, 5, 1, "5"},
        {"after the first shot", true, true, 5, 2, "4"},
        {"after the last allowed shot", true, true, 5, 6, "0"},
        {"never below zero", true, true, 5, 9, "0"},
        {"a level without a limit", true, true, -1, 3, "∞"},
        {"no layout yet", false, true, 5, 1, "0"},
        {"no judged state yet", true, false, 5, 1, "0"},
    };
    for (const Case& c : cases) {
        // Both sources are emptied first, or a row that leaves one out would still see the value
        // of the row before it.
        hud->rulerInfo.reset();
        hud->poolInfo = nullptr;
        auto layout = std::make_shared<PVEPoolInfo>();
        layout->totalRoundCount = c.total;
        RulerInfo_G ruler;
        ruler.roundCount = c.round;
        if (c.withRuler) hud->UpdateRulerInfo(ruler);
        if (c.withLayout) hud->UpdatePoolInfo(layout);
        // The fields were emptied by plain assignment, so the bound text is marked stale by its
        // property name before it is compared.
        hud->SetDirty("lostRoundCount");
        EXPECT_EQ(hud->LostRoundCount(), c.shown) << c.what;
        EXPECT_EQ(TextOf(hud->GetGameObject(), "GO_TopBar/GO_Rounds/TMP_LostRound"), c.shown) << c.what;
    }
}

TEST_F(HudTest, LevelNumberAndDifficultyReadInThePlayersLanguage) {
    struct Case {
        const char* language;
        int defficulty;
        const char* level;
        const char* difficulty;
    };
    const Case cases[] = {
        {"en", 0, "Level 7", "Easy"},      {"en", 1, "Level 7", "Challenge"}, {"en", 2, "Level 7", "Hard"},
        {"en", 3, "Level 7", "Legendary"}, {"zh-CN", 2, "第7关", "困难"},     {"zh-CN", 3, "第7关", "传奇"},
        {"en", 4, "Level 7", ""},
    };
    // One layout object serves all the rows, so UpdatePoolInfo has to refresh the texts even when
    // it is handed the pointer it already holds.
    auto layout = std::make_shared<PVEPoolInfo>();
    for (const Case& c : cases) {
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        layout->defficulty = c.defficulty;
        hud->UpdatePoolInfo(layout);
        EXPECT_EQ(TextOf(hud->GetGameObject(), "GO_TopBar/TMP_Level"), c.level) << c.language << c.defficulty;
        EXPECT_EQ(TextOf(hud->GetGameObject(), "GO_TopBar/GO_LevelInfo/Image_Difficulty/TMP_Difficulty"),
                  c.difficulty)
            << c.language << c.defficulty;
    }
}

TEST_F(HudTest, OnlyAProgressRecordBecomesTheData) {
    // A plain number is not a record: the data pointer becomes null, yet the label keeps its last
    // text instead of going blank.
    hud->UpdateDataContext(ui::Value(3));
    EXPECT_EQ(hud->pVEInfo, nullptr);
    EXPECT_EQ(TextOf(hud->GetGameObject(), "GO_TopBar/TMP_Level"), "Level 7") << "the shown record stays";
}

}  // namespace
}  // namespace banked::levels
