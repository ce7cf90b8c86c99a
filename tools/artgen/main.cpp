// Draws every image of the game into the folder given on the command line (PNG files named
// as the game asks for them).
//
//   banked_artgen OUTPUT_FOLDER [FONT_FOLDER]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/common/ToolCommandLine.h"

namespace banked::artgen {
namespace {

// One entry for each image file: main makes a canvas of this width and height, hands it to draw,
// then saves it under the name with ".png" added, so the name itself carries no extension.
struct Picture {
    std::string name;
    int width;
    int height;
    // Takes the canvas alone, so a painter that needs more (a ball number, the font folder,
    // colours, flags) is wrapped in a lambda that supplies the rest.
    std::function<void(Canvas&)> draw;
};

// Builds the list only; nothing is drawn until main calls each entry's draw. The lambdas keep
// their own copy of the font folder, so they don't rely on the caller's string. Each name has to
// be unique, since two entries with one name would be saved to the same path.
std::vector<Picture> AllPictures(const std::string& fonts) {
    std::vector<Picture> all;
    // Both ends count, so this adds two images for each of 16 numbers: n = 3 gives ball_3 at 128
    // by 128 and ball_tex_3 at 256 by 128. The lambdas capture n by value because the loop is long
    // over when they run.
    for (int n = 0; n <= 15; ++n) {
        all.push_back(
            {"ball_" + std::to_string(n), 128, 128, [n, fonts](Canvas& c) { MakeBallIcon(c, n, fonts); }});
        all.push_back({"ball_tex_" + std::to_string(n), 256, 128,
                       [n, fonts](Canvas& c) { MakeBallTexture(c, n, fonts); }});
    }
    all.push_back({"app_icon", 256, 256, [fonts](Canvas& c) { MakeAppIcon(c, fonts); }});
    all.push_back({"ball_shade", 128, 128, MakeBallShade});
    all.push_back({"ball_shadow", 128, 128, MakeBallShadow});
    all.push_back({"cloth", 256, 256, MakeCloth});
    all.push_back({"rail_wood", 256, 64, MakeRailWood});
    all.push_back({"cushion", 64, 32, MakeCushion});
    all.push_back({"pocket", 96, 96, MakePocket});
    all.push_back({"cue", 28, 900, MakeCue});
    all.push_back({"ghost_ball", 128, 128, MakeGhostBall});
    all.push_back({"aim_dot", 32, 32, MakeAimDot});
    all.push_back({"aim_dash", 64, 16, MakeAimDash});
    all.push_back({"target_circle", 192, 192, MakeTargetCircle});
    all.push_back({"table", 640, 1120, MakeTable});
    all.push_back({"particle_spark", 64, 64, MakeSpark});
    all.push_back({"particle_dot", 32, 32, MakeSoftDot});
    all.push_back({"power_bar_frame", 72, 520, MakePowerBarFrame});
    all.push_back({"power_bar_fill", 44, 480, MakePowerBarFill});
    all.push_back({"power_note", 88, 28, MakePowerNote});
    all.push_back({"spin_control", 256, 256, MakeSpinControl});
    all.push_back({"aim_wheel", 48, 440, MakeAimWheel});
    all.push_back({"aim_wheel_icon", 64, 64, MakeAimWheelIcon});
    all.push_back({"spin_red_point", 48, 48, MakeSpinPoint});
    // The four buttons share one size and one painter and differ just in the two colours passed. A
    // new colour needs only another entry like these.
    all.push_back({"button_green", 280, 104, [](Canvas& c) { MakeButton(c, 0x7BE05A, 0x2F9E34); }});
    all.push_back({"button_blue", 280, 104, [](Canvas& c) { MakeButton(c, 0x5CC0FF, 0x1E6CD0); }});
    all.push_back({"button_orange", 280, 104, [](Canvas& c) { MakeButton(c, 0xFFBE55, 0xEE7419); }});
    all.push_back({"button_grey", 280, 104, [](Canvas& c) { MakeButton(c, 0xC9D1DA, 0x8792A0); }});
    all.push_back({"panel", 560, 640, MakePanel});
    all.push_back({"panel_header", 420, 96, MakePanelHeader});
    all.push_back({"icon_chip", 96, 96, MakeIconChip});
    all.push_back({"icon_heart", 96, 96, MakeIconHeart});
    all.push_back({"icon_settings", 96, 96, MakeIconSettings});
    all.push_back({"icon_close", 96, 96, MakeIconClose});
    all.push_back({"toggle_on", 120, 64, [](Canvas& c) { MakeToggle(c, true); }});
    all.push_back({"toggle_off", 120, 64, [](Canvas& c) { MakeToggle(c, false); }});
    all.push_back({"slider_track", 400, 28, MakeSliderTrack});
    all.push_back({"slider_handle", 60, 60, MakeSliderHandle});
    all.push_back({"field_background", 400, 72, MakeFieldBackground});
    // The level start tips' picture slots.
    all.push_back({"uiball", 96, 96, [fonts](Canvas& c) { MakeBallIcon(c, 0, fonts); }});
    all.push_back({"uiholeSeal", 96, 96, MakeHoleSeal});
    all.push_back({"uiballcircle", 96, 96, MakeBallCircleIcon});
    // Called here with the canvas alone and below with two flags as well, so the bare function
    // name can't be stored as draw, and even the plain call goes through a lambda.
    all.push_back({"guide_finger", 96, 128, [](Canvas& c) { MakeGuideFinger(c); }});
    all.push_back({"guide_finger_left", 96, 128, [](Canvas& c) { MakeGuideFinger(c, true, false); }});
    all.push_back({"guide_finger_down", 96, 128, [](Canvas& c) { MakeGuideFinger(c, false, true); }});
    return all;
}

}  // namespace
}  // namespace banked::artgen

int main(int argc, char** argv) {
    using namespace banked::artgen;
    std::string output;
    // Has to be set before the option is added, because capture_default_str reads the value at
    // that moment to show it in the help.
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
    banked::tools::ToolCommandLine cli("banked_artgen", "Draws every image of the game as PNG files.");
    cli.App()
        .add_option("OUTPUT_FOLDER", output, "The folder the images go to (made if missing)")
        ->required();
    // The folder check applies to a folder given on the command line. The empty description keeps
    // the validator's own label out of the help text.
    cli.App()
        .add_option("FONT_FOLDER", fonts, "The folder of the DejaVu fonts")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
        ->capture_default_str();
    if (auto status = cli.Parse(argc, argv)) return *status;
    const std::filesystem::path folder = output;
    // With an error code the call reports failure here instead of throwing. A folder that already
    // exists is no error, so the tool can be run again into the same place; missing parent folders
    // are made too.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "banked_artgen: cannot make %s: %s\n", output.c_str(), ec.message().c_str());
        return 1;
    }
    // SDL_ttf must be running before a font can be opened, so this comes ahead of the drawing
    // loop.
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // A failed save is counted rather than ending the run, so the remaining images are still
    // written.
    int failures = 0;
    // The temporary list lives until the loop ends, so holding a reference to its entries is fine.
    for (const auto& picture : AllPictures(fonts)) {
        // A fresh canvas for each picture, gone at the end of its turn and so before the quit
        // calls below.
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        if (!canvas.SavePng((folder / (picture.name + ".png")).string())) ++failures;
    }
    IMG_Quit();
    TTF_Quit();
    // Reduced to 0 or 1 because an exit status keeps only its low 8 bits on POSIX systems: 256
    // failures returned as a number would read as success.
    return failures == 0 ? 0 : 1;
}
