#pragma once
// The options of the `banked` executable:
//   banked [--scene NAME] [--offscreen] [--frames N] [--screenshot FILE.png] [--input FILE]
//          [--data-dir DIR] [--match FILE] [--server HOST:PORT] [--dev] [--log-level LEVEL]
//          [--list-scenes] [--help] [--version]
// With --offscreen the scene runs N frames (default 1) of exactly 1/60 s each with no window,
// replaying the input script if one is given, and the last frame is written to the screenshot.
// The rules are the tools' own: --help and --version print on standard output and end the run
// with status 0; a bad option, or an option's value missing or wrong, is an error that names
// the option and ends the run with status 2. A value follows its option as the next argument
// or after "=" (--frames=5).
#include <optional>
#include <span>
#include <string>

#include "engine/core/Log.h"

namespace banked::app {

inline constexpr int kExitUsage = 2;

struct CommandLine {
    std::string scene = "game";
    bool offscreen = false;
    long long frames = -1;   // -1: until the window closes (windowed) / 1 (offscreen)
    std::string screenshot;  // PNG of the last frame, if set
    std::string inputScript;
    std::string dataDir;
    std::string matchFile;   // the frame record the match-replay scene plays
    std::string serverHost;  // the game server's gate for Online, when --server is given
    int serverPort = 0;
    bool dev = false;                  // developer keys: Space replays a level's recorded shots
    std::optional<LogLevel> logLevel;  // over BANKED_LOG when given
    bool listScenes = false;
    bool help = false;
    bool version = false;
};

// Nothing (and `error` says why, naming the option) when the arguments are not understood.
std::optional<CommandLine> ParseCommandLine(std::span<const char* const> args, std::string& error);
const char* UsageText();
// "banked (Banked) 1.0.0": what --version prints.
std::string VersionText();

// What main does with the arguments before anything runs: nothing when the game should go on;
// otherwise the exit status, the help, the version or the error already printed (help and
// version on `out`, errors on `err`).
std::optional<int> HandleCommandLine(std::span<const char* const> args, CommandLine& cl, std::FILE* out,
                                     std::FILE* err);

}  // namespace banked::app
