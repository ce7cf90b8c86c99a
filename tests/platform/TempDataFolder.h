#pragma once
// A fresh folder under the system temp folder, removed with its contents at the end.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace banked::testing {

class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "banked-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDataFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace banked::testing
