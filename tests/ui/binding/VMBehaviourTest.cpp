/*
 * Checks how a view model delivers named fields to its binding targets and how writes travel back.
 * A test registers recording components or child view models under field names, hands over a
 * record with UpdateDataContext, and then reads what each target received. A name is looked up on
 * the view model first and in the record second, for reading as well as for writing. Writes go
 * through SetBindingFieldValue, which updates the targets bound to that field. Fields that can not
 * be found and writes that are refused are covered by tables of cases, together with the expected
 * log messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/ui/binding/VMTestTypes.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui::testing {
namespace {

class VMBehaviourTest : public ::testing::Test, public VMFixture<ShopVM> {
  protected:
    // Shared with the view model, so a test can change it behind the view model's back or read a
    // written value from it. It starts with 100 chips, and with 5 in its prize.
    std::shared_ptr<ShopInfo> info = std::make_shared<ShopInfo>();
};

// Both ShopVM and the record have a title. Only the view model's own may arrive, and it arrives
// once.
TEST_F(VMBehaviourTest, FieldOnTheViewModelWinsOverTheDataContext) {
    auto* label = Bind<RecordingBinding>("title");
    vm->UpdateDataContext(Value::Record(info));
    ASSERT_EQ(label->values.size(), 1u);
    EXPECT_EQ(label->values[0], Value("vm title"));
}

TEST_F(VMBehaviourTest, DataContextFieldsReachTheirTargetsInOrder) {
    auto* chips = Bind<RecordingBinding>("chips");
    auto* bar = Bind<RecordingBinding>("bar");
    int completes = 0;
    vm->OnDataComplete.Add([&] { ++completes; });
    vm->UpdateDataContext(Value::Record(info));
    EXPECT_EQ(chips->values, std::vector<Value>{Value(100)});
    EXPECT_EQ(bar->values, std::vector<Value>{Value(Value::List{200.0, 50.0})});
    EXPECT_EQ(completes, 1);
    // Changed directly in the record, so refresh is what carries the new value to the targets. It
    // is a second full pass, and so raises OnDataComplete again.
    info->chips = 7;
    vm->refresh();
    EXPECT_EQ(chips->values.back(), Value(7));
    EXPECT_EQ(completes, 2);
}

struct MissingCase {
    const char* name;
    // When false, an empty value is handed over in place of the record, so the view model's own
    // fields are all it can find.
    bool withContext;
    std::string field;
    // Compared with the whole message, not with a part of it.
    std::string warning;
};

class VMMissingFieldTest : public VMBehaviourTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(VMMissingFieldTest, WarnsOncePerBindingAndStillCompletes) {
    const MissingCase& c = GetParam();
    // Bound ahead of title on purpose: title can only be updated if the pass goes on after the
    // missing field.
    auto* missing = Bind<RecordingBinding>(c.field);
    auto* title = Bind<RecordingBinding>("title");
    int completes = 0;
    vm->OnDataComplete.Add([&] { ++completes; });
    LogCapture log;
    vm->UpdateDataContext(c.withContext ? Value::Record(info) : Value());
    EXPECT_TRUE(missing->values.empty());
    EXPECT_EQ(title->values.size(), 1u);  // the other bindings are still updated
    EXPECT_EQ(completes, 1);
    std::size_t warnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Warning && line.message == c.warning) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

// The wording depends on the context: without a record the message names the view model's type,
// and with one it names just the field. "Chips" is not found although the record has chips, as
// names are matched by case.
INSTANTIATE_TEST_SUITE_P(
    Fields, VMMissingFieldTest,
    ::testing::Values(MissingCase{"NoDataContext", false, "chips",
                                  "can not find field chips of type: ShopVM"},
                      MissingCase{"NotOnTheRecord", true, "nothing", "can not find field: nothing"},
                      MissingCase{"CaseMatters", true, "Chips", "can not find field: Chips"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VMBehaviourTest, ChildViewModelTakesTheFieldAsItsDataContext) {
    auto* child = BindChild<PrizeVM>("prize");
    // Added to the child by hand, because Bind registers its components with the parent.
    Binding b;
    b.Field = "chips";
    auto* object = scene.CreateGameObject("GO_prize_chips", &child->GetGameObject());
    auto* prizeChips = object->AddComponent<RecordingBinding>();
    b.bindingBehaviour = prizeChips;
    child->bindings.push_back(b);
    vm->UpdateDataContext(Value::Record(info));
    // The child reads from the prize, so its chips are 5 and not the shop's 100.
    EXPECT_EQ(prizeChips->values, std::vector<Value>{Value(5)});
    EXPECT_EQ(vm->FindBindingVMByField("prize"), child);
    EXPECT_EQ(vm->FindBindingVMByField("chips"), nullptr);
    // The child refers into the parent's record: a write there is a write into the record.
    EXPECT_TRUE(child->SetBindingFieldValue("chips", Value(9)));
    EXPECT_EQ(info->prize.chips, 9);
    EXPECT_EQ(prizeChips->values.back(), Value(9));
}

TEST_F(VMBehaviourTest, MissingTargetsAreSkippedSilently) {
    // The first entry lacks a component and the second a child view model. Both must be passed
    // over without a message, and the valid entry behind them still gets its value.
    Binding b;
    b.Field = "chips";
    vm->bindings.push_back(b);
    b.bindingType = BindingType::VMBehaviour;
    vm->bindings.push_back(b);
    auto* after = Bind<RecordingBinding>("chips");
    LogCapture log;
    vm->UpdateDataContext(Value::Record(info));
    EXPECT_EQ(after->values.size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VMBehaviourTest, WritingAFieldUpdatesOnlyItsBindings) {
    auto* chipsA = Bind<RecordingBinding>("chips");
    auto* chipsB = Bind<RecordingBinding>("chips");
    auto* title = Bind<RecordingBinding>("title");
    vm->UpdateDataContext(Value::Record(info));
    EXPECT_TRUE(vm->SetBindingFieldValue("chips", Value(42)));
    EXPECT_EQ(info->chips, 42);
    EXPECT_EQ(chipsA->values.back(), Value(42));
    EXPECT_EQ(chipsB->values.back(), Value(42));
    // Still just the value from UpdateDataContext: the write to chips did not reach it.
    EXPECT_EQ(title->values.size(), 1u);
    // Both sides have a title, and the write follows the same order as reading: it changes the
    // view model's and leaves the record's as it was.
    EXPECT_TRUE(vm->SetBindingFieldValue("title", Value("new")));
    EXPECT_EQ(vm->title, "new");
    EXPECT_EQ(info->title, "record title");
    EXPECT_EQ(vm->FindBindingsByField("chips").size(), 2u);
}

struct RefusedWriteCase {
    const char* name;
    bool withContext;
    std::string field;
    Value value;
    const char* warning;  // nullptr: refused silently
};

class VMRefusedWriteTest : public VMBehaviourTest, public ::testing::WithParamInterface<RefusedWriteCase> {};

TEST_P(VMRefusedWriteTest, ReturnsFalseAndUpdatesNothing) {
    const RefusedWriteCase& c = GetParam();
    auto* chips = Bind<RecordingBinding>("chips");
    auto* title = Bind<RecordingBinding>("title");
    if (c.withContext) vm->UpdateDataContext(Value::Record(info));
    // Counted after the optional context update, whose own deliveries must not be mistaken for
    // updates caused by the refused write.
    const std::size_t before = chips->values.size() + title->values.size();
    LogCapture log;
    EXPECT_FALSE(vm->SetBindingFieldValue(c.field, c.value));
    EXPECT_EQ(chips->values.size() + title->values.size(), before);
    EXPECT_EQ(info->chips, 100);
    if (c.warning) {
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, c.warning));
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
}

// An unknown name is refused without a message, unlike a missing field met while updating. A wrong
// type is reported with the field's type and the value's, whether the field is in the record or on
// the view model.
INSTANTIATE_TEST_SUITE_P(
    Writes, VMRefusedWriteTest,
    ::testing::Values(RefusedWriteCase{"UnknownField", true, "nothing", Value(1), nullptr},
                      RefusedWriteCase{"WrongTypeOnRecord", true, "chips", Value("many"),
                                       "can not set field chips of type int to a string value"},
                      RefusedWriteCase{"WrongTypeOnViewModel", true, "clicks", Value(true),
                                       "can not set field clicks of type int to a bool value"},
                      RefusedWriteCase{"NoDataContext", false, "chips", Value(1), "has no data context"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VMBehaviourTest, DataTypeAcceptsItselfAndDerivedOnly) {
    EXPECT_TRUE(vm->IsValidType(&TypeOf<ShopInfo>()));
    EXPECT_FALSE(vm->IsValidType(&TypeOf<PrizeInfo>()));
    EXPECT_FALSE(vm->IsDataContextTypeInvalid());
    engine::GameObject* other = scene.CreateGameObject("any");
    AnyVM* any = other->AddComponent<AnyVM>();
    // AnyVM names no record type of its own. That counts as invalid here, yet it lets the view
    // model accept a record of any type, such as PrizeInfo.
    EXPECT_TRUE(any->IsDataContextTypeInvalid());
    EXPECT_TRUE(any->IsValidType(&TypeOf<PrizeInfo>()));
}

TEST_F(VMBehaviourTest, GeneralViewModelWritesIntoWhateverRecordItHolds) {
    engine::GameObject* other = scene.CreateGameObject("any");
    AnyVM* any = other->AddComponent<AnyVM>();
    auto prize = std::make_shared<PrizeInfo>();
    any->UpdateDataContext(Value::Record(prize));
    // The field is found through the type of the record it currently holds, since the view model
    // declares none.
    EXPECT_TRUE(any->SetBindingFieldValue("chips", Value(3)));
    EXPECT_EQ(prize->chips, 3);
}

TEST_F(VMBehaviourTest, InitializeAndClearReachEveryTarget) {
    auto* component = Bind<RecordingBinding>("chips");
    auto* child = BindChild<PrizeVM>("prize");
    // Bound in the child and not in vm, so it is reached only if Initialize and Clear pass through
    // the child view model. The counts of 1 show that it is not visited twice.
    auto* grandchild =
        scene.CreateGameObject("GO_g", &child->GetGameObject())->AddComponent<RecordingBinding>();
    Binding b;
    b.Field = "chips";
    b.bindingBehaviour = grandchild;
    child->bindings.push_back(b);
    vm->Initialize();
    EXPECT_EQ(component->initializes, 1);
    EXPECT_EQ(grandchild->initializes, 1);
    EXPECT_TRUE(grandchild->isInit);
    vm->Clear();
    EXPECT_EQ(component->clears, 1);
    EXPECT_EQ(grandchild->clears, 1);
}

TEST_F(VMBehaviourTest, SceneObjectsByKey) {
    engine::GameObject* panel = scene.CreateGameObject("Panel_SuccessPop", root);
    panel->AddComponent<RecordingBinding>();
    vm->sceneObjectSources.push_back({"Panel_SuccessPop", panel});
    // A duplicate key with another object; a lookup that took the last match would return root.
    vm->sceneObjectSources.push_back({"Panel_SuccessPop", root});  // the first match counts
    EXPECT_EQ(vm->GetSceneObject("Panel_SuccessPop"), panel);
    EXPECT_EQ(vm->GetSceneObject("Panel_Other"), nullptr);
    EXPECT_NE(vm->GetComponent<RecordingBinding>("Panel_SuccessPop"), nullptr);
    EXPECT_EQ(vm->GetComponent<RecordingBinding>("Panel_Other"), nullptr);
    // Hide and Show switch root as a whole, not the objects registered by key.
    vm->Hide();
    EXPECT_FALSE(root->ActiveSelf());
    vm->Show();
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(VMBehaviourTest, EchoGuardKeepsTheWriterFromHearingItsOwnWrite) {
    // Two components share the field, so that the echo can be held back from one while the other
    // still hears it.
    auto* writer = Bind<RecordingBinding>("chips");
    auto* other = Bind<RecordingBinding>("chips");
    vm->UpdateDataContext(Value::Record(info));
    bool raised = false;
    EXPECT_TRUE(writer->WriteBack(Value(77), [&] { raised = true; }));
    EXPECT_TRUE(raised);
    EXPECT_EQ(info->chips, 77);
    // The single value is the initial 100 from UpdateDataContext; the 77 it wrote itself did not
    // come back.
    EXPECT_EQ(writer->values.size(), 1u);  // ignored its own echo
    EXPECT_EQ(other->values.back(), Value(77));
    EXPECT_TRUE(writer->UpdateSceneObject);  // restored
}

}  // namespace
}  // namespace banked::ui::testing
