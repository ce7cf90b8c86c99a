/*
 * Checks how a scene's object tree is searched and how activity passes down it. A small fixed
 * hierarchy, with one inactive branch and two buttons of the same name, serves lookups by path,
 * tag and component type. The name clash shows which match wins, and the inactive branch shows
 * which lookups skip it.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

// Special derives from Marker so that a lookup by base type can be tested; Other is unrelated and
// must not match.
struct Marker : Component {};
struct Special : Marker {};
struct Other : Component {};

// Root
//   Panel_A (tag "UI")
//     Button_Ok
//   Panel_B (inactive)
//     Button_Ok
//   GO_Loading
class HierarchyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scene.CreateGameObject("Root");
        panelA = scene.CreateGameObject("Panel_A", root);
        panelA->SetTag("UI");
        okA = scene.CreateGameObject("Button_Ok", panelA);
        panelB = scene.CreateGameObject("Panel_B", root);
        okB = scene.CreateGameObject("Button_Ok", panelB);
        loading = scene.CreateGameObject("GO_Loading", root);
        // Switches off the panel alone. The button below it keeps its own active flag and is
        // inactive just through its parent.
        panelB->SetActive(false);
    }
    Scene scene;
    GameObject *root, *panelA, *okA, *panelB, *okB, *loading;
};

struct FindCase {
    const char* path;
    const char* expected;  // "" for none; otherwise "<parent>/<name>" of the hit
    bool includeInactive;
};

// The parameter comes in through WithParamInterface because HierarchyTest is already a Test;
// TestWithParam would bring in a second Test base.
class SceneFind : public HierarchyTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(SceneFind, FindsByNameAndPath) {
    const auto& c = GetParam();
    GameObject* hit = c.includeInactive ? scene.FindIncludingInactive(c.path) : scene.Find(c.path);
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(hit, nullptr) << c.path;
        return;
    }
    ASSERT_NE(hit, nullptr) << c.path;
    Transform* parent = hit->GetTransform().Parent();
    // The parent's name is included because both buttons are called Button_Ok, and the name alone
    // would not tell which was hit.
    EXPECT_EQ((parent ? parent->GetGameObject().Name() : std::string()) + "/" + hit->Name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SceneFind,
    ::testing::Values(FindCase{"GO_Loading", "Root/GO_Loading", false},
                      FindCase{"Button_Ok", "Panel_A/Button_Ok", false},  // first active match
                      FindCase{"Panel_B", "", false},                     // inactive is skipped
                      FindCase{"Panel_B", "Root/Panel_B", true},
                      FindCase{"Root/Panel_B/Button_Ok", "", false},
                      FindCase{"Root/Panel_B/Button_Ok", "Panel_B/Button_Ok", true},
                      FindCase{"/Root/Panel_A/Button_Ok", "Panel_A/Button_Ok", false},
                      FindCase{"/Panel_A", "", false},                            // anchored: not a root
                      FindCase{"Panel_A/Button_Ok", "Panel_A/Button_Ok", false},  // any object starts a path
                      FindCase{"Root/Nope", "", false}, FindCase{"", "", false}),
    [](const auto& info) {
        // Panel_B and its button path each appear twice, with and without inactive objects. The
        // suffix keeps the generated names apart, as GoogleTest requires.
        return banked::testing::CaseName(info.param.path, info.param.includeInactive ? "with_inactive" : "");
    });

TEST_F(HierarchyTest, ActiveInHierarchyFollowsAncestors) {
    EXPECT_FALSE(okB->ActiveInHierarchy());
    EXPECT_TRUE(okB->ActiveSelf());
    root->SetActive(false);
    EXPECT_FALSE(okA->ActiveInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(okA->ActiveInHierarchy());
    // The button's own flag was on all along, so the new parent is enough to make it active.
    okB->GetTransform().SetParent(&panelA->GetTransform());
    EXPECT_TRUE(okB->ActiveInHierarchy()) << "moving under an active parent activates";
}

TEST_F(HierarchyTest, TagLookupSeesActiveObjectsOnly) {
    // The second tagged object sits under the inactive panel, so it is not counted until that
    // panel is switched on; then the count goes from 1 to 2.
    okB->SetTag("UI");
    EXPECT_EQ(scene.FindWithTag("UI"), panelA);
    EXPECT_EQ(scene.FindGameObjectsWithTag("UI").size(), 1u);
    panelB->SetActive(true);
    EXPECT_EQ(scene.FindGameObjectsWithTag("UI").size(), 2u);
    EXPECT_EQ(scene.FindWithTag("Missing"), nullptr);
    EXPECT_TRUE(panelA->CompareTag("UI"));
    EXPECT_EQ(loading->Tag(), "Untagged");
}

TEST_F(HierarchyTest, ComponentLookups) {
    auto* special = okA->AddComponent<Special>();
    auto* marker = okB->AddComponent<Marker>();
    EXPECT_EQ(okA->GetComponent<Marker>(), special) << "derived types count";
    EXPECT_EQ(okA->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), special);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u) << "inactive subtree skipped";
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The upward search starts at the object itself, so the button finds its own marker. The next
    // line shows that it does not look down: Panel_A has a marked child but gets nothing.
    EXPECT_EQ(okB->GetComponentInParent<Marker>(), marker);
    EXPECT_EQ(panelA->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), special);

    auto* other = okA->GetOrAddConponent<Other>();
    EXPECT_EQ(okA->GetOrAddConponent<Other>(), other) << "a second call returns the same component";
    // The Special from above and the one Other; the repeated call added no third component.
    EXPECT_EQ(okA->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(root->FindChild("Panel_A/Button_Ok"), okA);
}

}  // namespace
}  // namespace banked::engine
