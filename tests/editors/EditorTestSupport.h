#pragma once
// What the editors' tests share: a private data folder and resources root for each test, so
// saves never touch the designer's own folders or the shipped resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataPath.h"
#include "engine/resources/Resources.h"

namespace banked::editors::testing {

class TempFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("banked-editors-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "resources");
        data::SetDataPath((root / "data").string());
        previousRoot = engine::Resources::Instance().Root();
    }
    void TearDown() override {
        engine::Resources::Instance().SetRoot(previousRoot);
        data::SetDataPath("");
        std::filesystem::remove_all(root);
    }
    // Shipped resources in a private copy of the folder kinds the test names.
    void UsePrivateResources() { engine::Resources::Instance().SetRoot(root / "resources"); }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path root;
    std::filesystem::path previousRoot;
};

}  // namespace banked::editors::testing
