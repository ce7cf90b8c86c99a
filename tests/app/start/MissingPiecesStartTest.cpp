// The real game started without what it cannot run without: its resources, its generated art,
// the physics library, every interface font, a display. It says what is missing in one line
// and stops with a failure before it touches the data folder, so no new player is saved from
// missing tables. The same copy with every piece in place reaches the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "BankedProcess.h"

namespace banked::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kMenuReached = "GameMain: main menu: level 1";
constexpr const char* kCannotStart = "banked: cannot start: ";

// A copy of the game laid out as an installed tree would be: bin/banked, its physics library
// where the program's run path looks ($ORIGIN/../physics for a program built here), and
// share/banked made of links to the shipped resources and the generated art.
class GameTree {
  public:
    GameTree() {
        root_ = fs::temp_directory_path() /
                ("banked-tree-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "bin");
        fs::copy_file(BANKED_EXECUTABLE, Program());
        fs::permissions(Program(), fs::perms::owner_all);
        fs::create_directories(root_ / "physics");
        fs::create_symlink(BANKED_POOL_LIBRARY, root_ / "physics" / fs::path(BANKED_POOL_LIBRARY).filename());
        const fs::path share = Share();
        fs::create_directories(share);
        for (const auto& entry : fs::directory_iterator(BANKED_RESOURCES_DIR))
            fs::create_symlink(entry.path(), share / entry.path().filename());
        fs::create_symlink(fs::path(BANKED_BINARY_DIR) / "generated", share / "generated");
        fs::create_directories(root_ / "empty");
    }
    ~GameTree() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    GameTree(const GameTree&) = delete;
    GameTree& operator=(const GameTree&) = delete;

    const fs::path& Root() const { return root_; }
    fs::path Program() const { return root_ / "bin" / "banked"; }
    fs::path Share() const { return root_ / "share" / "banked"; }
    fs::path Data() const { return root_ / "data"; }

  private:
    fs::path root_;
};

struct MissingCase {
    const char* name;
    std::function<void(const GameTree&)> breakIt;  // takes a piece away
    std::function<std::vector<std::string>(const GameTree&)> environment;
    const char* said;   // part of the line that says what is missing ("" for a complete tree)
    const char* where;  // a folder the line names, relative to the tree ("" for none)
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

void Nothing(const GameTree&) {}
std::vector<std::string> Inherited(const GameTree&) { return {}; }

class MissingPieceStart : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingPieceStart, SaysWhatIsMissingAndWritesNothing) {
    const MissingCase& c = GetParam();
    GameTree tree;
    c.breakIt(tree);
    BankedProcess game({"--offscreen", "--frames", "240", "--data-dir", tree.Data().string()},
                       (tree.Root() / "log.txt").string(), c.environment(tree), tree.Program().string());
    const auto status = game.Wait(30s);
    const std::string log = game.Log();
    ASSERT_FALSE(game.TimedOut()) << log;
    if (!*c.said) {
        EXPECT_EQ(status, 0) << log;
        EXPECT_NE(log.find(kMenuReached), std::string::npos) << "the moved tree did not reach the menu\n"
                                                             << log;
        return;
    }
    EXPECT_EQ(status, 1) << log;
    const auto line = log.find(kCannotStart);
    ASSERT_NE(line, std::string::npos) << log;
    const std::string said = log.substr(line, log.find('\n', line) - line);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    if (*c.where) EXPECT_NE(said.find((tree.Root() / c.where).string()), std::string::npos) << said;
    EXPECT_EQ(log.find(kMenuReached), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(tree.Data())) << "the data folder was touched\n" << log;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, MissingPieceStart,
    ::testing::Values(
        MissingCase{"CompleteTreeElsewhere", Nothing, Inherited, "", ""},
        MissingCase{"NoResourcesBesideTheProgram", [](const GameTree& t) { fs::remove_all(t.Share()); },
                    Inherited, "resources were not found", "share/banked"},
        MissingCase{"ResourcesVariableNamesAnEmptyFolder", Nothing,
                    [](const GameTree& t) -> std::vector<std::string> {
                        return {"BANKED_RESOURCES_DIR=" + (t.Root() / "empty").string()};
                    },
                    "resources were not found", "empty"},
        MissingCase{"ResourcesVariableNamesNothing", Nothing,
                    [](const GameTree& t) -> std::vector<std::string> {
                        return {"BANKED_RESOURCES_DIR=" + (t.Root() / "no-such-folder").string()};
                    },
                    "resources were not found", "no-such-folder"},
        MissingCase{"NoGeneratedArt", [](const GameTree& t) { fs::remove(t.Share() / "generated"); },
                    Inherited, "generated art", "share/banked/generated"},
        MissingCase{"NoPhysicsLibrary", [](const GameTree& t) { fs::remove_all(t.Root() / "physics"); },
                    Inherited, "physics library libpool_1_0.so", ""},
        MissingCase{"NoInterfaceFont", Nothing,
                    [](const GameTree& t) -> std::vector<std::string> {
                        return {"BANKED_FONT_DIR=" + (t.Root() / "empty").string()};
                    },
                    "no interface font", "empty"},
        // The system's font index knows no font at all.
        MissingCase{
            "NoFontInTheSystemsIndex", Nothing,
            [](const GameTree& t) -> std::vector<std::string> {
                const fs::path conf = t.Root() / "fonts.conf";
                std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>"
                                    << (t.Root() / "empty").string() << "</dir><cachedir>"
                                    << (t.Root() / "font-cache").string() << "</cachedir></fontconfig>\n";
                return {"FONTCONFIG_FILE=" + conf.string()};
            },
            "no interface font was found (fontconfig offers neither DejaVu Sans nor a substitute", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a display a window would run unseen until killed: the game says so and stops,
// unless it was asked to run offscreen.
struct DisplayCase {
    const char* name;
    const char* videoDriver;  // SDL_VIDEODRIVER, or nullptr for unset
    bool offscreen;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayStart : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplayStart, FailsUnlessOffscreen) {
    const DisplayCase& c = GetParam();
    GameTree tree;
    std::vector<std::string> environment{"DISPLAY", "WAYLAND_DISPLAY"};
    environment.push_back(c.videoDriver ? std::string("SDL_VIDEODRIVER=") + c.videoDriver
                                        : "SDL_VIDEODRIVER");
    std::vector<std::string> args{"--frames", "240", "--data-dir", tree.Data().string()};
    if (c.offscreen) args.push_back("--offscreen");
    BankedProcess game(args, (tree.Root() / "log.txt").string(), environment);
    const auto status = game.Wait(30s);
    const std::string log = game.Log();
    ASSERT_FALSE(game.TimedOut()) << "the game ran on without a display\n" << log;
    if (c.offscreen) {
        EXPECT_EQ(status, 0) << log;
        EXPECT_NE(log.find(kMenuReached), std::string::npos) << log;
        return;
    }
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("no display to open the game's window on"), std::string::npos) << log;
    EXPECT_NE(log.find("--offscreen"), std::string::npos) << log;
    EXPECT_EQ(log.find(kMenuReached), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayStart,
                         ::testing::Values(DisplayCase{"DriverLeftToSdl", nullptr, false},
                                           DisplayCase{"DummyDriverAsked", "dummy", false},
                                           DisplayCase{"OffscreenDriverAsked", "offscreen", false},
                                           DisplayCase{"OffscreenOption", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::test
