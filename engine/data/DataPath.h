#pragma once
// The persistent data folder, where saves live. Chosen once, in this order: a folder set with
// SetDataPath (the `--data-dir` option), the environment variable BANKED_DATA_DIR (tests),
// then the platform's per-user folder from SDL_GetPrefPath ("Orvane", "Banked"), which is
// ~/.local/share/Orvane/Banked on Linux. The text has no trailing
// separator, because save names begin with "/" and are appended to it as strings.
#include <string>

namespace banked::data {

std::string DataPath();
// An empty path forgets the override (the environment or the platform folder is used again).
void SetDataPath(std::string path);

}  // namespace banked::data
