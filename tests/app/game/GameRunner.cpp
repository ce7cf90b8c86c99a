/*
 * Drives the real game inside a test, one fixed time step per frame, with queued pointer and key
 * events in place of a player. Construction sets up a temporary data folder and the registries,
 * Start builds a frame loop around a scene, and the input helpers queue events and run the frames
 * that deliver them. Everything after Start works on that loop's scene, so a scene must be running
 * before input is sent or objects are looked up. Stop takes down the loop and the shared game
 * state but keeps the backend for another Start.
 */
#include "tests/app/game/GameRunner.h"

#include <cstdlib>
#include <random>

#include "app/manager/GameManager.h"
#include "app/states/GameRootPrefab.h"
#include "core/pool/PoolCore.h"
#include "engine/data/DataPath.h"
#include "engine/input/InputScript.h"
#include "engine/messages/MsgCenter.h"
#include "engine/platform/NullBackend.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/render/Renderer.h"
#include "table/controls/GamePowerBar.h"
#include "table/view/PoolView.h"
#include "platform/localization/LocalizationManager.h"
#include "scenes/SceneBook.h"

namespace banked::game::test {

namespace fs = std::filesystem;

// Gives each runner its own save folder, with a random number in the name so that test processes
// running at once do not share saves. The language is pinned to English, so texts do not depend on
// an earlier choice.
GameRunner::GameRunner() {
    std::random_device seed;
    data_ = fs::temp_directory_path() / ("banked-game-test-" + std::to_string(seed()));
    fs::create_directories(data_);
    data::SetDataPath(data_.string());
    RegisterGamePrefabs();
    scenes::RegisterScenes();
    localization::LocalizationManager::Instance().EnsureLoaded();
    localization::LocalizationManager::Instance().SetCurrentLanguage("en");
}

// The scene is stopped before its data folder is removed. The screen size is process-wide, so it
// goes back to the design size if this runner changed it, or the next test would inherit it.
GameRunner::~GameRunner() {
    Stop();
    if (windowWidth_ > 0) engine::Screen::SetSize(engine::kDesignWidth, engine::kDesignHeight);
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(data_, ignored);
}

// Call this before the first Start: the offscreen backend takes its size when it is created and is
// then kept, so a later call changes only Screen.
void GameRunner::WindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    engine::Screen::SetSize(width, height);
}

void GameRunner::Start(const std::string& scene) { Start(engine::SceneRegistry::Create(scene)); }

// The backend is chosen at the first Start and reused afterwards, so whether frames are drawn must
// be settled before it. The first frame runs here, so the caller finds a scene that has already
// been through one.
void GameRunner::Start(std::unique_ptr<engine::Scene> scene) {
    engine::MsgCenter::ResetForTests();
    if (!backend_ && draw_) {
        engine::SdlBackendOptions options{true};
        if (windowWidth_ > 0) {
            options.offscreenWidth = windowWidth_;
            options.offscreenHeight = windowHeight_;
        }
        backend_ = engine::SdlBackend::Create(options);
    }
    // Used when drawing is off, and also when the SDL backend could not be created.
    if (!backend_) backend_ = std::make_unique<engine::NullBackend>();
    loop_ = std::make_unique<engine::FrameLoop>(*backend_, clock_);
    loop_->SetScene(std::move(scene));
    Frame();
}

// Does nothing without a loop, so the destructor can follow an explicit Stop. The loop goes first,
// taking its scene along, so the scene's objects are gone before the core and pools they use are
// cleared.
void GameRunner::Stop() {
    if (!loop_) return;
    loop_.reset();
    // A scene built by a test may have no root component to let the core go.
    core::PoolCore::DestoryCore();
    engine::MonoPool::Clear();
    engine::MsgCenter::ResetForTests();
}

// Time moves only here, by one fixed step, so results do not depend on the speed of the machine.
void GameRunner::Frame() {
    clock_.Advance(engine::kFixedDeltaTime);
    loop_->RunFrame();
}

// The limit is game time at 60 frames a second: 0.5 allows 30 frames. The condition is tested
// before each frame and once more after the last, so a limit of 0 still tests it once.
bool GameRunner::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    const int frames = static_cast<int>(limitSeconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// Part frames are dropped: 0.25 runs 15 frames, 0.01 runs none.
void GameRunner::RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
}

engine::Scene& GameRunner::S() { return *loop_->GetScene(); }

engine::GameObject* GameRunner::Active(const std::string& name) { return S().Find(name); }

// The object must have a RectTransform; callers check that first. The centre is worked out before
// any frame runs, so the object is not touched again if the tap destroys it. Press and release get
// a frame each.
void GameRunner::TapAt(engine::GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->ScreenRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    S().GetInput().Queue(engine::PointerEvent{engine::PointerPhase::Down, 0, at});
    Frame();
    S().GetInput().Queue(engine::PointerEvent{engine::PointerPhase::Up, 0, at});
    Frame();
}

// True means the tap was sent, not that the button reacted to it.
bool GameRunner::TapButton(const std::string& name) {
    engine::GameObject* object = Active(name);
    if (!object || !object->GetComponent<engine::RectTransform>()) return false;
    TapAt(object);
    return true;
}

bool GameRunner::TapButtonIn(const std::string& parent, const std::string& name) {
    engine::GameObject* root = Active(parent);
    if (!root) return false;
    for (engine::GameObject* o : S().AllObjects()) {
        if (o->Name() != name || !o->ActiveInHierarchy() || !o->GetComponent<engine::RectTransform>())
            continue;
        // Climbs from the candidate itself to the top of its tree, looking for the named parent at
        // any depth.
        for (engine::Transform* t = &o->GetTransform(); t; t = t->Parent()) {
            if (&t->GetGameObject() != root) continue;
            TapAt(o);
            // Returns at once, because the tap's frames may have changed the objects being looped
            // over.
            return true;
        }
    }
    return false;
}

void GameRunner::KeyTap(int key) {
    S().GetInput().Queue(engine::KeyEvent(key, true));
    Frame();
    S().GetInput().Queue(engine::KeyEvent(key, false));
    Frame();
}

// The focus change goes in as a one-line input script stamped with the loop's current frame index,
// for example "12 focus lost" at index 12, and the frame run next plays it.
void GameRunner::Focus(bool lost) {
    auto script = engine::InputScript::Parse(std::to_string(loop_->FrameIndex()) +
                                             (lost ? " focus lost" : " focus gained"));
    if (script) loop_->SetInputScript(std::move(*script));
    Frame();
}

void GameRunner::Tap(engine::Vec2 screen) {
    S().GetInput().Queue(engine::PointerEvent{engine::PointerPhase::Down, 0, screen});
    Frame();
    S().GetInput().Queue(engine::PointerEvent{engine::PointerPhase::Up, 0, screen});
    Frame();
}

// Moves in equal parts, one per frame: from 0 to 80 in 8 steps the pointer stops at 10, 20 and so
// on, and the last move lands on the end point before the release there. With press and release
// that takes steps + 2 frames.
void GameRunner::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    S().GetInput().Queue(engine::PointerEvent{engine::PointerPhase::Down, 0, from});
    Frame();
    for (int i = 1; i <= steps; ++i) {
        S().GetInput().Queue(engine::PointerEvent{engine::PointerPhase::Move, 0,
                                                  from + (to - from) * (static_cast<float>(i) / steps)});
        Frame();
    }
    S().GetInput().Queue(engine::PointerEvent{engine::PointerPhase::Up, 0, to});
    Frame();
}

engine::Vec2 GameRunner::ScreenOfTable(int posx, int posy) {
    const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(table::ToWorld(posx, posy, 0));
    return {s.x, s.y};
}

// Drags down from just inside the bar's top edge. Force 16384 gives 16384.5 / 65536, a hair over a
// quarter of the bar's height. If several active bars exist, the last one found is used.
bool GameRunner::PullPowerBar(int force) {
    table::GamePowerBar* power = nullptr;
    for (engine::GameObject* o : S().AllObjects())
        if (auto* p = o->GetComponent<table::GamePowerBar>(); p && o->ActiveInHierarchy()) power = p;
    if (!power || !power->barArea) return false;
    const engine::Rect r = power->barArea->ScreenRect();
    const float x = r.x + r.w / 2;
    // Half a force step further than the force itself, so the bar's floor lands on it.
    const float value = (static_cast<float>(force) + 0.5f) / 65536.0f;
    Drag({x, r.y + 1}, {x, r.y + r.h * value}, 8);
    return true;
}

// Does nothing unless BANKED_SCREENSHOT_DIR is set, so ordinary runs write no pictures, though
// when it is set one extra frame passes.
void GameRunner::Screenshot(const std::string& name) {
    const char* dir = std::getenv("BANKED_SCREENSHOT_DIR");
    if (!dir || !*dir || !loop_) return;
    // The hook saves the picture after drawing and before presenting, then removes itself, so
    // later frames are not saved over it.
    loop_->beforePresent = [path = std::string(dir) + "/" + name + ".png", this](engine::Renderer& renderer,
                                                                                 long long) {
        renderer.SaveScreenshot(path);
        loop_->beforePresent = nullptr;
    };
    Frame();
}

}  // namespace banked::game::test
