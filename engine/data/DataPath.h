#pragma once
// The persistent data folder, where saves live. Chosen once, in this order: a folder set with
// SetDataPath (the `--data-dir` option), the environment variable BANKED_DATA_DIR (tests),
// then the platform's per-user folder as the platform backend finds it (the SDL engine's:
// SDL_GetPrefPath ("Orvane", "Banked"), which is ~/.local/share/Orvane/Banked on Linux); a
// program without one, or when it finds none, keeps saves beside the working folder. The text
// has no trailing separator, because save names begin with "/" and are appended to it as
// strings.
#include <functional>
#include <optional>
#include <string>

namespace banked::data {

std::string DataPath();
// An empty path forgets the override (the environment or the platform folder is used again).
void SetDataPath(std::string path);

// Finds the platform's per-user folder, or nothing with the reason in `error`.
using PlatformFolderFinder = std::function<std::optional<std::string>(std::string& error)>;
// The platform backend installs its finder before the folder is first asked for; an empty one
// uninstalls it. Either way the folder is chosen again on the next DataPath().
void SetPlatformFolderFinder(PlatformFolderFinder finder);

}  // namespace banked::data
