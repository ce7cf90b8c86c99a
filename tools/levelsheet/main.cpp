// levelsheet: a contact sheet of the shipped levels, one PNG per level type, every level's
// opening layout as a thumbnail (see Thumbnail.h for what is marked), drawn offscreen with
// SDL's software renderer so it runs headless. The sheets go only where --out says; with
// --curve, the difficulty curve of the level numbers too (see DifficultyCurve.h).
//
//   levelsheet --out DIR [--curve FILE.png] [--resources DIR] [--font FILE]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FontLookup.h"
#include "engine/data/ConfigReader.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEEnums.h"
#include "levels/model/PVEPoolInfo.h"
#include "tools/common/ToolCommandLine.h"
#include "tools/levelsheet/CurvePicture.h"
#include "tools/levelsheet/DifficultyCurve.h"
#include "tools/levelsheet/Thumbnail.h"

namespace fs = std::filesystem;
using namespace banked;

namespace {

// Pixels. The table height leaves out the caption, which DrawSheet adds according to the font.
constexpr int kCellWidth = 150, kTableHeight = 270, kColumns = 10, kGap = 10;

// Loads every level file under the root and groups the levels by type number. A file that does not
// load is left out without a message. Inside a type the levels keep the order of their ids, which
// becomes their order on the sheet.
std::map<int, std::vector<std::shared_ptr<levels::PVEPoolInfo>>> LevelsByType(const fs::path& root) {
    std::map<int, std::vector<std::shared_ptr<levels::PVEPoolInfo>>> byType;
    std::error_code error;
    std::vector<std::string> ids;
    // With the error code a folder that cannot be opened gives an empty range instead of an
    // exception, and so an empty map.
    for (const auto& entry : fs::directory_iterator(root / "Configs/PVEPooInfos", error)) {
        std::string stem = entry.path().stem().string();
        // rfind from position 0 tests for the prefix, whose 9 characters are then cut off:
        // PoolInfo_12.json gives the id 12.
        if (entry.path().extension() == ".json" && stem.rfind("PoolInfo_", 0) == 0)
            ids.push_back(stem.substr(9));
    }
    // A directory is listed in no particular order, so sorting keeps the sheets the same from run
    // to run. The ids compare as text, which puts 10 before 2.
    std::sort(ids.begin(), ids.end());
    for (const auto& id : ids) {
        if (auto level = levels::PVEPoolInfo::Load(id)) byType[level->typeNumber].push_back(level);
    }
    return byType;
}

// Level id -> "no. 4, 7": the level numbers whose pool lists it; "in no level number" for the rest.
std::map<std::string, std::string> CourseNumbers(const levels::PVEConfig_G* tables) {
    std::map<std::string, std::string> numbers;
    // With no tables the map stays empty, and every caption then says that the level is in no
    // level number.
    if (!tables) return numbers;
    for (std::size_t n = 0; n < tables->levelRandomInfos.size(); ++n) {
        const levels::PVELevelQualityInfo_G* pool =
            levels::FindPool(tables->initialPVEInfo, tables->levelRandomInfos[n]);
        if (!pool) continue;
        for (const auto& id : pool->levelIds) {
            // Creates an empty text at the first mention, which is how the next line knows whether
            // to open with "no. " or a comma.
            std::string& text = numbers[id];
            text += (text.empty() ? "no. " : ", ") + std::to_string(n + 1);
        }
    }
    return numbers;
}

// Lays the levels out row by row on one surface and saves it. On false the caller reads the reason
// from SDL_GetError.
bool DrawSheet(const std::vector<std::shared_ptr<levels::PVEPoolInfo>>& levels, TTF_Font* font,
               const std::map<std::string, std::string>& numbers, const fs::path& file) {
    const int lineSkip = font ? TTF_FontLineSkip(font) : 12;
    // Thumbnail::Draw takes the same caption height off again, which leaves exactly kTableHeight
    // for the table.
    const int cellHeight = kTableHeight + levelsheet::Thumbnail::kCaptionLines * lineSkip;
    // Rounds up, so a part-filled last row counts: 23 levels in 10 columns need 3 rows.
    const int rows = (static_cast<int>(levels.size()) + kColumns - 1) / kColumns;
    // One gap more than there are columns or rows, so the cells have a margin on every side. The
    // width is 10 * 160 + 10 = 1610.
    const int width = kColumns * (kCellWidth + kGap) + kGap, height = rows * (cellHeight + kGap) + kGap;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 36, 36, 40, 255);
    SDL_RenderClear(renderer);
    // One object serves the whole sheet, because each Draw works out its scale and origin afresh.
    levelsheet::Thumbnail thumbnail(renderer, font);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        auto drawn = numbers.find(levels[i]->id);
        thumbnail.Draw(
            *levels[i],
            {kGap + col * (kCellWidth + kGap), kGap + row * (cellHeight + kGap), kCellWidth, cellHeight},
            drawn == numbers.end() ? "in no level number" : drawn->second);
    }
    // The drawing has to reach the surface before the surface is saved.
    SDL_RenderPresent(renderer);
    bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return saved;
}

// Needs the progress tables, so here their absence is a failure, while the sheets do without them.
// Gathers the levels of all types, builds the curve and writes the picture.
bool DrawCurve(const fs::path& file, TTF_Font* font) {
    auto tables = data::ConfigReader::ReadyJson<levels::PVEConfig_G>(levels::PVEConfig_G::RESOURCE);
    if (!tables) {
        std::fprintf(stderr, "levelsheet: the progress tables %s do not load\n",
                     levels::PVEConfig_G::RESOURCE);
        return false;
    }
    // Copies of the shared pointers keep the levels alive after the grouped map is gone;
    // DifficultyCurve works on plain pointers into them.
    std::vector<std::shared_ptr<levels::PVEPoolInfo>> all;
    for (const auto& [type, levels] : LevelsByType(engine::Resources::Instance().Root()))
        all.insert(all.end(), levels.begin(), levels.end());
    const auto curve = levelsheet::DifficultyCurve(*tables, all);
    std::error_code made;
    // A bare file name has no parent folder to make.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), made);
    // A folder error skips the drawing, and the message then comes from it instead of from SDL.
    if (made || !levelsheet::DrawCurvePicture(curve, font, file)) {
        std::fprintf(stderr, "levelsheet: %s could not be drawn: %s\n", file.string().c_str(),
                     made ? made.message().c_str() : SDL_GetError());
        return false;
    }
    int unmeasured = 0;
    // Adds 1 for each level number whose pool has no measured level.
    for (const auto& point : curve) unmeasured += point.measured == 0;
    std::printf("%s: %zu level numbers%s\n", file.string().c_str(), curve.size(),
                unmeasured ? (", " + std::to_string(unmeasured) + " with no measured pool").c_str() : "");
    return true;
}

}  // namespace

// Parses, starts SDL, draws a sheet per level type and then the curve if one was asked for. One
// picture that fails does not stop the rest; it is counted and makes the exit code 1.
int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    std::string out, resources, curveFile;
    // DejaVu Sans wherever the system keeps it (or the nearest face fontconfig offers).
    const engine::FontLookup dejaVu = engine::LookUpFont("DejaVuSans");
    // Set before the option is declared, so that the help shows it as the default and --font can
    // overwrite it. Empty when the lookup found nothing.
    std::string fontFile = dejaVu.file ? dejaVu.file->path : "";
    tools::ToolCommandLine cli("levelsheet",
                               "Draws a contact sheet of the shipped levels, one PNG per level type.");
    cli.App()
        .add_option("--out", out, "The folder the sheets go to (made if missing), e.g. docs/contact-sheets")
        ->type_name("DIR")
        ->required();
    cli.App()
        .add_option(
            "--curve", curveFile,
            "Also draw the levels' difficulty curve into this PNG, e.g. docs/levels/difficulty-curve.png")
        ->type_name("FILE");
    cli.AddResources(resources);
    cli.App()
        .add_option("--font", fontFile, "The captions' font (default: DejaVu Sans, found by fontconfig)")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))
        ->capture_default_str();
    if (auto status = cli.Parse(argc, argv)) return *status;
    if (!resources.empty()) engine::Resources::Instance().SetRoot(resources);
    // SDL_Init(0) starts no subsystem, so no display is needed. SDL_ttf reports its errors through
    // SDL_GetError as well.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "levelsheet: SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 11);
    // Not fatal: the drawing code accepts a null font and leaves the text out.
    if (!font)
        std::fprintf(stderr, "levelsheet: no font%s%s; sheets without captions\n",
                     fontFile.empty() ? "" : " at ",
                     fontFile.empty() ? (" (" + dejaVu.problem + ")").c_str() : fontFile.c_str());
    std::error_code made;
    fs::create_directories(out, made);
    // The error code is tested, not the returned bool, which is false also when the folder already
    // exists.
    if (made) {
        std::fprintf(stderr, "levelsheet: cannot make %s: %s\n", out.c_str(), made.message().c_str());
        return 1;
    }
    int failures = 0;
    const auto tables = data::ConfigReader::ReadyJson<levels::PVEConfig_G>(levels::PVEConfig_G::RESOURCE);
    // Tables that do not load are passed on as null, and the sheets are drawn all the same.
    const auto numbers = CourseNumbers(tables ? &*tables : nullptr);
    for (const auto& [type, levels] : LevelsByType(engine::Resources::Instance().Root())) {
        std::string name = levels::LevelTypeName(static_cast<levels::PVELevelType>(type));
        fs::path file = fs::path(out) / (name + ".png");
        if (DrawSheet(levels, font, numbers, file)) {
            std::printf("%s: %zu levels\n", file.string().c_str(), levels.size());
        } else {
            std::fprintf(stderr, "levelsheet: %s could not be drawn: %s\n", file.string().c_str(),
                         SDL_GetError());
            ++failures;
        }
    }
    if (!curveFile.empty() && !DrawCurve(curveFile, font)) ++failures;
    // The font must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return failures ? 1 : 0;
}
