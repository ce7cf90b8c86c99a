/*
 * Opens the SDL window and renderer and turns SDL's event queue into the engine's own events.
 * Create sets the hints, starts video, sizes and opens the window, then builds the renderer; a
 * failure that leaves no window or renderer is logged and yields nullptr. PollEvents then drains
 * the queue on each call, sending fingers through FingerId and keys through TakeFullscreenKey
 * before it appends them. Both of those keep state between calls, because a release has to be
 * matched to its earlier press.
 */
#include "engine/platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/FullscreenKey.h"
#include "engine/platform/WindowFit.h"
#include "engine/resources/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/SdlRenderer.h"

namespace banked::engine {

namespace {

constexpr const char* kNoDisplay =
    "no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are unset or unusable); "
    "start it with --offscreen to run without one";

// An empty variable counts as unset. This only chooses the wording of the error after SDL has
// already failed to start; it does not decide whether to try.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// A null driver name becomes an empty string and so counts as visible, which lets Create append
// the name to its message without another null check.
bool IsInvisibleDriver(const char* driver) {
    const std::string name = driver ? driver : "";
    return name == "dummy" || name == "offscreen";
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
    if (options.offscreen) {
        // No display: the dummy video driver and the software renderer draw into memory, and
        // pixels read back exactly. Set explicitly so an inherited environment cannot change it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Touches arrive as fingers; SDL's synthetic mouse events for them would double them up.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse direction: without this a mouse could also arrive as a finger, and one click
    // would be two presses.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!options.offscreen && !HasDisplay()) {
            LogError("sdl", kNoDisplay);
        } else {
            LogError("sdl", std::string("cannot start SDL video: ") + SDL_GetError());
        }
        return nullptr;
    }
    // A window on a driver that shows nothing would run unseen until killed.
    if (const char* driver = SDL_GetCurrentVideoDriver(); !options.offscreen && IsInvisibleDriver(driver)) {
        LogError("sdl", std::string(kNoDisplay) + " (video driver " + driver + ")");
        // No backend exists yet whose destructor would undo the start, so this return has to do it
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // IMG_Init returns the formats that are ready, so the PNG bit is tested rather than a zero
    // result. Failure is only a warning: the window can still open.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        LogWarning("sdl", std::string("PNG support did not start: ") + IMG_GetError());
    }
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // destroys this object, and its destructor closes the window, if there is one, and stops the
    // video started above.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->offscreen_ = options.offscreen;
    int w = options.offscreen ? options.offscreenWidth : options.windowWidth;
    int h = options.offscreen ? options.offscreenHeight : options.windowHeight;
    if (w < 1 || h < 1) {
        LogError("sdl", "window size " + std::to_string(w) + "x" + std::to_string(h) + " is empty");
        return nullptr;
    }
    if (!options.offscreen) {
        SDL_Rect usable{};
        // When SDL cannot tell the usable area, the asked size stays. For example 405x720 on a
        // usable area of 1366x700 becomes 393x700: the height overflows, and 700 * 405 / 720 =
        // 393.75 is rounded down.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            const WindowSize fitted = FitWindow({w, h}, usable.w, usable.h);
            w = fitted.width;
            h = fitted.height;
        }
    }
    Uint32 flags = options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    backend->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!backend->window_) {
        LogError("sdl", std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // An eighth of the design on each side, 90x160 for 720x1280, so the smallest window has the
    // design's shape.
    SDL_SetWindowMinimumSize(backend->window_, kDesignWidth / 8, kDesignHeight / 8);
    if (!options.offscreen) backend->SetWindowIcon();
    SDL_Renderer* renderer = nullptr;
    if (!options.offscreen) renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
    // Serves two cases: offscreen, where no accelerated renderer was tried, and a window whose
    // accelerated renderer could not be created.
    if (!renderer) renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        LogError("sdl", std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = std::make_unique<SdlRenderer>(renderer);
    // Zeroed first, so that a failed query leaves a null name and the log line shows "?" instead.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string drv = driver ? driver : "?";
    Log(options.offscreen ? LogLevel::Debug : LogLevel::Info, "sdl",
        "video driver " + drv + ", renderer " + (info.name ? info.name : "?") +
            (options.offscreen ? " (offscreen)" : ""));
    // A request made before video was up was only stored, so it is applied here.
    if (platform::ScreenNeverSleep()) SDL_DisableScreenSaver();
    return backend;
}

SdlBackend::~SdlBackend() {
    // The renderer draws into the window, so it has to go before the window does. The window is
    // null when Create gave up before opening one.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Create hands out a backend only after renderer_ is set, so the pointer is not null here.
Renderer& SdlBackend::GetRenderer() { return *renderer_; }

void SdlBackend::SetWindowIcon() {
    const auto file = Resources::Instance().ImagePath(kWindowIcon);
    if (!file) return;  // logged; the desktop's default icon stays
    SDL_Surface* icon = IMG_Load(file->c_str());
    if (!icon) {
        LogError("sdl", "cannot read the window icon " + file->string() + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface is still ours to free.
    SDL_FreeSurface(icon);
}

void SdlBackend::ToggleFullscreen() {
    // The state is asked of SDL rather than remembered, so a change made elsewhere cannot leave
    // the toggle out of step.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogWarning("sdl", std::string("cannot change fullscreen: ") + SDL_GetError());
}

bool SdlBackend::TakeFullscreenKey(const SDL_KeyboardEvent& key) {
    const int32_t code = key.keysym.sym;
    // A release is matched by the remembered key, not by the modifiers: with Alt+Return, Alt may
    // come up first, and Return's release would then look like an ordinary one and reach the game
    // without its press.
    if (key.type == SDL_KEYUP) return heldToggleKeys_.erase(code) > 0;
    if (!IsFullscreenToggle(code, key.keysym.mod)) return false;
    heldToggleKeys_.insert(code);
    // Auto-repeat of a held key is swallowed but does not toggle again, which would flicker
    // between the two modes. Offscreen the key is still taken, with no effect on the window.
    if (!key.repeat && !offscreen_) ToggleFullscreen();
    return true;
}

int SdlBackend::FingerId(long long fingerId, bool allocate) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    // Motion or release of a finger whose press was not seen gets -1, and the caller drops it.
    if (!allocate) return -1;
    // The lowest id no other finger holds; pointer 0 is shared with the mouse, as a phone's
    // first touch and a desktop's mouse are both "the" pointer.
    int id = 0;
    // Tries 0, 1, 2 and so on against the ids in use. With 0 and 2 held, 0 is taken and 1 is free,
    // so the new finger gets 1; the break leaves id before the loop's increment.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[fingerId] = id;
    return id;
}

void SdlBackend::PollEvents(std::vector<BackendEvent>& out) {
    // Compares the wish with SDL's actual state and calls SDL only when they differ, so a change
    // of the switch takes effect at the next poll.
    if (platform::ScreenNeverSleep() != !SDL_IsScreenSaverEnabled()) {
        platform::ScreenNeverSleep() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    SDL_Event e;
    auto pointer = [&](PointerPhase phase, int id, float x, float y) {
        BackendEvent be;
        be.type = BackendEvent::Type::Pointer;
        be.pointer = PointerEvent{phase, id, {x, y}};
        out.push_back(be);
    };
    auto simple = [&](BackendEvent::Type type) {
        BackendEvent be;
        be.type = type;
        out.push_back(be);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                simple(BackendEvent::Type::Quit);
                break;
            case SDL_WINDOWEVENT:
                // Closing the last window can also make SDL send SDL_QUIT, so one close may append
                // Quit twice; likewise minimising may append FocusLost twice. Whoever reads the
                // events must accept repeats.
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) simple(BackendEvent::Type::Quit);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) simple(BackendEvent::Type::FocusLost);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) simple(BackendEvent::Type::FocusGained);
                // A minimised window may keep its focus on some desktops: it pauses all the same.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) simple(BackendEvent::Type::FocusLost);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) simple(BackendEvent::Type::FocusGained);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                simple(BackendEvent::Type::FocusLost);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                simple(BackendEvent::Type::FocusGained);
                break;
            // With a logical size set, SDL reports mouse positions in design pixels already.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                        float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Sent whether or not a button is down, so a Move for pointer 0 can come without a
                // Down before it.
                pointer(PointerPhase::Move, 0, float(e.motion.x), float(e.motion.y));
                break;
            // Finger positions are 0..1 of the logical area (SDL maps them through the letterbox).
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id = FingerId(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                // For example a finger at 0.5, 0.25 lands on 360, 320 in the 720x1280 design.
                float x = e.tfinger.x * kDesignWidth, y = e.tfinger.y * kDesignHeight;
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                pointer(phase, id, x, y);
                // Erased only after the Up is appended with its id; from then on the next new
                // finger may reuse that id.
                if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (TakeFullscreenKey(e.key)) break;
                BackendEvent be;
                be.type = BackendEvent::Type::Key;
                be.key = KeyEvent{e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0};
                out.push_back(be);
                break;
            }
            case SDL_TEXTINPUT: {
                BackendEvent be;
                be.type = BackendEvent::Type::Key;
                // Typed text also travels as a Key event, so pressing a letter can give two: the
                // press itself and the text it produced.
                be.key = KeyEvent::Typed(e.text.text);
                out.push_back(be);
                break;
            }
            default:
                break;
        }
    }
}

void SdlBackend::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace banked::engine
