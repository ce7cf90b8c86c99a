/*
 * Wraps a CLI11 app so that tools share their standard options and their way of ending. The
 * constructor sets up help and version, the tool then adds its options, and Parse comes last,
 * filling the bound variables and turning CLI11's exceptions into an exit status. Options write
 * through references, so the caller's variables must outlive the call to Parse.
 */
#include "tools/common/ToolCommandLine.h"

#include <iostream>
#include <thread>

#include "tools/common/Version.h"

namespace banked::tools {

std::string VersionLine(const std::string& tool) { return tool + " (Banked) " + kVersion; }

// hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
int DefaultThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// app_ is built from the member tool_, not the moved-from parameter, which works because tool_ is
// declared first.
ToolCommandLine::ToolCommandLine(std::string tool, std::string description)
    : tool_(std::move(tool)), app_(std::move(description), tool_) {
    app_.set_version_flag("--version", VersionLine(tool_), "Print the version and exit");
    app_.set_help_flag("-h,--help", "Print this help and exit");
    app_.footer("Exit status 2: bad usage (the message names the option).");
}

CLI::Option* ToolCommandLine::AddThreads(int& threads) {
    // Overwrites whatever the caller had stored, and must precede capture_default_str, which
    // records it for the help.
    threads = DefaultThreads();
    return app_.add_option("--threads", threads, "Worker threads, 1 to 1024 (default: every core)")
        ->type_name("N")
        ->check(CLI::Range(1, 1024).description(""))
        ->capture_default_str();
}

CLI::Option* ToolCommandLine::AddResources(std::string& folder) {
    return app_
        .add_option("--resources", folder,
                    "The game's resources folder (default: $BANKED_RESOURCES_DIR, else the source tree's)")
        ->type_name("DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""));
}

std::optional<int> ToolCommandLine::Parse(int argc, char** argv) {
    // CLI11's help and version exceptions derive from ParseError, so they have to be caught first;
    // otherwise --help would end as bad usage.
    try {
        app_.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        std::cout << app_.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << tool_ << ": " << error.what() << "\n"
                  << "Run '" << tool_ << " --help' for the usage.\n";
        return kExitUsage;
    }
}

}  // namespace banked::tools
