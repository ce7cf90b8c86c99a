#pragma once
// The command line every tool shares: CLI11 with --help and --version, a --threads option that
// defaults to every core, a --resources option that must name a folder, and one exit status for
// bad usage (2) with a message that names the option at fault. Nothing a tool does happens
// before its command line has parsed, so --help or a typo never writes a file.
//
//   tools::ToolCommandLine cli("levelsolve", "Finds the recorded solution of levels.");
//   cli.App().add_flag("--write", write, "store the solution in the level file");
//   cli.AddThreads(threads);
//   if (auto status = cli.Parse(argc, argv)) return *status;  // after --help, --version or bad usage
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace banked::tools {

inline constexpr int kExitUsage = 2;

// "levelsolve (Banked) 1.0.0": what --version prints.
std::string VersionLine(const std::string& tool);
// The cores of this machine, at least 1.
int DefaultThreads();

class ToolCommandLine {
  public:
    ToolCommandLine(std::string tool, std::string description);

    CLI::App& App() { return app_; }
    // --threads N, from 1 to 1024; `threads` is set to every core first.
    CLI::Option* AddThreads(int& threads);
    // --resources DIR: the game's resources folder, which must exist.
    CLI::Option* AddResources(std::string& folder);

    // Nothing when the tool should go on; otherwise the exit status, with the help, the
    // version or the usage error already printed (help and version on stdout, errors on stderr).
    std::optional<int> Parse(int argc, char** argv);

  private:
    std::string tool_;
    CLI::App app_;
};

}  // namespace banked::tools
