// Runs the `banked` executable offscreen, as reviewers and later tests do, and checks its
// screenshot and exit codes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Color.h"

namespace banked::engine {
namespace {

namespace fs = std::filesystem;

#ifdef BANKED_EXECUTABLE
// A run that hangs (a window waiting to be closed) is killed after a while and fails its case.
// Unless the arguments name one, each run keeps its data in `dataFolder`: a copy of the game
// holds its data folder for the run, and cases run side by side.
int RunBanked(const std::string& args, const fs::path& dataFolder) {
    std::string cmd = "BANKED_DATA_DIR='" + dataFolder.string() +
                      "' SDL_VIDEODRIVER=dummy timeout -s KILL 30 '" + BANKED_EXECUTABLE + "' " + args +
                      " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Holds the picture converted to RGBA32, so that At can read the bytes as r, g, b, a whatever
// format the file had. If loading or conversion fails, s stays null, and a test must check that
// before it calls At.
struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const fs::path& p) {
        if (SDL_Surface* raw = IMG_Load(p.string().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s) SDL_FreeSurface(s);
    }
    Color At(int x, int y) const {
        // Rows are found through pitch because SDL may pad them beyond 4 * w bytes. The
        // coordinates are not checked, so they must lie inside the picture.
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

class BankedOffscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("banked_cli_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int RunBanked(const std::string& args) const { return engine::RunBanked(args, dir / "data"); }
    fs::path dir;
};

TEST_F(BankedOffscreen, TableSceneScreenshotShowsTheBed) {
    fs::path shot = dir / "table.png";
    ASSERT_EQ(RunBanked("--scene table --offscreen --frames 3 --screenshot '" + shot.string() + "'"), 0);
    Png png(shot);
    ASSERT_NE(png.s, nullptr);
    EXPECT_EQ(png.s->w, 720);
    EXPECT_EQ(png.s->h, 1280);
    Color bed = png.At(360, 400);
    EXPECT_GT(bed.g, bed.r + 60) << "the bed is green";
    EXPECT_GT(bed.g, bed.b + 40);
    Color pocket = png.At(70, 195);  // top-left pocket centre
    // The three channels together stay under 60 of a possible 765, so any near-black shade passes.
    EXPECT_LT(pocket.r + pocket.g + pocket.b, 60) << "pockets are holes";
    EXPECT_NE(png.At(5, 5), bed) << "the room around the table is not felt";
}

TEST_F(BankedOffscreen, ScriptedPointersAndKeysReachTheScene) {
    // The "pointers" scene marks each pressed pointer's start with a dot of its colour and
    // the last key with a bar along the bottom.
    fs::path script = dir / "input.txt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // program starts reading the script. The key line for frame 2 stands after the drag of frame
    // 4, so the lines are not in frame order.
    std::ofstream(script) << "# two fingers, one lifted again\n"
                             "1 down 0 200 300\n"
                             "2 down 1 500 900\n"
                             "3 up 1 500 900\n"
                             "4 drag 2 100 1000 300 1000 5\n"
                             "2 key down Space\n";
    fs::path shot = dir / "pointers.png";
    ASSERT_EQ(RunBanked("--scene pointers --offscreen --frames 8 --input '" + script.string() +
                        "' --screenshot '" + shot.string() + "'"),
              0);
    Png png(shot);
    ASSERT_NE(png.s, nullptr);
    const Color red{240, 70, 60, 255}, blue{70, 120, 240, 255}, background{16, 18, 22, 255};
    EXPECT_EQ(png.At(200, 300), red) << "pointer 0 is still down where it was pressed";
    EXPECT_EQ(png.At(500, 900), background) << "pointer 1 was lifted";
    // The drag (frames 4 to 9) is three moves in at the last frame, 7: at x = 100 + 200 * 3/5.
    EXPECT_EQ(png.At(160, 1000), blue) << "its path so far";
    // The drag has reached x = 220, so this pixel is 40 to the right of it and the next one 70.
    EXPECT_EQ(png.At(260, 1000), blue) << "the ring round its position";
    EXPECT_EQ(png.At(290, 1000), background) << "not yet further";
    EXPECT_NE(png.At(360, 1260), background) << "the key bar is drawn";
}

TEST_F(BankedOffscreen, DataFolderOptionMakesTheFolder) {
    fs::path data = dir / "saves" / "nested";
    // Neither "saves" nor "nested" exists yet, so both levels have to be made. No frame count is
    // given either: the run must end by itself, since RunBanked waits for it.
    EXPECT_EQ(RunBanked("--scene table --offscreen --data-dir '" + data.string() + "'"), 0);
    EXPECT_TRUE(fs::is_directory(data));
    std::ofstream(dir / "plain-file") << "x";
    EXPECT_EQ(RunBanked("--scene table --offscreen --data-dir '" + (dir / "plain-file").string() + "'"), 1)
        << "a file is not a data folder";
}

// In the cases below, 2 stands for a command line or input script that cannot be used, and 1 for a
// run that fails over its scene or its output.
struct ExitCase {
    const char* name;
    std::string args;
    int code;
};

// BankedOffscreen is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BankedExit : public BankedOffscreen, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(BankedExit, FailuresAreReportedByExitCode) { EXPECT_EQ(RunBanked(GetParam().args), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BankedExit,
    ::testing::Values(ExitCase{"Help", "--help", 0}, ExitCase{"ListScenes", "--list-scenes", 0},
                      ExitCase{"UnknownOption", "--fly", 2},
                      ExitCase{"FramesNotANumber", "--offscreen --frames many", 2},
                      ExitCase{"MissingValue", "--scene", 2},
                      // An option where a value belongs is the value forgotten, not a file name.
                      ExitCase{"ShotNamedLikeAnOption", "--scene table --screenshot --offscreen", 2},
                      ExitCase{"ScriptNamedLikeAnOption", "--input --offscreen --scene table", 2},
                      ExitCase{"DataDirNamedLikeAnOption", "--offscreen --scene table --data-dir --dev", 2},
                      ExitCase{"SceneNamedLikeAnOption", "--scene --list-scenes", 2},
                      ExitCase{"UnknownScene", "--offscreen --scene no-such-scene", 1},
                      ExitCase{"MissingScript", "--offscreen --input /nonexistent/script.txt", 2},
                      ExitCase{"UnwritableShot",
                               "--scene table --offscreen --screenshot /nonexistent/dir/shot.png", 1}),
    [](const auto& info) { return std::string(info.param.name); });
#else
TEST(BankedOffscreen, NeedsTheExecutable) {
    GTEST_SKIP() << "the banked executable is not part of this build";
}
#endif

}  // namespace
}  // namespace banked::engine
