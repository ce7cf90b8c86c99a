#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace banked::app {

const char* UsageText() {
    return "usage: banked [--scene NAME] [--offscreen] [--frames N] [--screenshot FILE.png]\n"
           "              [--input FILE] [--data-dir DIR] [--dev] [--list-scenes] [--help]\n"
           "  --scene NAME        scene to open (default: game, the loading screen then the main menu;\n"
           "                      --list-scenes shows them)\n"
           "  --offscreen         no window: run on the fixed clock, 1/60 s per frame\n"
           "  --frames N          frames to run (offscreen default 1; windowed default: until closed)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --input FILE        replay timed pointer and key events (docs/input-scripts.md)\n"
           "  --data-dir DIR      keep saves in DIR instead of the user's data folder\n"
           "  --dev               developer keys: in a level, Space replays the next recorded shot\n";
}

std::optional<CommandLine> ParseCommandLine(std::span<const char* const> args, std::string& error) {
    CommandLine cl;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string_view a = args[i] ? args[i] : "";
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || !args[i + 1] || std::string_view(args[i + 1]).empty()) {
                error = std::string(a) + " needs a value";
                return false;
            }
            // "--screenshot --offscreen" is a forgotten value, not a file called "--offscreen".
            if (std::string_view(args[i + 1]).starts_with("--")) {
                error = std::string(a) + " needs a value, not the option '" + args[i + 1] + "'";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (a == "--offscreen") {
            cl.offscreen = true;
        } else if (a == "--frames") {
            std::string n;
            if (!value(n)) return std::nullopt;
            long long frames = 0;
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
            if (ec != std::errc() || p != n.data() + n.size() || frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + n + "'";
                return std::nullopt;
            }
            cl.frames = frames;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(cl.inputScript)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--dev") {
            cl.dev = true;
        } else if (a == "--list-scenes") {
            cl.listScenes = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    if (cl.offscreen && cl.frames < 0) cl.frames = 1;
    return cl;
}

}  // namespace banked::app
