// The records the screens bind answer lookups by name; shared records keep their identity.
#include <gtest/gtest.h>

#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"
#include "progression/PlayerInfo.h"
#include "progression/ProductInfo.h"
#include "progression/SettingInfo.h"

namespace banked::levels {
namespace {

// Each record is wrapped, one field is looked up by its string name, and the result is compared as
// a ui::Value. Fields that are records themselves can't be compared that way in the table, so they
// are opened one level deeper after the loop.
TEST(BindableRecordsTest, FieldsReadByName) {
    progression::PlayerInfo player;
    player.chip = 1250;
    // The two flags differ, so the later read of isPVEAimAndHit as true would fail if it returned
    // the other one.
    player.guideInfo = progression::GuideInfo{true, false};
    progression::SettingInfo settings;
    settings.powerBarLeft = true;
    progression::ProductInfo product;
    product.priceCount = 300;
    PVEInfo_G progress;
    progress.currentLevelNumber = 12;
    PVEConfig_G config;
    config.initialPVEInfo.currentLevelNumber = 1;
    PVEPoolInfo layout;
    layout.defficulty = 3;
    layout.totalRoundCount = -1;

    struct Case {
        ui::Value record;
        const char* field;
        ui::Value expected;
    };
    // The life row expects 0 although the setup never assigns it, so it also pins the field's
    // default.
    const Case cases[] = {
        {ui::Value::Record(player), "chip", ui::Value(1250)},
        {ui::Value::Record(player), "life", ui::Value(0)},
        {ui::Value::Record(settings), "powerBarLeft", ui::Value(true)},
        {ui::Value::Record(product), "priceCount", ui::Value(300)},
        {ui::Value::Record(progress), "currentLevelNumber", ui::Value(12)},
        {ui::Value::Record(layout), "defficulty", ui::Value(3)},
        {ui::Value::Record(layout), "totalRoundCount", ui::Value(-1)},
    };
    // The assertion on the lookup ends the test before a missing field's empty result would be
    // dereferenced; the field name in the message tells which row failed.
    for (const Case& c : cases) {
        auto got = ui::GetField(*c.record.AsRecord(), c.field);
        ASSERT_TRUE(got) << c.field;
        EXPECT_EQ(*got, c.expected) << c.field;
    }
    // The wrapper is a temporary that lives until the end of the full expression, long enough for
    // the lookup. The result is kept in a local because the record pointer taken from it is used
    // in later statements.
    auto guide = ui::GetField(*ui::Value::Record(player).AsRecord(), "guideInfo");
    ASSERT_TRUE(guide && guide->AsRecord());
    EXPECT_EQ(*ui::GetField(*guide->AsRecord(), "isPVEAimAndHit"), ui::Value(true));
    auto start = ui::GetField(*ui::Value::Record(config).AsRecord(), "initialPVEInfo");
    ASSERT_TRUE(start && start->AsRecord());
    EXPECT_EQ(*ui::GetField(*start->AsRecord(), "currentLevelNumber"), ui::Value(1));
    EXPECT_FALSE(ui::GetField(*ui::Value::Record(player).AsRecord(), "Chip")) << "names are exact";
}

TEST(BindableRecordsTest, SharedTargetsAreSeenAndWrittenAsThemselves) {
    PVEPoolInfo layout;
    auto target = std::make_shared<PVETargetInfo>();
    target->ballIdx = 4;
    // The null entry must keep its place: the list still has two items, and the second reads as
    // None.
    layout.targetInfos = {target, nullptr};
    auto list = ui::GetField(*ui::Value::Record(layout).AsRecord(), "targetInfos");
    ASSERT_TRUE(list && list->AsList());
    ASSERT_EQ(list->AsList()->size(), 2u);
    const ui::RecordRef* first = (*list->AsList())[0].AsRecord();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object, target.get()) << "the same target, not a copy";
    EXPECT_TRUE((*list->AsList())[1].IsNone());

    // Written back from references that own their records, the list keeps the same targets.
    auto other = std::make_shared<PVETargetInfo>();
    // The new list puts other first and moves target from slot 0 to slot 1, so the checks below
    // show both replacement and order. The write goes through a temporary wrapper yet changes
    // layout itself.
    ASSERT_TRUE(
        ui::SetField(*ui::Value::Record(layout).AsRecord(), "targetInfos",
                     ui::Value(ui::Value::List{ui::Value::Record(other), ui::Value::Record(target)})));
    ASSERT_EQ(layout.targetInfos.size(), 2u);
    EXPECT_EQ(layout.targetInfos[0].get(), other.get());
    EXPECT_EQ(layout.targetInfos[1].get(), target.get());
    // A borrowed record has no owner to share: refused, and the list is left as it was.
    PVETargetInfo borrowed;
    EXPECT_FALSE(ui::SetField(*ui::Value::Record(layout).AsRecord(), "targetInfos",
                              ui::Value(ui::Value::List{ui::Value::Record(borrowed)})));
    // The refused list had one item, so a size still at 2 shows it was not stored.
    EXPECT_EQ(layout.targetInfos.size(), 2u);
}

}  // namespace
}  // namespace banked::levels
