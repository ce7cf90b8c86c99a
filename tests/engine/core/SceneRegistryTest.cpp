/*
 * Registers small scene builders under names and checks what SceneRegistry makes of them: a built
 * scene, a replaced builder, or a refusal with a logged reason. The registry is reached through
 * static calls, so registrations outlast the test that made them, and the tests use distinct names
 * to keep apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"

namespace banked::engine {
namespace {

TEST(SceneRegistry, BuildsRegisteredScenesByName) {
    // The builder receives a scene to fill, and Create returns that scene already carrying the
    // registered name.
    ASSERT_TRUE(SceneRegistry::Register("test-one", [](Scene& s) { s.CreateGameObject("Thing"); }));
    auto scene = SceneRegistry::Create("test-one");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "test-one");
    EXPECT_NE(scene->Find("Thing"), nullptr);
    auto names = SceneRegistry::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "test-one"), names.end());
}

TEST(SceneRegistry, ASecondRegistrationReplacesTheFirst) {
    SceneRegistry::Register("test-twice", [](Scene& s) { s.CreateGameObject("Old"); });
    // Opened after the first registration, so the warning it holds comes from the replacement.
    LogCapture log;
    SceneRegistry::Register("test-twice", [](Scene& s) { s.CreateGameObject("New"); });
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "test-twice"));
    auto scene = SceneRegistry::Create("test-twice");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->Find("New"), nullptr);
    EXPECT_EQ(scene->Find("Old"), nullptr);
}

struct FailCase {
    const char* name;
    const char* scene;
    const char* logged;
};

class SceneRegistryFailures : public ::testing::TestWithParam<FailCase> {};

// An unknown name and a throwing builder look the same to the caller, a null scene, so the log
// text is what tells them apart. The builder's exception does not leave Create; its message ends
// up in the log.
TEST_P(SceneRegistryFailures, GiveNoSceneAndSayWhy) {
    SceneRegistry::Register("test-throws", [](Scene&) { throw std::runtime_error("no table data"); });
    LogCapture log;
    EXPECT_EQ(SceneRegistry::Create(GetParam().scene), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneRegistryFailures,
                         ::testing::Values(FailCase{"Unknown", "test-nothing",
                                                    "no scene named 'test-nothing'"},
                                           FailCase{"BuilderThrows", "test-throws", "no table data"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty name or a null builder is turned down with false, and the refused name does not become
// known to Contains.
TEST(SceneRegistry, RefusesEmptyRegistrations) {
    LogCapture log;
    EXPECT_FALSE(SceneRegistry::Register("", [](Scene&) {}));
    EXPECT_FALSE(SceneRegistry::Register("test-empty", nullptr));
    EXPECT_FALSE(SceneRegistry::Contains("test-empty"));
}

}  // namespace
}  // namespace banked::engine
