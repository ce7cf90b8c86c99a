// The game's command line follows the tools' rules: --help and --version print and end with 0,
// a bad option or a missing or wrong value is an error naming the option, with status 2.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Logging.h"
#include "tools/common/Version.h"

namespace banked::app {
namespace {

// What one command line led to; an empty status means it was accepted and the game is to run,
// otherwise it holds the exit status.
struct Outcome {
    std::optional<int> status;
    std::string out, err;
    CommandLine cl;
};

// Runs the real parser with temporary files in place of standard output and standard error, then
// reads both back so a test can check the text and which stream it went to.
Outcome Handle(std::vector<const char*> args) {
    // The program's name goes first, as in argv, so the cases list only their own arguments; args
    // is a copy, so the caller's list stays as it was.
    args.insert(args.begin(), "banked");
    Outcome o;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    o.status = HandleCommandLine(args, o.cl, out, err);
    // Each file is paired with the string it fills. The rewind is needed because writing left the
    // position at the end.
    for (auto [file, text] : {std::pair{out, &o.out}, std::pair{err, &o.err}}) {
        std::rewind(file);
        // The character is held in an int, so that a byte of 0xFF is not taken for EOF and the
        // text cut short.
        for (int c; (c = std::fgetc(file)) != EOF;) *text += static_cast<char>(c);
        // Closing also deletes the file, since it came from tmpfile.
        std::fclose(file);
    }
    return o;
}

// One rejected command line; the text in its last field is searched for inside the error, so the
// rest of the wording may change freely.
struct BadCase {
    const char* name;
    std::vector<const char*> args;
    const char* named;  // what the error must name
};

TEST(CommandLineTest, BadUsageNamesTheOptionAndEndsWithTwo) {
    // Both spellings, "--name value" and "--name=value", appear among the cases. The port rows
    // stand on either side of the valid range, 0 below it and 70000 above 65535, and "5x" checks
    // that a number followed by other text is refused whole rather than read as 5.
    const std::vector<BadCase> cases = {
        {"unknown option", {"--fullscreen"}, "'--fullscreen'"},
        {"missing value at the end", {"--offscreen", "--frames"}, "--frames needs a value"},
        {"empty value", {"--data-dir", ""}, "--data-dir needs a value"},
        {"empty value after =", {"--scene="}, "--scene needs a value"},
        {"option taken for a value",
         {"--screenshot", "--offscreen"},
         "--screenshot needs a value, not the option"},
        {"frames not a number", {"--frames", "ten"}, "--frames needs a whole number"},
        {"frames zero", {"--frames=0"}, "--frames needs a whole number"},
        {"frames with trailing text", {"--frames", "5x"}, "'5x'"},
        {"log level unknown",
         {"--log-level", "loud"},
         "--log-level needs one of debug, info, warning, error"},
        {"value given to a flag", {"--offscreen=yes"}, "--offscreen takes no value"},
        {"stray argument", {"level1"}, "'level1'"},
        {"server without a port", {"--server", "example.org"}, "--server needs HOST:PORT"},
        {"server without a host", {"--server=:9527"}, "--server needs HOST:PORT"},
        {"server port zero", {"--server", "10.0.0.2:0"}, "'10.0.0.2:0'"},
        {"server port too high", {"--server", "10.0.0.2:70000"}, "--server needs HOST:PORT"},
        {"server port not a number", {"--server", "10.0.0.2:gate"}, "--server needs HOST:PORT"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Handle(c.args);
        // The optional is compared as a whole, so a command line wrongly accepted, with no status,
        // fails here instead of being dereferenced.
        EXPECT_EQ(o.status, kExitUsage);
        EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("banked --help"), std::string::npos) << o.err;
        // Usage errors belong on standard error alone, so output piped to another program stays
        // empty.
        EXPECT_TRUE(o.out.empty()) << o.out;
    }
}

TEST(CommandLineTest, HelpAndVersionPrintOnStandardOutputAndEndWithZero) {
    struct Case {
        std::vector<const char*> args;
        std::string printed;
    };
    // The third row puts another option before --help and looks for a line from the option list,
    // so it checks that the full help is printed even then.
    const std::vector<Case> cases = {
        {{"--help"}, "usage: banked"},
        {{"-h"}, "usage: banked"},
        {{"--offscreen", "--help"}, "--log-level LEVEL"},
        {{"--version"}, std::string("banked (Banked) ") + kVersion + "\n"},
    };
    for (const Case& c : cases) {
        // The trace shows just the first argument, so the third row appears as --offscreen.
        SCOPED_TRACE(c.args.front());
        const Outcome o = Handle(c.args);
        EXPECT_EQ(o.status, 0);
        EXPECT_NE(o.out.find(c.printed), std::string::npos) << o.out;
        EXPECT_TRUE(o.err.empty()) << o.err;
    }
}

// One long command line mixes both spellings of a value and gives the log level in capitals; each
// option is then checked in its own field.
TEST(CommandLineTest, GoodArgumentsRunTheGame) {
    const Outcome o =
        Handle({"--offscreen", "--frames=240", "--scene", "menu", "--data-dir=/tmp/x", "--log-level", "DEBUG",
                "--screenshot", "shot.png", "--input", "in.txt", "--dev", "--server", "192.168.1.20:9527"});
    // Stops the test on a rejected command line, because the field checks below would then only
    // add noise; the parser's error is printed instead.
    ASSERT_FALSE(o.status.has_value()) << o.err;
    EXPECT_TRUE(o.cl.offscreen);
    EXPECT_EQ(o.cl.frames, 240);
    EXPECT_EQ(o.cl.scene, "menu");
    EXPECT_EQ(o.cl.dataDir, "/tmp/x");
    EXPECT_EQ(o.cl.logLevel, LogLevel::Debug);
    EXPECT_EQ(o.cl.screenshot, "shot.png");
    EXPECT_EQ(o.cl.inputScript, "in.txt");
    EXPECT_TRUE(o.cl.dev);
    EXPECT_EQ(o.cl.serverHost, "192.168.1.20");
    EXPECT_EQ(o.cl.serverPort, 9527);
    EXPECT_EQ(Handle({"--offscreen"}).cl.frames, 1) << "offscreen runs one frame unless told";
    EXPECT_EQ(Handle({}).cl.frames, -1) << "a window runs until it is closed";
}

// The command line's level beats the environment variable, which beats Info; a variable that
// cannot be read falls back to Info and is reported.
TEST(LogLevelChoiceTest, OptionOverVariableOverDefault) {
    struct Case {
        const char* name;
        std::optional<LogLevel> option;
        // Null stands for a variable that is not set, "" for one set to nothing; both give Info
        // without a problem.
        const char* variable;
        LogLevel level;
        bool problem;
    };
    const Case cases[] = {
        {"neither", std::nullopt, nullptr, LogLevel::Info, false},
        {"variable", std::nullopt, "debug", LogLevel::Debug, false},
        {"variable any case", std::nullopt, "Warning", LogLevel::Warning, false},
        {"empty variable", std::nullopt, "", LogLevel::Info, false},
        {"bad variable", std::nullopt, "verbose", LogLevel::Info, true},
        {"option wins", LogLevel::Error, "debug", LogLevel::Error, false},
        {"option wins over a bad variable", LogLevel::Debug, "verbose", LogLevel::Debug, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogChoice choice = ChooseLogLevel(c.option, c.variable);
        EXPECT_EQ(choice.level, c.level);
        // A problem is expected exactly when the bad variable would have decided: "verbose" is
        // reported on its own but not when the option has already chosen the level.
        EXPECT_EQ(!choice.problem.empty(), c.problem) << choice.problem;
        if (c.problem) EXPECT_NE(choice.problem.find(kLogLevelVariable), std::string::npos);
    }
}

}  // namespace
}  // namespace banked::app
