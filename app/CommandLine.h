#pragma once
// The options of the `banked` executable:
//   banked [--scene NAME] [--offscreen] [--frames N] [--screenshot FILE.png] [--input FILE]
//          [--data-dir DIR] [--list-scenes] [--help]
// With --offscreen the scene runs N frames (default 1) of exactly 1/60 s each with no window,
// replaying the input script if one is given, and the last frame is written to the screenshot.
#include <optional>
#include <span>
#include <string>

namespace banked::app {

struct CommandLine {
    std::string scene = "game";
    bool offscreen = false;
    long long frames = -1;   // -1: until the window closes (windowed) / 1 (offscreen)
    std::string screenshot;  // PNG of the last frame, if set
    std::string inputScript;
    std::string dataDir;
    bool dev = false;  // developer keys: Space replays a level's recorded shots
    bool listScenes = false;
    bool help = false;
};

// Nothing (and `error` says why) when the arguments are not understood.
std::optional<CommandLine> ParseCommandLine(std::span<const char* const> args, std::string& error);
const char* UsageText();

}  // namespace banked::app
