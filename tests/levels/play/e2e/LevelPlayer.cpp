/*
 * Plays levels the way a finger would: taps, drags and keys are queued as input events, and frames
 * of the engine's own loop turn them into aims, spins and shots. The clock moves one fixed step
 * per frame, so waits are counted in game time and not in real time. Start() must come before
 * anything that touches the scene; a shot then needs the table ready, its spin and aim set, and
 * last a pull of the power bar. Results are read from the running scene, the shot core and the
 * saves. The free functions at the end look up levels in the shipped tables and build a progress
 * save for them.
 */
#include "tests/levels/play/e2e/LevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/input/InputScript.h"
#include "engine/messages/MsgCenter.h"
#include "engine/platform/NullBackend.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/play/mode/guide/Guide_AimAndHit.h"
#include "scenes/SceneBook.h"
#include "scenes/level/LevelDevScene.h"
#include "table/GamePool.h"
#include "table/controls/GameAimWheel.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSpinCtr.h"
#include "table/view/PoolView.h"

namespace banked::levels::test {

namespace fs = std::filesystem;
using engine::PointerPhase;
using engine::Vec2;

// The random number in the directory's name keeps players from sharing saves. The data path is set
// here, before Start(), so the scene already finds this directory when it is created.
LevelPlayer::LevelPlayer() {
    std::random_device seed;
    data_ = fs::temp_directory_path() / ("banked-level-e2e-" + std::to_string(seed()));
    fs::create_directories(data_);
    data::SetDataPath(data_.string());
}

// Plays on the caller's directory and leaves it in place afterwards, so a later player can start
// from the saves an earlier one made. A directory that already exists is kept as it is.
LevelPlayer::LevelPlayer(fs::path dataDir, bool draw)
    : data_(std::move(dataDir)), ownsData_(false), draw_(draw) {
    fs::create_directories(data_);
    data::SetDataPath(data_.string());
}

// The scene is stopped before its directory goes. The error code overload keeps a failed removal
// from throwing out of the destructor.
LevelPlayer::~LevelPlayer() {
    Stop();
    std::error_code ignored;
    if (ownsData_) fs::remove_all(data_, ignored);
}

void LevelPlayer::Start() {
    engine::MsgCenter::ResetForTests();
    // The backend is made once and outlives Stop(), so a restart gets a new loop and scene on the
    // same backend and the same running clock. Without drawing, or when no SDL backend can be
    // made, the null backend takes its place.
    if (!backend_) {
        if (draw_) backend_ = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
        if (!backend_) backend_ = std::make_unique<engine::NullBackend>();
    }
    loop_ = std::make_unique<engine::FrameLoop>(*backend_, clock_);
    scenes::RegisterScenes();
    loop_->SetScene(engine::SceneRegistry::Create(sceneName));
    // One frame has already run when Start() returns.
    Frame();
}

// Does nothing without a loop, so the destructor may follow an explicit Stop(). The loop is
// dropped before the pool and the message centre are emptied, so no frame can run on them half
// cleared.
void LevelPlayer::Stop() {
    if (!loop_) return;
    loop_.reset();
    engine::MonoPool::Clear();
    engine::MsgCenter::ResetForTests();
}

void LevelPlayer::Frame() {
    clock_.Advance(engine::kFixedDeltaTime);
    loop_->RunFrame();
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one met by the final frame still counts. A limit of 10 means 600
// frames, however long they really take.
bool LevelPlayer::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    const int frames = static_cast<int>(limitSeconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// A part of a frame is dropped: 1.5 seconds run 90 frames, and less than a sixtieth runs none.
void LevelPlayer::RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
}

engine::Scene& LevelPlayer::S() { return *loop_->GetScene(); }

// A test may set findMode to say where its scene keeps the mode; otherwise the level app is asked.
// The result can be null while the scene has no app, so waits must test it.
PVE_G* LevelPlayer::Mode() {
    if (findMode) return findMode(S());
    auto* app = S().FindObjectOfType<LevelDevApp>(true);
    return app ? app->Mode() : nullptr;
}

engine::GameObject* LevelPlayer::Active(const std::string& name) { return S().Find(name); }

// Press and release go into separate frames, so the game sees the finger down for one whole frame
// before it lifts.
void LevelPlayer::Tap(Vec2 screen) {
    S().GetInput().Queue(engine::PointerEvent{PointerPhase::Down, 0, screen});
    Frame();
    S().GetInput().Queue(engine::PointerEvent{PointerPhase::Up, 0, screen});
    Frame();
}

// Taps the middle of the object's rectangle on screen. True means the tap was sent, not that the
// button took it: whatever lies on top at that point may receive it instead.
bool LevelPlayer::TapButton(const std::string& name) {
    engine::GameObject* object = Active(name);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const engine::Rect r = rect->ScreenRect();
    Tap({r.x + r.w / 2, r.y + r.h / 2});
    return true;
}

void LevelPlayer::Focus(bool lost) {
    // The focus change goes in as a one-line input script stamped with the loop's current frame
    // index, so that it is due in the frame run just below.
    auto script = engine::InputScript::Parse(std::to_string(loop_->FrameIndex()) +
                                             (lost ? " focus lost" : " focus gained"));
    if (script) loop_->SetInputScript(std::move(*script));
    Frame();
}

void LevelPlayer::Key(int key) {
    for (bool down : {true, false}) {
        engine::KeyEvent e;
        e.key = key;
        e.down = down;
        S().GetInput().Queue(e);
        Frame();
    }
}

// Sends one edge alone, so a key can be held over many frames; Key() sends both.
void LevelPlayer::KeyDown(int key, bool down) {
    engine::KeyEvent e;
    e.key = key;
    e.down = down;
    S().GetInput().Queue(e);
    Frame();
}

void LevelPlayer::Drag(Vec2 from, Vec2 to, int steps) {
    S().GetInput().Queue(engine::PointerEvent{PointerPhase::Down, 0, from});
    Frame();
    // With 4 steps the finger passes a quarter, a half and three quarters of the way before the
    // end point; the release then repeats that end point. With 0 steps it goes straight from press
    // to release.
    for (int i = 1; i <= steps; ++i) {
        S().GetInput().Queue(
            engine::PointerEvent{PointerPhase::Move, 0, from + (to - from) * (float(i) / steps)});
        Frame();
    }
    S().GetInput().Queue(engine::PointerEvent{PointerPhase::Up, 0, to});
    Frame();
}

// Pulls from the top of the bar downwards, where the full height stands for a force of 65536, and
// lets go at the wanted force. A force of 5461 ends at 5461.5 / 65536, about 0.083 of the height.
// The mode and its bar must exist, so wait for ReadyToShoot() first.
void LevelPlayer::PullPowerBar(int force) {
    table::GamePowerBar* bar = Mode()->gamePool->powerBar;
    const engine::Rect r = bar->barArea->ScreenRect();
    const float x = r.x + r.w / 2;
    // Half a force step further than the force itself, so the bar's floor lands on it.
    const float value = (static_cast<float>(force) + 0.5f) / 65536.0f;
    // The press lands one pixel inside the bar's top edge, so that it hits the bar and not what
    // lies above it.
    S().GetInput().Queue(engine::PointerEvent{PointerPhase::Down, 0, {x, r.y + 1}});
    Frame();
    for (int i = 1; i <= 8; ++i) {
        S().GetInput().Queue(
            engine::PointerEvent{PointerPhase::Move, 0, {x, r.y + r.h * value * (float(i) / 8)}});
        Frame();
    }
    S().GetInput().Queue(engine::PointerEvent{PointerPhase::Up, 0, {x, r.y + r.h * value}});
    Frame();
}

Vec2 LevelPlayer::ScreenOfTable(int posx, int posy) {
    const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(table::ToWorld(posx, posy, 0));
    return {s.x, s.y};
}

// The extra 1.5 seconds run only once both names are shown; the comma expression then gives true,
// so the result is that of the wait.
bool LevelPlayer::WaitForStartTips() {
    return RunUntil([&] { return IsShown("Panel_PVEStartTipsPop") && IsShown("Button_Play"); }, 10) &&
           (RunSeconds(1.5), true);  // the tips' show animation builds the picture
}

bool LevelPlayer::PlayFromStartTips() {
    if (!WaitForStartTips() || !TapButton("Button_Play")) return false;
    return RunUntil([&] { return Mode() && Mode()->sm->GetCurrentStateId() == PVESId_G::Playing; }, 15);
}

// Needs the mode in play, the power bar visible and the shot core waiting, all at once. The order
// matters too: the bar is reached through the mode, which may still be null.
bool LevelPlayer::ReadyToShoot() {
    PVE_G* mode = Mode();
    if (!mode || mode->sm->GetCurrentStateId() != PVESId_G::Playing) return false;
    auto* bar = mode->gamePool->powerBar;
    return bar && bar->GetGameObject().ActiveInHierarchy() &&
           core::PoolCore::current().coreSM->GetCurrentStateId() == core::PoolCoreStateId::Wait;
}

// Runs 0.2 seconds more once the table is ready, and does not test again after them.
bool LevelPlayer::WaitReadyToShoot(double limitSeconds) {
    return RunUntil([&] { return ReadyToShoot(); }, limitSeconds) && (RunSeconds(0.2), true);
}

// The game's own guide calculation measures the angle between the core's present aim and the
// wanted one; only its output parameter is used here.
double LevelPlayer::AimOff(const core::HitInfo& shot) {
    const core::HitInfo& aim = core::PoolCore::current().hitInfo;
    float angle = 0;
    Guide_AimAndHit::CalGuideStep({static_cast<float>(aim.aimx), static_cast<float>(aim.aimy)},
                                  {static_cast<float>(shot.aimx), static_cast<float>(shot.aimy)}, &angle);
    return angle;
}

bool LevelPlayer::AimByTouch(const core::HitInfo& shot, double degrees) {
    core::PoolCore& core = core::PoolCore::current();
    const auto& cue = *core.poolInfo->ballInfos[0];
    const double length = std::hypot(shot.aimx, shot.aimy);
    if (length <= 0) return false;
    // A tap along the aim turns the cue to the tapped point; further taps shrink the error
    // a screen pixel's worth of angle makes. Near a ball's centre line the sight snaps onto it
    // for a while (the direct aim), so a player keeps nudging: so do we.
    auto along = [&](double reach) {
        // The aim is scaled to length 1 and then to the reach: an aim of 300,400 has length 500,
        // so a reach of 30000 taps 18000,24000 away from the cue ball. A zero aim has no direction
        // and was turned away above.
        return ScreenOfTable(static_cast<int>(std::lround(cue.posx + shot.aimx / length * reach)),
                             static_cast<int>(std::lround(cue.posy + shot.aimy / length * reach)));
    };
    const double reaches[] = {30000, 45000, 20000, 60000, 38000, 52000, 25000};
    // At most 28 taps, stopping at the first that brings the aim within the allowed angle.
    for (int nudge = 0; nudge < 4; ++nudge) {
        for (double reach : reaches) {
            Tap(along(reach));
            if (AimOff(shot) <= degrees) return true;
        }
    }
    if (std::getenv("BANKED_E2E_VERBOSE"))
        std::fprintf(stderr, "aim stays %.4f degrees off (cue %d,%d aim %d,%d)\n", AimOff(shot), cue.posx,
                     cue.posy, shot.aimx, shot.aimy);
    return AimOff(shot) <= degrees;
}

bool LevelPlayer::SpinByTouch(const core::HitInfo& shot, int tolerance) {
    // A reference, not a copy, so close() sees the spin as each frame changes it.
    const core::HitInfo& now = core::PoolCore::current().hitInfo;
    auto close = [&] {
        return std::abs(now.spinx - shot.spinx) <= tolerance && std::abs(now.spiny - shot.spiny) <= tolerance;
    };
    // Each attempt opens the panel, measures where the circle is and drags it by what is missing,
    // so a later attempt corrects what an earlier one left over. A spin already close enough opens
    // nothing.
    for (int attempt = 0; attempt < 6 && !close(); ++attempt) {
        if (!TapButton("GameSpinBtn")) return false;
        auto* panel = S().FindObjectOfType<table::GameSpinCtr>();
        if (!panel || !panel->GetGameObject().ActiveInHierarchy()) return false;
        // Where the red circle is and where it should go, in screen pixels (y down): the middle
        // of the wanted spin's unit step, since the panel floors the circle's place.
        const float r = panel->spinAreaR;
        const Vec2 want{r * (shot.spinx + 0.5f) / 65536.0f, r * (shot.spiny - 0.5f) / 65536.0f};
        const Vec2 at = panel->spinRedCircle->GetRectTransform()->AnchoredPosition();
        const Vec2 have{at.x, -at.y};
        const Vec2 centre{360, 640};
        // Out past the drag threshold first, then to where the circle should end.
        const Vec2 start = centre + Vec2{24, 0};
        S().GetInput().Queue(engine::PointerEvent{PointerPhase::Down, 0, centre});
        Frame();
        S().GetInput().Queue(engine::PointerEvent{PointerPhase::Move, 0, start});
        Frame();
        // The finger ends at the travel still missing, counted from where it pressed, not at the
        // wanted place itself: a circle at 10 that belongs at 25 needs a drag of 15 to the right.
        S().GetInput().Queue(engine::PointerEvent{PointerPhase::Move, 0, centre + (want - have)});
        Frame();
        S().GetInput().Queue(engine::PointerEvent{PointerPhase::Up, 0, centre + (want - have)});
        Frame();
    }
    return close();
}

// Looks for a tap that gives exactly this aim, in whole units, by trying points at several
// distances along its direction. False when the aim has no tap direction or no point gives it.
bool LevelPlayer::TapAim(core::FixedAim tap) {
    const auto direction = core::TouchAim::TapDirection(tap);
    if (!direction) return false;
    core::PoolCore& core = core::PoolCore::current();
    const auto& cue = *core.poolInfo->ballInfos[0];
    auto aimNow = [&] { return core::FixedAim{core.hitInfo.aimx, core.hitInfo.aimy}; };
    engine::Camera* camera = engine::Camera::Main();
    // Points on the cloth along the direction, far enough for a fine angle, near enough to stay
    // on the table; a float's worth of error through the camera may still miss the aim by a
    // unit, and then another reach will do.
    const double cx = table::ToWorld(cue.posx), cz = table::ToWorld(cue.posy);
    for (double reach : {2.2, 1.6, 2.9, 1.2, 3.6, 0.9, 0.7, 0.5, 0.4}) {
        const double x = cx + std::cos(*direction) * reach, z = cz + std::sin(*direction) * reach;
        // With the cue ball at z 4 and the aim straight along z, a reach of 2.2 gives 6.2 and is
        // tried, while 2.9 gives 6.9 and is skipped.
        if (std::abs(x) > 3.6 || std::abs(z) > 6.6) continue;  // off the table's rails
        const engine::Vec3 s =
            camera->WorldToScreenPoint({static_cast<float>(x), 0.0f, static_cast<float>(z)});
        // Past the snap onto a ball's centre line, which gives way after a run of taps.
        for (int tapAgain = 0; tapAgain <= core::PoolCore::kDirectAimMaxCount + 1; ++tapAgain) {
            Tap({s.x, s.y});
            if (aimNow() == tap) return true;
            // Tapping the same point again helps only while the sight is snapped to a ball.
            // Otherwise the miss comes from the point itself, and the next reach is tried.
            if (!core.sightInfo.isDirectAim) break;
        }
    }
    return false;
}

void LevelPlayer::RollAimWheel(int pixels) {
    table::GameAimWheel* wheel = Mode() ? Mode()->gamePool->aimWheel : nullptr;
    if (!wheel) return;
    const engine::Rect r = wheel->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Long rolls are split into strokes of at most 150 pixels, each pressed anew at the wheel's
    // centre so the finger does not run far off it: 400 becomes 150, 150 and 100, and -200 becomes
    // -150 and -50.
    while (pixels != 0) {
        const int roll = std::clamp(pixels, -150, 150);
        pixels -= roll;
        S().GetInput().Queue(engine::PointerEvent{PointerPhase::Down, 0, centre});
        Frame();
        // A roll up moves the finger up the screen (y down), in moves of a few pixels.
        const int moves = std::max(1, std::abs(roll) / 7);
        // Each place is worked out from the whole stroke, so rounding does not add up and the last
        // move lands on the full roll. A stroke of 150 takes 21 moves of about 7 pixels.
        for (int i = 1; i <= moves; ++i) {
            const float travelled =
                static_cast<float>(roll) * static_cast<float>(i) / static_cast<float>(moves);
            S().GetInput().Queue(engine::PointerEvent{PointerPhase::Move, 0, centre - Vec2{0, travelled}});
            Frame();
        }
        S().GetInput().Queue(
            engine::PointerEvent{PointerPhase::Up, 0, centre - Vec2{0, static_cast<float>(roll)}});
        Frame();
    }
}

// The tap comes first and sets an aim near the wanted one, then the wheel turns it the rest of the
// way; a tap after the wheel would throw that turn away. The final comparison is exact, so a wheel
// that fell short is reported as false.
bool LevelPlayer::AimExactly(const core::HitInfo& shot) {
    const core::FixedAim want{shot.aimx, shot.aimy};
    const auto route = core::TouchAim::RouteTo(want);
    if (!route || !TapAim(route->tap)) {
        if (std::getenv("BANKED_E2E_VERBOSE"))
            std::fprintf(stderr, "no tap gives the aim %d,%d (route %s)\n", want.x, want.y,
                         route ? "found" : "none");
        return false;
    }
    RollAimWheel(route->wheelSteps);
    const core::HitInfo& now = core::PoolCore::current().hitInfo;
    return now.aimx == want.x && now.aimy == want.y;
}

// The pull comes last because letting go of the bar plays the shot with the spin and aim set by
// then. On false the bar was not touched, though spin or aim may have changed.
bool LevelPlayer::ShootByTouch(const core::HitInfo& shot) {
    if (!SpinByTouch(shot) || !AimExactly(shot)) return false;
    PullPowerBar(shot.force);
    return true;
}

void LevelPlayer::ShootSoftly() {
    core::PoolCore& core = core::PoolCore::current();
    const auto& cue = *core.poolInfo->ballInfos[0];
    // Straight at the nearest side cushion, softly: the cue ball meets nothing and stops. When a
    // ball stands in that lane (a layout can line a ball up there), the other side is taken.
    auto laneClear = [&](int towards) {
        for (const auto& ball : core.poolInfo->ballInfos) {
            if (ball->idx == 0 || ball->alive != 1) continue;
            // The product is positive for balls on the side being asked about: with the cue ball
            // at 10000, a ball at 4000 and towards -1, it is 6000, so the ball is ahead.
            const bool ahead = (ball->posx - cue.posx) * towards > 0;
            // Two balls touch when their centres are closer than both radii together; the 1000 is
            // a margin on top.
            if (ahead && std::abs(ball->posy - cue.posy) < ball->radius + cue.radius + 1000) return false;
        }
        return true;
    };
    int towards = cue.posx >= 0 ? 1 : -1;
    // The side changes only if the other one is clear. With both blocked, the nearer cushion is
    // kept.
    if (!laneClear(towards) && laneClear(-towards)) towards = -towards;
    Tap(ScreenOfTable(cue.posx + towards * 20000, cue.posy));
    PullPowerBar(65536 / 12);
}

// Waits out a shot and closes the reset tips if they come up. A level that has ended also gives
// true, so callers must still ask ReadyToShoot() before the next shot.
bool LevelPlayer::WaitPastRoundResetTips() {
    auto ended = [&] { return IsShown("Panel_SuccessPop") || IsShown("Panel_FailedPop"); };
    if (!RunUntil([&] { return IsShown("Panel_GuideResetTipsPop") || ReadyToShoot() || ended(); }, 30))
        return false;
    if (IsShown("Panel_GuideResetTipsPop")) {
        RunSeconds(0.5);
        TapButton("Button_OK");
        RunSeconds(0.3);
        Tap({360, 700});  // the click pop closes on the next tap
    }
    return RunUntil([&] { return ReadyToShoot() || ended(); }, 30);
}

void LevelPlayer::Screenshot(const std::string& name) {
    const char* dir = std::getenv("BANKED_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    // The picture is taken inside the next frame, before it is presented, and the hook then
    // removes itself so later frames are not saved. Without the directory variable no frame runs
    // at all.
    loop_->beforePresent = [path = std::string(dir) + "/" + name + ".png", this](engine::Renderer& renderer,
                                                                                 long long) {
        renderer.SaveScreenshot(path);
        loop_->beforePresent = nullptr;
    };
    Frame();
}

engine::PixelImage LevelPlayer::FramePixels() {
    engine::PixelImage image;
    if (!draw_) return image;
    loop_->beforePresent = [&image, this](engine::Renderer& renderer, long long) {
        image = renderer.ReadPixels();
        loop_->beforePresent = nullptr;
    };
    Frame();
    // The hook refers to the local image, so it must not outlive this call, even if the frame
    // never ran it.
    loop_->beforePresent = nullptr;
    return image;
}

std::optional<PVEInfo_G> LevelPlayer::SavedProgress() const {
    return data::SaveDataManager::Instance().Load<PVEInfo_G>("/PVEData.bin");
}

std::optional<progression::PlayerInfo> LevelPlayer::SavedPlayer() const {
    return data::SaveDataManager::Instance().Load<progression::PlayerInfo>("/PlayerData.bin");
}

void LevelPlayer::WriteProgress(const PVEInfo_G& info) const {
    data::SaveDataManager::Instance().Save(info, "/PVEData.bin");
}

void LevelPlayer::WritePlayer(const progression::PlayerInfo& info) const {
    data::SaveDataManager::Instance().Save(info, "/PlayerData.bin");
}

// Read anew on each call. If the tables cannot be read, callers get default-made ones instead of
// an error.
PVEConfig_G ShippedTables() {
    auto tables = data::ConfigReader::ReadyJson<PVEConfig_G>(PVEConfig_G::RESOURCE);
    return tables ? *tables : PVEConfig_G{};
}

// Level numbers start at 1 and table positions at 0, so the entry at position 2 is level 3. A
// result of 0 means no level has this type.
int FirstLevelNumberOfType(PVELevelType type) {
    const PVEConfig_G tables = ShippedTables();
    for (std::size_t i = 0; i < tables.levelRandomInfos.size(); ++i)
        if (tables.levelRandomInfos[i].levelType() == type) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<std::string> PoolFor(int number) {
    const PVEConfig_G tables = ShippedTables();
    // Numbers outside the table give an empty list, as does an entry with no pool, so callers can
    // loop over the result without a test.
    if (number < 1 || number > static_cast<int>(tables.levelRandomInfos.size())) return {};
    const PVELevelRandomInfo& entry = tables.levelRandomInfos[static_cast<std::size_t>(number - 1)];
    const PVELevelQualityInfo_G* pool = FindPool(tables.initialPVEInfo, entry);
    return pool ? pool->levelIds : std::vector<std::string>{};
}

std::shared_ptr<PVEPoolInfo> ReadLevel(const std::string& levelId) {
    auto level =
        data::ConfigReader::ReadyJson<PVEPoolInfo>(std::string(PVEPoolInfo::RESOURCE_PREFIX) + levelId);
    return level ? std::make_shared<PVEPoolInfo>(*level) : nullptr;
}

// Goes through the levels in number order and each pool in its own order, and returns the first
// match, so the same tables give the same pick. An empty condition accepts the first level that
// can be read; no match gives a default pick.
LevelPick FindLevel(PVELevelType type, const std::function<bool(const PVEPoolInfo&)>& wanted) {
    const PVEConfig_G tables = ShippedTables();
    for (std::size_t i = 0; i < tables.levelRandomInfos.size(); ++i) {
        if (tables.levelRandomInfos[i].levelType() != type) continue;
        const int number = static_cast<int>(i) + 1;
        for (const std::string& id : PoolFor(number)) {
            auto level = ReadLevel(id);
            if (level && (!wanted || wanted(*level))) return {number, id};
        }
    }
    return {};
}

// Starts from the tables' initial progress and sets the level before this one as the last played:
// for number 5, playedLevelNumber is 4.
PVEInfo_G ProgressAt(int number, const std::string& levelId) {
    PVEInfo_G info = ShippedTables().initialPVEInfo;
    info.currentLevelNumber = number;
    info.playedLevelNumber = number - 1;
    info.levelId = levelId;
    return info;
}

}  // namespace banked::levels::test
