/*
 * Checks how a child's local placement combines with its parent's, and how the hierarchy is
 * changed and searched. The fixture's parent is moved, turned by 90 degrees about y and doubled in
 * size, so a step that is skipped or applied in the wrong order shows up in the expected numbers.
 * Most tests set one side, local or world, and read the other through ExpectNear.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace banked::engine {
namespace {

// Compares by component, so a failure names the axis. Callers pass a wider eps where angles or
// chained conversions add more float error.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// A parent moved, turned and scaled, with one child under it.
class TransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = scene.CreateGameObject("Parent");
        child = scene.CreateGameObject("Child", parent);
        parent->GetTransform().SetLocalPosition({10, 0, 5});
        parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
        parent->GetTransform().SetLocalScale({2, 2, 2});
    }
    Scene scene;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformTest, ChildWorldPositionComposesScaleRotationAndTranslation) {
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // Scaled to 2 along +z, turned to +x, moved by (10, 0, 5).
    ExpectNear(child->GetTransform().Position(), {12, 0, 5});
    ExpectNear(child->GetTransform().EulerAngles(), {0, 90, 0}, 1e-2f);
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
}

// Undoes the parent's steps in reverse: (12, 3, 5) less (10, 0, 5) is (2, 3, 0), turning back
// takes +x to +z for (0, 3, 2), and halving gives (0, 1.5, 1).
TEST_F(TransformTest, SettingWorldPositionSolvesTheLocalOne) {
    child->GetTransform().SetPosition({12, 3, 5});
    ExpectNear(child->GetTransform().LocalPosition(), {0, 1.5f, 1});
    ExpectNear(child->GetTransform().Position(), {12, 3, 5});
}

// The child is turned about three axes under a turned and scaled parent, so the inverse has to
// undo the whole chain and not just the child's own part.
TEST_F(TransformTest, PointConversionsAreInverse) {
    Transform& t = child->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({10, 20, 30});
    Vec3 p{4, -5, 6};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p, 1e-3f);
    ExpectNear(t.InverseTransformDirection(t.TransformDirection(p)), p, 1e-3f);
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    Vec3 expectedWorld;
};

class Reparent : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsWorldPlacementOnlyWhenAsked) {
    GameObject* free = scene.CreateGameObject("Free");
    // A root object has no parent to combine with, so its local position is also (1, 0, 0), which
    // the second row relies on.
    free->GetTransform().SetPosition({1, 0, 0});
    free->GetTransform().SetParent(&parent->GetTransform(), GetParam().worldPositionStays);
    ExpectNear(free->GetTransform().Position(), GetParam().expectedWorld, 1e-3f);
    EXPECT_EQ(free->GetTransform().Parent(), &parent->GetTransform());
    // The fixture's child plus the newly attached object.
    EXPECT_EQ(parent->GetTransform().ChildCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, Reparent,
                         ::testing::Values(ReparentCase{"stays", true, {1, 0, 0}},
                                           // Local (1,0,0) under the parent: scaled 2, +x turned to -z.
                                           ReparentCase{"local", false, {10, 0, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no parent left, the local values must take over what the parent contributed: the child's
// local scale goes from 1 to 2. It then counts as a root beside its former parent.
TEST_F(TransformTest, UnparentingKeepsWorldPlacement) {
    child->GetTransform().SetLocalPosition({0, 0, 1});
    Vec3 before = child->GetTransform().Position();
    ASSERT_TRUE(child->GetTransform().SetParent(nullptr));
    ExpectNear(child->GetTransform().Position(), before);
    ExpectNear(child->GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(scene.RootObjects().size(), 2u);
}

// Refuses a descendant, the object itself and an object from another scene as parent. A refusal
// returns false and leaves both existing links as they were.
TEST_F(TransformTest, CyclesAndForeignParentsAreRefused) {
    LogCapture log;
    EXPECT_FALSE(parent->GetTransform().SetParent(&child->GetTransform()));
    EXPECT_FALSE(parent->GetTransform().SetParent(&parent->GetTransform()));
    Scene other;
    GameObject* stranger = other.CreateGameObject("Stranger");
    EXPECT_FALSE(child->GetTransform().SetParent(&stranger->GetTransform()));
    EXPECT_EQ(child->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "SetParent refused"));
}

// Paths are relative to the transform searched, whose own name is left out. An unknown step, an
// empty path and an index past the last child all give nullptr.
TEST_F(TransformTest, FindWalksPathsAndSiblingOrderCanChange) {
    GameObject* a = scene.CreateGameObject("A", child);
    GameObject* b = scene.CreateGameObject("B", a);
    EXPECT_EQ(parent->GetTransform().Find("Child/A/B"), &b->GetTransform());
    EXPECT_EQ(parent->GetTransform().Find("Child/X"), nullptr);
    EXPECT_EQ(parent->GetTransform().Find(""), nullptr);

    GameObject* second = scene.CreateGameObject("Second", parent);
    // New children go to the end, so this one follows the fixture's child at index 0.
    EXPECT_EQ(second->GetTransform().GetSiblingIndex(), 1);
    second->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent->GetTransform().GetChild(0), &second->GetTransform());
    EXPECT_EQ(parent->GetTransform().GetChild(5), nullptr);
}

}  // namespace
}  // namespace banked::engine
