// The book of scenes: every scene `banked --scene NAME` may open is registered by one call, each
// one builds, and the gallery gets its bound panel once however often the book is registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "scenes/SceneBook.h"

namespace banked::scenes {
namespace {

namespace fs = std::filesystem;

TEST(SceneBookTest, TheRegistryHoldsEverySceneOfTheBookAndNoOther) {
    RegisterScenes();
    std::vector<std::string> book = SceneNames();
    ASSERT_FALSE(book.empty());
    EXPECT_EQ(book.front(), "game");
    std::vector<std::string> sorted = book;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name twice in the book";
    EXPECT_EQ(engine::SceneRegistry::Names(), sorted);
}

// Each scene built on a scratch data folder, as `banked --scene NAME --data-dir DIR` would.
class EveryScene : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        std::random_device seed;
        data_ = fs::temp_directory_path() / ("banked-scene-book-" + std::to_string(seed()));
        fs::create_directories(data_);
        data::SetDataPath(data_.string());
        engine::MsgCenter::ResetForTests();
        RegisterScenes();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }
    fs::path data_;
};

TEST_P(EveryScene, Builds) {
    LogCapture log;
    auto scene = engine::SceneRegistry::Create(GetParam());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), GetParam());
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.tag << ": " << line.message;
}

INSTANTIATE_TEST_SUITE_P(SceneBook, EveryScene, ::testing::ValuesIn(SceneNames()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(SceneBookTest, TheGalleryGetsItsBoundPanelOnceWhenTheBookIsRegisteredAgain) {
    RegisterScenes();
    RegisterScenes();
    auto scene = engine::SceneRegistry::Create("gallery");
    ASSERT_NE(scene, nullptr);
    engine::GameObject* open = scene->Find("Button_Bound");
    ASSERT_NE(open, nullptr) << "the gallery has no button for the bound panel";
    int panels = 0;
    for (auto* transform : open->GetTransform().Parent()->Children())
        if (transform->GetGameObject().Name() == "Button_Bound") ++panels;
    EXPECT_EQ(panels, 1);
}

}  // namespace
}  // namespace banked::scenes
