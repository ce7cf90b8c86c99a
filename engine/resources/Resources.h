#pragma once
// Read-only game data by path, as the game names it: "Configs/Pool/BilliardsConfig" is
// <root>/Configs/Pool/BilliardsConfig.json (or the file exactly as named, if it exists).
// Images and sounds are found by name in the generated-assets folder (then under the root).
// A path that names nothing, or a file that is not valid JSON, is logged with its path and
// gives nothing; nothing here throws.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Prefab.h"

namespace banked::engine {

class Resources {
  public:
    static Resources& Instance();
    // The largest text resource read; the largest shipped one is under 100 KiB.
    static constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;
    // The largest sound read; the longest music loop is under 2 MiB.
    static constexpr std::size_t kMaxSoundBytes = 32 * 1024 * 1024;

    // Defaults: found from the program's own folder (see ResourceLocation.h), unless
    // BANKED_RESOURCES_DIR / BANKED_GENERATED_DIR are set in the environment.
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& Root() const { return root_; }
    void SetGeneratedDir(std::filesystem::path dir) { generated_ = std::move(dir); }
    const std::filesystem::path& GeneratedDir() const { return generated_; }
    // The resources folders looked at to choose the default root, for a message when none fits.
    const std::vector<std::filesystem::path>& Tried() const { return tried_; }

    // The file a text path names, or nothing.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;
    // "Prefabs/..." templates, from the registry.
    PrefabRef LoadPrefab(std::string_view path) const;
    // Image (".png") or sound (".wav"/".ogg") files by name, with or without extension.
    std::optional<std::filesystem::path> ImagePath(std::string_view name) const;
    std::optional<std::filesystem::path> SoundPath(std::string_view name) const;

  private:
    Resources();
    std::optional<std::filesystem::path> FindAsset(std::string_view name,
                                                   std::initializer_list<const char*> exts,
                                                   const char* kind) const;
    std::filesystem::path root_;
    std::filesystem::path generated_;
    std::vector<std::filesystem::path> tried_;
};

}  // namespace banked::engine
