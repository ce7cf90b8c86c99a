// The `banked` executable: opens a registered scene in a window, or runs it offscreen for a
// given number of fixed 1/60 s frames and writes the last frame as a PNG.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

#include "app/CommandLine.h"
#include "app/Logging.h"
#include "app/StartCheck.h"
#include "app/states/GameRootPrefab.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/DataFolderLock.h"
#include "engine/data/DataPath.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneRegistry.h"
#include "levels/play/mode/DevSwitches.h"
#include "net/NetConfig.h"
#include "platform/localization/LocalizedExtension.h"
#include "scenes/SceneBook.h"
#include "scenes/replay/MatchReplayScene.h"

namespace {

using namespace banked;

// Makes `dir` the save folder, creating it if needed; on false the reason is in the log and Run
// ends with exit code 1.
bool UseDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories does not treat an existing folder as an error; the second test catches a
    // path that exists as something else.
    if (ec || !std::filesystem::is_directory(dir)) {
        LogError("app", "cannot use data folder '" + dir + "': " + (ec ? ec.message() : "not a folder"));
        return false;
    }
    // Save names begin with "/", so the folder is given without a trailing separator.
    std::string path = std::filesystem::absolute(dir).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The loop above stops at one character, so the root folder stays "/" and does not become
    // empty.
    banked::data::SetDataPath(path);
    return true;
}

int Run(const app::CommandLine& cl) {
    scenes::RegisterScenes();
    game::RegisterGamePrefabs();
    if (cl.listScenes) {
        for (const auto& name : scenes::SceneNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    // Before the data folder is touched: a start without its resources would save a ruined player.
    if (auto missing = app::MissingForStart()) {
        std::fprintf(stderr, "banked: cannot start: %s\n", missing->c_str());
        return 1;
    }
    if (!cl.dataDir.empty() && !UseDataDir(cl.dataDir)) return 1;
    // Held for the whole run: a second copy on the same folder would overwrite this one's saves.
    data::DataFolderLock folderLock;
    const std::string dataFolder = data::DataPath();
    switch (folderLock.Take(dataFolder)) {
        case data::DataFolderLock::Claim::InUse:
            std::fprintf(stderr, "banked: %s\n", folderLock.Reason().c_str());
            return 1;
        case data::DataFolderLock::Claim::Held:
            data::RemoveStaleTemporaries(dataFolder);
            break;
        case data::DataFolderLock::Claim::Unavailable:
            break;  // logged; the run goes on
    }
    levels::SetDevAutoPlay(cl.dev);
    scenes::SetMatchReplayFile(cl.matchFile);
    // The game server Online connects to: the local one unless --server names another.
    net::NetConfig netConfig;
    if (!cl.serverHost.empty()) {
        netConfig.servers[net::ServerHost::LOCALHOST] = cl.serverHost;
        netConfig.port = cl.serverPort;
        LogInfo("app",
                "Online plays on the game server at " + cl.serverHost + ":" + std::to_string(cl.serverPort));
    }
    localization::InstallLabelLocalizer();

    std::optional<engine::InputScript> script;
    if (!cl.inputScript.empty()) {
        script = engine::InputScript::Load(cl.inputScript);
        if (!script) return 2;
    }

    engine::SdlBackendOptions options;
    options.offscreen = cl.offscreen;
    auto backend = engine::SdlBackend::Create(options);
    if (!backend) return 1;

    // Offscreen every frame is exactly one fixed step; in a window time is real.
    engine::ManualClock manual;
    engine::SystemClock system;
    engine::Clock& clock = cl.offscreen ? static_cast<engine::Clock&>(manual) : system;
    engine::FrameLoop loop(*backend, clock);

    auto scene = engine::SceneRegistry::Create(cl.scene);
    if (!scene) return 1;
    loop.SetScene(std::move(scene));
    if (script) loop.SetInputScript(std::move(*script));

    bool shotOk = true;
    bool shotTaken = false;
    if (!cl.screenshot.empty()) {
        loop.beforePresent = [&](engine::Renderer& renderer, long long frame) {
            bool last = (cl.frames > 0 && frame == cl.frames - 1) || loop.QuitRequested();
            if (!last || shotTaken) return;
            shotTaken = true;
            shotOk = renderer.SaveScreenshot(cl.screenshot);
        };
    }

    if (cl.offscreen) {
        for (long long i = 0; i < cl.frames && !loop.QuitRequested(); ++i) {
            if (i > 0) manual.Advance(engine::kFixedDeltaTime);
            loop.RunFrame();
        }
    } else {
        loop.Run(cl.frames);
    }
    if (!cl.screenshot.empty() && !shotTaken) {
        LogError("app", "the run ended before the screenshot frame; '" + cl.screenshot + "' not written");
        return 1;
    }
    return shotOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    if (auto status = app::HandleCommandLine(std::span<const char* const>(argv, static_cast<size_t>(argc)),
                                             cl, stdout, stderr))
        return *status;
    app::StartLogging(cl.logLevel);
    return Run(cl);
}
