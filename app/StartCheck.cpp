/*
 * Looks for the first thing the start lacks and describes it in one line for the player.
 * MissingForStart asks for the resources, the physics library and the fonts in that order, and
 * each check returns nothing when its part is there. The first message ends the search, so several
 * gaps come to light one run at a time.
 */
#include "app/StartCheck.h"

#include <filesystem>
#include <system_error>

#include "core/native/PoolLibrary.h"
#include "engine/resources/ResourceLocation.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLookup.h"

namespace banked::app {

namespace {

namespace fs = std::filesystem;

// The interface's faces; any one of them is enough to draw every text.
constexpr const char* kInterfaceFaces[] = {"DejaVuSans", "DejaVuSans-Bold"};

// The error_code form makes a path that cannot be examined count as absent instead of throwing.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Joins the paths with commas, as in "/a, /b"; an empty list gets words of its own so the message
// still reads as a sentence.
std::string Listed(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& p : paths) text += (text.empty() ? "" : ", ") + p.string();
    return text.empty() ? "nowhere (the program's folder is unknown)" : text;
}

std::optional<std::string> MissingResources() {
    const auto& resources = engine::Resources::Instance();
    if (!engine::HoldsResources(resources.Root()))
        return "the game's resources were not found (looked in " + Listed(resources.Tried()) +
               "; BANKED_RESOURCES_DIR names another folder holding Configs/ and Localization/)";
    if (!IsFolder(resources.GeneratedDir()))
        return "the game's generated art and sounds were not found (looked in " +
               resources.GeneratedDir().string() + "; BANKED_GENERATED_DIR names another folder)";
    return std::nullopt;
}

std::optional<std::string> MissingPhysics() {
    if (core::PoolLibrary::Shared()) return std::nullopt;
    // Used for the message only: a program in /opt/game/bin is reported as looking in
    // /opt/game/lib.
    const fs::path exeDir = engine::RunningExecutableDir();
    return std::string("the physics library lib") + core::PoolLibrary::kName +
           ".so could not be loaded (looked in " + (exeDir / ".." / "lib").lexically_normal().string() +
           ", LD_LIBRARY_PATH and the system's library folders)";
}

std::optional<std::string> MissingFonts() {
    const std::string& folder = engine::FontCache::Instance().Folder();
    // A named folder is the only place searched: when neither face is in it the check fails
    // without asking fontconfig.
    if (!folder.empty()) {
        for (const char* face : kInterfaceFaces)
            if (IsFile(fs::path(folder) / (std::string(face) + ".ttf"))) return std::nullopt;
        return "no interface font was found (looked for DejaVuSans.ttf and DejaVuSans-Bold.ttf in " + folder +
               ", which BANKED_FONT_DIR names)";
    }
    // The system's fonts: the faces themselves, or the nearest family fontconfig offers.
    std::string problem;
    for (const char* face : kInterfaceFaces) {
        engine::FontLookup lookup = engine::LookUpFont(face);
        // The file is checked on disk as well, since a lookup result alone does not prove that it
        // is still there.
        if (lookup.file && IsFile(lookup.file->path)) return std::nullopt;
        // Each face overwrites the text, so the message carries the problem of the last one tried.
        problem = lookup.problem;
    }
    return "no interface font was found (fontconfig offers neither DejaVu Sans nor a substitute: " + problem +
           "; install fonts-dejavu-core or set BANKED_FONT_DIR)";
}

}  // namespace

std::optional<std::string> MissingForStart() {
    if (auto missing = MissingResources()) return missing;
    if (auto missing = MissingPhysics()) return missing;
    return MissingFonts();
}

}  // namespace banked::app
