/*
 * Turns the argument array into a filled CommandLine or an error message, then settles whether the
 * run ends there. HandleCommandLine calls ParseCommandLine, which cuts each argument with Split,
 * asks TakesValue whether a value belongs to it and stores the result in the matching field. The
 * first fault ends the parse and the fields gathered so far are dropped. Scene and file names pass
 * through unchecked, since nothing is opened here.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace banked::app {

// The list is kept by hand: an option added to ParseCommandLine shows up in the help only when it
// is written here too.
const char* UsageText() {
    return "usage: banked [--scene NAME] [--offscreen] [--frames N] [--screenshot FILE.png]\n"
           "              [--input FILE] [--data-dir DIR] [--match FILE] [--server HOST:PORT] [--dev]\n"
           "              [--log-level LEVEL] [--list-scenes] [--help] [--version]\n"
           "  --scene NAME        scene to open (default: game, the loading screen then the main menu;\n"
           "                      --list-scenes shows them)\n"
           "  --offscreen         no window: run on the fixed clock, 1/60 s per frame\n"
           "  --frames N          frames to run (offscreen default 1; windowed default: until closed)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --input FILE        replay timed pointer and key events (docs/input-scripts.md)\n"
           "  --data-dir DIR      keep saves in DIR instead of the user's data folder\n"
           "  --match FILE        the frame record the match-replay scene plays\n"
           "  --server HOST:PORT  the game server's gate that Two players, Online connects to\n"
           "  --dev               developer keys: in a level, Space replays the next recorded shot\n"
           "  --log-level LEVEL   debug, info, warning or error (default: $BANKED_LOG, else info)\n"
           "  --list-scenes       print the scenes' names and exit\n"
           "  -h, --help          print this help and exit\n"
           "  --version           print the version and exit\n"
           "Exit status 2: bad usage (the message names the option).\n";
}

// The version is the project()'s, handed in by the build as the tools get theirs.
std::string VersionText() { return std::string("banked (Banked) ") + BANKED_PROJECT_VERSION; }

namespace {

// One option as written: its name and, for "--name=value", the value after "=".
struct Written {
    std::string_view name;
    std::optional<std::string_view> inlineValue;
};

// Both views point into the argument itself, so they hold only as long as the argument's text
// does.
Written Split(std::string_view arg) {
    if (arg.starts_with("--")) {
        // The first "=" cuts, so "--input=a=b" gives the name "--input" and the value "a=b".
        // "--frames=" gives a value that is present but empty, and "-h=1" stays whole because it
        // has one dash.
        if (size_t eq = arg.find('='); eq != std::string_view::npos)
            return {arg.substr(0, eq), arg.substr(eq + 1)};
    }
    return {arg, std::nullopt};
}

// Has to agree with the branches of ParseCommandLine: a value option left out of this list would
// have "--name=value" refused, and its separate value would be read as an argument of its own.
bool TakesValue(std::string_view name) {
    for (std::string_view option : {"--scene", "--frames", "--screenshot", "--input", "--data-dir", "--match",
                                    "--server", "--log-level"})
        if (name == option) return true;
    return false;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(std::span<const char* const> args, std::string& error) {
    CommandLine cl;
    // Starts at 1 because entry 0 is the program's name; with no further arguments the defaults
    // come back.
    for (size_t i = 1; i < args.size(); ++i) {
        // A null entry is read as an empty argument, which ends in the "unexpected argument" error
        // below.
        const Written written = Split(args[i] ? args[i] : "");
        const std::string name(written.name);
        std::string value;
        if (TakesValue(written.name)) {
            if (written.inlineValue) {
                value = *written.inlineValue;
            } else if (i + 1 < args.size() && args[i + 1]) {
                // Moving the index on keeps the loop from reading the value again as an option.
                value = args[++i];
                // "--screenshot --offscreen" is a forgotten value, not a file called "--offscreen".
                if (value.starts_with("--")) {
                    // Only two dashes are refused: "--frames -5" goes on to the number check. A
                    // value written after "=" skips this test, so a file name that starts with
                    // "--" can still be given that way.
                    error = name + " needs a value, not the option '" + value + "'";
                    return std::nullopt;
                }
            }
            // Covers an option that ends the line, "--name=" and an empty argument alike.
            if (value.empty()) {
                error = name + " needs a value";
                return std::nullopt;
            }
        } else if (written.inlineValue) {
            error = name + " takes no value";
            return std::nullopt;
        }
        if (name == "--scene") {
            cl.scene = value;
        } else if (name == "--offscreen") {
            cl.offscreen = true;
        } else if (name == "--frames") {
            long long frames = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // from_chars stops at the first character that is no digit, so the end pointer is
            // compared too: "5x" leaves "x" over and is refused. "0" and "-3" fail the lower
            // bound, and a number too big for long long sets the error code.
            if (ec != std::errc() || p != value.data() + value.size() || frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + value + "'";
                return std::nullopt;
            }
            cl.frames = frames;
        } else if (name == "--screenshot") {
            cl.screenshot = value;
        } else if (name == "--input") {
            cl.inputScript = value;
        } else if (name == "--data-dir") {
            cl.dataDir = value;
        } else if (name == "--log-level") {
            // An empty result means the word is not a level, so the field stays unset only when
            // the option was not given.
            cl.logLevel = ParseLogLevel(value);
            if (!cl.logLevel) {
                error = "--log-level needs one of debug, info, warning, error, not '" + value + "'";
                return std::nullopt;
            }
        } else if (name == "--match") {
            cl.matchFile = value;
        } else if (name == "--server") {
            // The last colon separates the port, so a host may hold colons itself: "::1:7000"
            // gives the host "::1" and port 7000.
            const size_t colon = value.rfind(':');
            int port = 0;
            const char* end = value.data() + value.size();
            // Without a colon there is no position to parse from, so the failure is made by hand
            // and takes the same path as a bad number.
            auto [p, ec] = colon == std::string::npos
                               ? std::from_chars_result{value.data(), std::errc::invalid_argument}
                               : std::from_chars(value.data() + colon + 1, end, port);
            // ":7000" fails for its empty host, "host:" for its missing number, "host:70x" for the
            // leftover "x" and "host:70000" for the range.
            if (colon == 0 || ec != std::errc() || p != end || port < 1 || port > 65535) {
                error = "--server needs HOST:PORT with a port of 1 to 65535, not '" + value + "'";
                return std::nullopt;
            }
            cl.serverHost = value.substr(0, colon);
            cl.serverPort = port;
        } else if (name == "--dev") {
            cl.dev = true;
        } else if (name == "--list-scenes") {
            cl.listScenes = true;
        } else if (name == "--help" || name == "-h") {
            cl.help = true;
        } else if (name == "--version") {
            cl.version = true;
        } else if (name.starts_with("-")) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        } else {
            error = "unexpected argument '" + name + "' (options start with --)";
            return std::nullopt;
        }
    }
    // Done after the loop so that the order of --offscreen and --frames does not matter. A
    // negative count can only be the default, because a given one is at least 1.
    if (cl.offscreen && cl.frames < 0) cl.frames = 1;
    return cl;
}

std::optional<int> HandleCommandLine(std::span<const char* const> args, CommandLine& cl, std::FILE* out,
                                     std::FILE* err) {
    std::string error;
    auto parsed = ParseCommandLine(args, error);
    if (!parsed) {
        std::fprintf(err, "banked: %s\nRun 'banked --help' for the usage.\n", error.c_str());
        return kExitUsage;
    }
    // Written only after a full parse, so on an error the caller's options keep their old values.
    cl = *parsed;
    // Help comes before the version when both are given. The whole line has been parsed by now, so
    // "--help --bogus" is still a usage error.
    if (cl.help) {
        std::fprintf(out, "%s", UsageText());
        return 0;
    }
    if (cl.version) {
        std::fprintf(out, "%s\n", VersionText().c_str());
        return 0;
    }
    // No value means go on, which differs from a held 0: that ends the run with success.
    return std::nullopt;
}

}  // namespace banked::app
