/*
 * Checks that a SourceCollection finds scene objects, gradients and sprites by exact,
 * case-sensitive key and that the first entry wins when a key is repeated. The fixture builds a
 * scene with two named objects, an entry without an object and a deliberate duplicate, and the
 * lookup tests query that shared setup. Further tests add gradients and sprites of their own, and
 * a separate suite checks how ColorGradient blends between its keys.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/kit/SourceCollection.h"
#include "engine/scene/Scene.h"
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

// Empty component types: only their type matters, as it lets GetComponent tell the two objects
// apart.
struct Button : Component {};
struct Image : Component {};

class SourceCollectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* screen = scene.CreateGameObject("Panel_Main");
        sources = screen->AddComponent<SourceCollection>();
        play = scene.CreateGameObject("Button_Play");
        play->AddComponent<Button>();
        chip = scene.CreateGameObject("Image_Chip");
        chip->AddComponent<Image>();
        // No key is passed: the lookups below find the object under its own name, so that name
        // serves as the key.
        sources->AddSceneObject(play);
        sources->AddSceneObject(chip);
        sources->AddSceneObject(nullptr);  // an entry whose object was never set
        // A duplicate key: the first entry wins.
        sources->sceneObjectSources.push_back({"Button_Play", engine::Handle<GameObject>(chip)});
    }
    // The raw pointers below refer to objects created through this scene and are valid only while
    // those objects exist.
    Scene scene;
    SourceCollection* sources = nullptr;
    GameObject* play = nullptr;
    GameObject* chip = nullptr;
};

// The object and its component are checked separately, because a key can find an object that has
// no Button.
struct LookupCase {
    const char* key;
    const char* object;  // name of the object found, or nullptr
    bool hasButton;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.key; }

class SourceCollectionLookupTest : public SourceCollectionTest,
                                   public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SourceCollectionLookupTest, FirstEntryWithTheExactKey) {
    const LookupCase& c = GetParam();
    GameObject* found = sources->GetSceneObject(c.key);
    if (c.object == nullptr) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name(), c.object);
    }
    // Runs for missing keys too, where the result must be null. If the duplicate entry won,
    // "Button_Play" would lead to the chip, and both the name check and this one would fail.
    EXPECT_EQ(sources->GetComponent<Button>(c.key) != nullptr, c.hasButton);
}

INSTANTIATE_TEST_SUITE_P(Keys, SourceCollectionLookupTest,
                         ::testing::Values(LookupCase{"Button_Play", "Button_Play", true},
                                           LookupCase{"Image_Chip", "Image_Chip", false},  // no Button on it
                                           LookupCase{"button_play", nullptr, false},      // case-sensitive
                                           LookupCase{"Button_", nullptr, false},
                                           LookupCase{"", nullptr, false},  // the entry without object
                                           LookupCase{"Missing", nullptr, false}),
                         [](const auto& info) { return banked::testing::CaseName(info.param.key); });

TEST_F(SourceCollectionTest, DestroyedObjectIsNoLongerFound) {
    engine::Destroy(chip);
    // The lookup is checked after a tick has followed Destroy. The entry is still in the list, but
    // its handle must now give null instead of a dangling pointer.
    scene.Tick(0.016);
    EXPECT_EQ(sources->GetSceneObject("Image_Chip"), nullptr);
    EXPECT_EQ(sources->GetComponent<Image>("Image_Chip"), nullptr);
}

TEST_F(SourceCollectionTest, GradientsByKeyFirstWins) {
    ColorGradient red{{{0.0f, {255, 0, 0, 255}}}};
    ColorGradient blue{{{0.0f, {0, 0, 255, 255}}}};
    sources->AddGradient("power", red);
    sources->AddGradient("power", blue);
    const ColorGradient* found = sources->GetGradient("power");
    ASSERT_NE(found, nullptr);
    // A gradient with a single key has that colour everywhere, so red at 0.5 shows that the first
    // gradient was kept.
    EXPECT_EQ(found->Evaluate(0.5f), (engine::Color{255, 0, 0, 255}));
    EXPECT_EQ(sources->GetGradient("Power"), nullptr);
}

TEST_F(SourceCollectionTest, SpritesByKeyFirstWins) {
    auto first = std::make_shared<engine::Sprite>();
    first->name = "ball_1";
    auto second = std::make_shared<engine::Sprite>();
    second->name = "ball_1_other";
    sources->AddSprite("ball_1", first);
    sources->AddSprite("ball_1", second);
    // Compares shared pointers, so it must be the very sprite that was added first, not an equal
    // copy.
    EXPECT_EQ(sources->GetSprite("ball_1"), first);
    EXPECT_EQ(sources->GetSprite("Ball_1"), nullptr);
    EXPECT_EQ(sources->GetSprite(""), nullptr);
}

struct GradientCase {
    float t;
    engine::Color expected;
};
void PrintTo(const GradientCase& c, std::ostream* os) { *os << "t=" << c.t; }

class ColorGradientTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(ColorGradientTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
    // Green at the low end, yellow in the middle, red at full power.
    ColorGradient bar{{{0.1f, {0, 255, 0, 255}}, {0.5f, {255, 255, 0, 255}}, {0.9f, {255, 0, 0, 128}}}};
    EXPECT_EQ(bar.Evaluate(GetParam().t), GetParam().expected) << "t = " << GetParam().t;
}

INSTANTIATE_TEST_SUITE_P(
    Points, ColorGradientTest,
    ::testing::Values(GradientCase{-1.0f, {0, 255, 0, 255}}, GradientCase{0.1f, {0, 255, 0, 255}},
                      GradientCase{0.3f, {128, 255, 0, 255}}, GradientCase{0.5f, {255, 255, 0, 255}},
                      GradientCase{0.7f, {255, 128, 0, 192}}, GradientCase{0.9f, {255, 0, 0, 128}},
                      GradientCase{2.0f, {255, 0, 0, 128}}),
    [](const auto& info) { return banked::testing::CaseName("at", info.param.t); });

// With no key to take a colour from, Evaluate falls back to white.
TEST(ColorGradientTest, NoKeysIsWhite) { EXPECT_EQ(ColorGradient{}.Evaluate(0.5f), engine::Color::White()); }

}  // namespace
}  // namespace banked::engine
