/*
 * Checks that declared types can be read and written by field name through Value, without the
 * caller knowing the C++ type. Small sample types are declared with the reflection macros, then
 * each test wraps an object with Value::Record, takes its RecordRef and passes that to GetField or
 * SetField. A record made from a plain object refers to that object, so writes are checked on the
 * original variable. The write rules are a table of cases run by one parameterized test, and the
 * last test covers how a Value turns into text.
 */
#include <gtest/gtest.h>

#include "ui/reflect/Record.h"
#include "ui/reflect/Reflect.h"

namespace banked::ui::testing {

// Enum fields travel through Value as their integer, so Side::Right reads as 1 and writing 0 gives
// Side::Left.
enum class Side { Left = 0, Right = 1 };

// Kept an aggregate, since the tests build it with braces, as in Reward r{77}.
struct Reward {
    int chips = 0;
};
BANKED_RECORD(Reward, chips)

struct Player {
    // The tests compare against these starting values, so changing a default here means changing
    // the expectations too.
    int chips = 10;
    float volume = 0.5f;
    bool music = true;
    std::string nickName = "Ann";
    Side side = Side::Right;
    std::optional<int> best;
    std::vector<int> levels{1, 2};
    Reward reward;
    std::vector<Reward> rewards{{5}, {7}};
    // An std::int8_t ends at 127, which gives the write table a field that 300 can't fit.
    std::int8_t small = 0;
};
BANKED_RECORD(Player, chips, volume, music, nickName, side, best, levels, reward, rewards, small)

struct VipPlayer : Player {
    int vipLevel = 3;
    int chips = 99;  // hides the base's field of the same name
};
// Lists chips again although Player has it too. A lookup on VipPlayer then finds the 99 declared
// here, not the inherited 10.
BANKED_REFLECT_DERIVED(VipPlayer, Player, vipLevel, chips)

class Counter {
  public:
    int Count() const { return count_; }
    void SetCount(int count) { count_ = count; }
    std::string Label() const { return "n=" + std::to_string(count_); }

  private:
    int count_ = 4;
    // Stands inside the class because count_ is private. The property count has a getter and a
    // setter, while label has only a getter and so is read-only.
    BANKED_REFLECT_FRIEND(Counter, BANKED_PROPERTY_RW(count, Count, SetCount), BANKED_PROPERTY(label, Label))
};

TEST(ReflectTest, FindsFieldsByExactNameAndKind) {
    const TypeInfo& type = TypeOf<Player>();
    EXPECT_EQ(type.name, "Player");
    ASSERT_NE(type.FindField("chips"), nullptr);
    EXPECT_EQ(type.FindField("chips")->typeName, "int");
    EXPECT_EQ(type.FindField("Chips"), nullptr);  // case-sensitive
    EXPECT_EQ(type.FindField("nothing"), nullptr);
    EXPECT_NE(type.FindField("volume", Value::Kind::Float), nullptr);
    EXPECT_EQ(type.FindField("volume", Value::Kind::String), nullptr);
    EXPECT_EQ(type.FindField("rewards")->typeName, "list<Reward>");
}

TEST(ReflectTest, ReadsEveryKindOfField) {
    Player p;
    p.best = 12;
    Value record = Value::Record(p);
    EXPECT_EQ(GetField(*record.AsRecord(), "chips"), Value(10));
    // 0.5 is exact both as float and as double, so plain equality is enough here.
    EXPECT_EQ(GetField(*record.AsRecord(), "volume"), Value(0.5));
    EXPECT_EQ(GetField(*record.AsRecord(), "music"), Value(true));
    EXPECT_EQ(GetField(*record.AsRecord(), "nickName"), Value("Ann"));
    EXPECT_EQ(GetField(*record.AsRecord(), "side"), Value(1));
    EXPECT_EQ(GetField(*record.AsRecord(), "best"), Value(12));
    EXPECT_EQ(GetField(*record.AsRecord(), "levels"), Value(Value::List{1, 2}));
    EXPECT_FALSE(GetField(*record.AsRecord(), "missing"));
}

TEST(ReflectTest, NestedRecordsReferToTheLiveObject) {
    auto p = std::make_shared<Player>();
    // Made from the shared pointer, not from *p, so the record shares ownership of the Player.
    Value record = Value::Record(p);
    Value reward = *GetField(*record.AsRecord(), "reward");
    ASSERT_NE(reward.AsRecord(), nullptr);
    // Compares addresses: a type has a single TypeInfo, so identity is enough to tell types apart.
    EXPECT_EQ(reward.AsRecord()->type, &TypeOf<Reward>());
    // Changed after reward was taken. Reading 42 through it proves that it refers to the live
    // field and holds no snapshot of 0.
    p->reward.chips = 42;
    EXPECT_EQ(GetField(*reward.AsRecord(), "chips"), Value(42));
    Value second = (*GetField(*record.AsRecord(), "rewards")).AsList()->at(1);
    EXPECT_TRUE(SetField(*second.AsRecord(), "chips", Value(8)));
    EXPECT_EQ(p->rewards[1].chips, 8);
    // The nested reference shares the owner, so it outlives the caller's pointer.
    std::weak_ptr<Player> watch = p;
    // Together with clearing record, this leaves only the nested references, reward and second, to
    // keep the Player alive.
    p.reset();
    record = Value();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(GetField(*reward.AsRecord(), "chips"), Value(42));
}

// One attempted write to a fresh Player. A null check means there is nothing more to test than the
// result and, for a refused write, that the object is unchanged.
struct WriteCase {
    const char* name;
    const char* field;
    Value value;
    bool accepted;
    std::function<bool(const Player&)> check;
};

class ReflectWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ReflectWriteTest, WritesOnlyValuesThatFit) {
    const WriteCase& c = GetParam();
    Player p;
    Player before = p;
    // The temporary Value lives until the end of the full expression, so the pointer from
    // AsRecord() is valid during the call.
    EXPECT_EQ(SetField(*Value::Record(p).AsRecord(), c.field, c.value), c.accepted);
    if (c.check) {
        EXPECT_TRUE(c.check(p));
    }
    if (!c.accepted) {
        // Player has no operator==, so the two objects are compared through their JSON text.
        EXPECT_EQ(ToJsonText(p), ToJsonText(before));  // refused writes change nothing
    }
}

// Conversions are accepted only when nothing is lost: 3.0 goes into an int as 3, but 3.5 is
// refused. Bools and numbers never mix in these cases. An empty Value clears a string or an
// optional but is refused for a nested record. In ListWithABadElement the 4 would fit and "x" does
// not, and levels must still be {1, 2}, so a list is taken whole or not at all.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReflectWriteTest,
    ::testing::Values(
        WriteCase{"Int", "chips", Value(25), true, [](const Player& p) { return p.chips == 25; }},
        WriteCase{"WholeFloatIntoInt", "chips", Value(3.0), true,
                  [](const Player& p) { return p.chips == 3; }},
        WriteCase{"FractionIntoInt", "chips", Value(3.5), false, nullptr},
        WriteCase{"TextIntoInt", "chips", Value("3"), false, nullptr},
        WriteCase{"OutOfRange", "small", Value(300), false, nullptr},
        WriteCase{"IntIntoFloat", "volume", Value(1), true, [](const Player& p) { return p.volume == 1.0f; }},
        WriteCase{"BoolIntoFloat", "volume", Value(true), false, nullptr},
        WriteCase{"Bool", "music", Value(false), true, [](const Player& p) { return !p.music; }},
        WriteCase{"IntIntoBool", "music", Value(0), false, nullptr},
        WriteCase{"Text", "nickName", Value("Bo"), true, [](const Player& p) { return p.nickName == "Bo"; }},
        WriteCase{"NoneIntoText", "nickName", Value(), true,
                  [](const Player& p) { return p.nickName.empty(); }},
        WriteCase{"Enum", "side", Value(0), true, [](const Player& p) { return p.side == Side::Left; }},
        WriteCase{"NoneIntoOptional", "best", Value(), true, [](const Player& p) { return !p.best; }},
        WriteCase{"IntoOptional", "best", Value(9), true, [](const Player& p) { return p.best == 9; }},
        WriteCase{"List", "levels", Value(Value::List{4, 5, 6}), true,
                  [](const Player& p) {
                      // The new list replaces the old {1, 2} and is not appended to it.
                      return p.levels == std::vector<int>{4, 5, 6};
                  }},
        WriteCase{"ListWithABadElement", "levels", Value(Value::List{4, "x"}), false, nullptr},
        WriteCase{"NoneIntoRecord", "reward", Value(), false, nullptr},
        WriteCase{"Missing", "nothing", Value(1), false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReflectTest, RecordFieldTakesACopyOfARecordOfItsType) {
    Player p;
    Reward r{77};
    EXPECT_TRUE(SetField(*Value::Record(p).AsRecord(), "reward", Value::Record(r)));
    EXPECT_EQ(p.reward.chips, 77);
    // The record given is a Player, not a Reward, so it is refused although both have a chips
    // field.
    EXPECT_FALSE(SetField(*Value::Record(p).AsRecord(), "reward", Value::Record(p)));
}

TEST(ReflectTest, DerivedTypesSeeOwnFieldsFirstThenInherited) {
    VipPlayer v;
    const TypeInfo& type = TypeOf<VipPlayer>();
    EXPECT_TRUE(type.IsA(TypeOf<Player>()));
    EXPECT_FALSE(TypeOf<Player>().IsA(type));
    // Copies the RecordRef out, because the temporary Value it comes from is gone after this
    // statement. The copy still refers to v.
    RecordRef ref = *Value::Record(v).AsRecord();
    // The object holds two chips fields, 10 in Player and 99 in VipPlayer, and the derived one is
    // found first.
    EXPECT_EQ(GetField(ref, "chips"), Value(99));
    EXPECT_EQ(GetField(ref, "nickName"), Value("Ann"));
    EXPECT_TRUE(SetField(ref, "nickName", Value("Vip")));
    EXPECT_EQ(v.nickName, "Vip");
}

TEST(ReflectTest, PropertiesGoThroughTheirAccessors) {
    Counter c;
    RecordRef ref = *Value::Record(c).AsRecord();
    EXPECT_EQ(GetField(ref, "count"), Value(4));
    // Built by Label() from count_ at the time of reading.
    EXPECT_EQ(GetField(ref, "label"), Value("n=4"));
    EXPECT_TRUE(SetField(ref, "count", Value(6)));
    EXPECT_EQ(c.Count(), 6);
    EXPECT_FALSE(SetField(ref, "label", Value("x")));  // read-only
    EXPECT_FALSE(TypeOf<Counter>().FindField("label")->CanWrite());
}

TEST(ReflectTest, JsonAndReflectionShareOneDeclaration) {
    auto read = FromJsonText<Player>(R"({"chips": 3, "nickName": "Cy"})", "test");
    // Fatal on failure, because the next line dereferences the result.
    ASSERT_TRUE(read);
    RecordRef ref = *Value::Record(*read).AsRecord();
    EXPECT_EQ(GetField(ref, "chips"), Value(3));
    // The JSON text doesn't mention volume, so the field keeps its default.
    EXPECT_EQ(GetField(ref, "volume"), Value(0.5));
}

struct TextCase {
    Value value;
    std::string text;
};

// An empty Value gives empty text, bools are written with a capital letter, and whole numbers in a
// list carry no decimals. A record gives only its type name, not its fields.
TEST(ValueTest, TextForms) {
    Reward r;
    const std::vector<TextCase> cases{{Value(), ""},
                                      {Value(true), "True"},
                                      {Value(-3), "-3"},
                                      {Value(std::vector<int>(3).size()), "3"},
                                      {Value(0.25f), "0.25"},
                                      {Value("abc"), "abc"},
                                      {Value(Value::List{200, 50.5}), "[200, 50.5]"},
                                      {Value::Record(r), "Reward"}};
    for (const TextCase& c : cases) EXPECT_EQ(c.value.ToText(), c.text);
}

}  // namespace banked::ui::testing
