// The SDL engine's per-user data folder for the saves: SDL_GetPrefPath ("Orvane", "Banked"),
// ~/.local/share/Orvane/Banked on Linux. Every program that links the SDL engine gets this
// file's object on its link line (see engine/CMakeLists.txt), so the finder is installed before
// main runs, before anything asks for the data folder.
#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/LogFile.h"
#include "engine/data/DataPath.h"

namespace banked::engine {
namespace {

std::optional<std::string> PrefPath(std::string& error) {
    if (char* pref = SDL_GetPrefPath(kAppOrganization, kAppName)) {
        std::string path = pref;
        SDL_free(pref);
        return path;
    }
    error = SDL_GetError();
    return std::nullopt;
}

const bool kInstalled = (data::SetPlatformFolderFinder(PrefPath), true);

}  // namespace
}  // namespace banked::engine
