#pragma once
// Where a program finds the game's read-only data. An installed (or moved) tree keeps it
// beside the executable: <prefix>/bin/<program> reads <prefix>/share/banked, with the generated
// art and sounds in its generated/ folder. A program still in its build folder reads the
// source tree's resources and the build's generated assets. BANKED_RESOURCES_DIR and
// BANKED_GENERATED_DIR, when set, name the folders instead.
#include <filesystem>
#include <string>
#include <vector>

namespace banked::engine {

struct ResourceFolders {
    std::filesystem::path root;
    std::filesystem::path generated;
};

// What the build knows: the build folder, and the source tree's resources and the build's
// generated folder it falls back to for programs inside it.
struct BuildFolders {
    std::filesystem::path buildDir;
    ResourceFolders fromBuild;
};

struct ResourceSearch {
    ResourceFolders folders;                   // the folders chosen (they may not exist)
    std::vector<std::filesystem::path> tried;  // every resources folder considered, in order
};

// The folders for a program in `executableDir`; `rootOverride` / `generatedOverride` are the
// environment's choice (empty when unset).
ResourceSearch FindResourceFolders(const std::filesystem::path& executableDir, const BuildFolders& build,
                                   const std::string& rootOverride, const std::string& generatedOverride);

// True when `folder` holds the game's resources (its Configs/ and Localization/ folders).
bool HoldsResources(const std::filesystem::path& folder);

// The folder of the running program (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path RunningExecutableDir();

}  // namespace banked::engine
