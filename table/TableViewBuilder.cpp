/*
 * Builds the objects of a table view in code, wires them together and returns its GamePool and
 * TableBed. BuildTableView makes the pool's object first, because the touch area, sight and
 * controls built after it are stored in GamePool's fields. One Audior, made beside the pool, is
 * shared by the table touch, the spin panel and the aim wheel. World objects go under the given
 * parent, while the bar, the spin control and the wheel go under the canvas, so the two trees are
 * shown and hidden apart. BuildTableScene puts a camera and a canvas around such a view.
 */
#include "table/TableViewBuilder.h"

#include "platform/localization/LocalizedExtension.h"

#include "core/model/PoolConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Collider.h"
#include "engine/fx/LineRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "table/controls/GameAimLine.h"
#include "table/controls/GameAimWheel.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameSpinBtn.h"
#include "table/controls/GameSpinCtr.h"
#include "table/controls/GameTable.h"
#include "table/helpers/TouchRaycast.h"
#include "table/helpers/TouchRayReceiver.h"
#include "table/helpers/Audior.h"
#include "table/GamePool.h"
#include "table/view/PoolView.h"
#include "table/view/TableBed.h"
#include "table/TablePrefabs.h"

namespace banked::table {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ui::Placement;

namespace {

// The names under which MakeAudior registers the clips. GameAimWheel's kTickSound is the same
// string as the last entry, so the two have to be renamed together.
constexpr const char* kSounds[] = {
    "sound_collision_cuewithball_0",
    "sound_collision_cuewithball_1",
    "sound_collision_cuewithball_2",
    "sound_collision_cuewithball_3",
    "sound_collision_ballwithball",
    "sound_collision_cushion",
    "sound_pot_0",
    "sound_pot_1",
    "sound_pot_2",
    "sound_pot_3",
    "sound_touch_aiming_01",
    "sound_pop_tunning_out_01",
    "sound_aim_wheel_tick",
};

// Puts the source and the Audior on the same host and links them before the clips are added, so
// the sounds live and die with the pool's object.
Audior* MakeAudior(GameObject& host) {
    auto* source = host.AddComponent<engine::AudioSource>();
    auto* audior = host.AddComponent<Audior>();
    audior->soundAudioSource = source;
    for (const char* name : kSounds) audior->AddClip(name);
    return audior;
}

// The root is set to the world origin, so offsets given to its children can be read as table
// positions. The returned sighter holds pointers to the children it has to move, and
// BuildTableView stores it in the pool.
GameSighter* BuildSighter(Scene& scene, GameObject* parent) {
    GameObject* root = scene.CreateGameObject("GameSighter", parent);
    root->GetTransform().SetPosition({0, 0, 0});
    auto* sighter = root->AddComponent<GameSighter>();
    // Lines, ghost ball and marker are the sighter's children (placed in world space), so
    // hiding the sighter hides the whole sight.
    sighter->lineAim = BuildAimLine(*root, "GO_LineAim", Color{255, 255, 255, 235}, 0.06f, 1.0f);
    sighter->lineTarget = BuildAimLine(*root, "GO_LineTarget", Color{255, 214, 70, 235}, 0.05f, 1.0f);
    sighter->lineCueBall = BuildAimLine(*root, "GO_LineCueBall", Color{140, 210, 255, 215}, 0.05f, 0.8f);
    // BuildGhostBall wants its radius in world units, so the figure goes through ToWorld first.
    const float ballR = ToWorld(2321);
    sighter->circle = BuildGhostBall(*root, ballR);
    GameObject* red = scene.CreateGameObject("GO_RedPoint", root);
    // Raised 0.02 above kLineY: the camera looks down from y = 30, so a greater height is nearer
    // to it and the marker is not level with what lies at kLineY.
    red->GetTransform().SetPosition({0, kLineY + 0.02f, 0});
    auto* redSprite = red->AddComponent<engine::SpriteRenderer>();
    redSprite->SetSprite("spin_red_point");
    redSprite->size = {0.1f, 0.1f};
    sighter->redPoint = red;
    GameObject* cue = scene.CreateGameObject("GO_Cue", root);
    cue->GetTransform().SetLocalPosition({0, kCueY, 0});
    // The picture is a child of the cue object rather than part of it, so it can be shifted along
    // the cue without moving the object that sighter->cue places and turns. The sighter gets both
    // pointers.
    GameObject* cuePicture = scene.CreateGameObject("GO_CuePicture", cue);
    auto* cueSprite = cuePicture->AddComponent<engine::SpriteRenderer>();
    cueSprite->SetSprite("cue");
    cueSprite->size = {0.11f, 3.6f};
    sighter->cue = cue;
    sighter->cueSprite = cueSprite;
    return sighter;
}

// Hangs the bar at the middle of the canvas's right edge. The component sits on the frame, and the
// pictures and text laid over it turn raycastTarget off so that they don't take a press meant for
// the frame.
GamePowerBar* BuildPowerBar(GameObject& canvas) {
    using engine::Image;
    Image* frame = engine::ui::CreateImage(canvas, "GamePowerBar", "power_bar_frame",
                                           Placement{{1, 0.5f}, {-44, -40}, {64, 560}});
    auto* bar = frame->GetGameObject().AddComponent<GamePowerBar>();
    GameObject& f = frame->GetGameObject();
    // Larger than the 64 by 560 frame, so the mask shows 10 beyond it at each side and 20 at the
    // top and bottom.
    Image* mask = engine::ui::CreateImage(f, "BgMask", "", Placement{{0.5f, 0.5f}, {0, 0}, {84, 600}},
                                          Color{255, 255, 255, 40});
    mask->raycastTarget = false;
    bar->bgMask = mask;
    auto* area = engine::ui::CreateRect(f, "BarArea", Placement{{0.5f, 0.5f}, {0, 0}, {40, 500}});
    bar->barArea = area;
    Image* fill = engine::ui::CreateImage(area->GetGameObject(), "BarImage", "power_bar_fill",
                                          Placement{{0.5f, 0.5f}, {0, 0}, {40, 500}});
    // A filled image shows a part of its height without being resized, so the rectangle can stay
    // equal to BarArea's 40 by 500.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 1;
    fill->raycastTarget = false;
    bar->barImage = fill;
    // Anchored at the centre of a 500-high area, an offset of 250 puts the note on the area's top
    // edge. Changing the area's height means changing this offset too.
    Image* note = engine::ui::CreateImage(area->GetGameObject(), "Note", "power_note",
                                          Placement{{0.5f, 0.5f}, {0, 250}, {70, 26}});
    note->raycastTarget = false;
    bar->note = note;
    auto* number = engine::ui::CreateText(f, "TMP_Power", "0", Placement{{0.5f, 1}, {0, 26}, {90, 36}}, 26,
                                          Color::White(), true);
    number->raycastTarget = false;
    bar->bindingTMPPower = number;
    bar->minHitForce = 1311;
    return bar;
}

// Makes the small button and the large panel it goes with, and writes both into the pool itself
// instead of returning them. Both start hidden, so something must activate them before the player
// can use them.
void BuildSpin(GameObject& canvas, GamePool& pool, Audior* audior) {
    using engine::Image;
    // In the right-hand column above the power bar, clear of every screen's top bar; it shows
    // only while a shot can be played.
    Image* btn = engine::ui::CreateImage(canvas, "GameSpinBtn", "spin_control",
                                         Placement{{1, 1}, {-44, -262}, {84, 84}});
    btn->GetGameObject().SetActive(false);
    auto* spinBtn = btn->GetGameObject().AddComponent<GameSpinBtn>();
    Image* dot = engine::ui::CreateImage(btn->GetGameObject(), "SpinRedPoint", "spin_red_point",
                                         Placement{{0.5f, 0.5f}, {0, 0}, {22, 22}});
    dot->raycastTarget = false;
    spinBtn->spinRedPoint = dot;
    // Leaves room for the dot inside the picture: a centre 30 out plus the dot's radius of 11
    // makes 41, just within the button's half width of 42.
    spinBtn->spinAreaR = 30;
    pool.spinBtn = spinBtn;

    // As big as the whole 720 by 1280 design screen, with a half-clear black that dims the table
    // behind the disc. Unlike the pictures on it, the panel keeps its raycastTarget setting, so
    // the touch is left to the object that carries GameSpinCtr.
    Image* panel = engine::ui::CreateImage(canvas, "GameSpinCtr", "",
                                           Placement{{0.5f, 0.5f}, {0, 0}, {720, 1280}}, Color{0, 0, 0, 150});
    auto* spinCtr = panel->GetGameObject().AddComponent<GameSpinCtr>();
    Image* disc = engine::ui::CreateImage(panel->GetGameObject(), "SpinDisc", "spin_control",
                                          Placement{{0.5f, 0.5f}, {0, 0}, {420, 420}});
    disc->raycastTarget = false;
    Image* red = engine::ui::CreateImage(disc->GetGameObject(), "SpinRedCircle", "spin_red_point",
                                         Placement{{0.5f, 0.5f}, {0, 0}, {64, 64}});
    red->raycastTarget = false;
    engine::Text* hint =
        engine::ui::CreateText(panel->GetGameObject(), "SpinHint", "",
                               Placement{{0.5f, 0.5f}, {0, -270}, {600, 40}}, 28, Color::White(), true);
    hint->raycastTarget = false;
    localization::SetTextWithLocalization(hint, std::string("{Table/SpinHint}"));
    spinCtr->spinRedCircle = red;
    // The same fit at the panel's size: 170 plus the red circle's radius of 32 is 202, within the
    // disc's half width of 210. Resize the disc or the circle and this has to follow.
    spinCtr->spinAreaR = 170;
    spinCtr->audior = audior;
    panel->GetGameObject().SetActive(false);
    pool.spinCtr = spinCtr;
}

// The fine-aim wheel against the left edge, the power bar's column mirrored (the level screen
// moves both with the "power bar on the left" setting): a body with ridges that roll under the
// finger and the turn-the-aim sign above it.
GameAimWheel* BuildAimWheel(GameObject& canvas, Audior* audior) {
    using engine::Image;
    Image* body = engine::ui::CreateImage(canvas, "GameAimWheel", "aim_wheel",
                                          Placement{{0, 0.5f}, {26, -10}, {44, 400}});
    auto* wheel = body->GetGameObject().AddComponent<GameAimWheel>();
    wheel->audior = audior;
    wheel->faceHeight = 360;
    // The division is cut to a whole number: with a spacing of 14, 360 / 14 gives 25 ridges, which
    // cover 350 of the face. The face height must therefore be set before this line, and the
    // body's 400 leaves 20 free at either end.
    const int ridges = static_cast<int>(wheel->faceHeight / wheel->ridgeSpacing);
    for (int i = 0; i < ridges; ++i) {
        Image* ridge =
            engine::ui::CreateImage(body->GetGameObject(), "Ridge", "",
                                    Placement{{0.5f, 0.5f}, {0, 0}, {30, 3}}, Color{200, 228, 245, 235});
        ridge->raycastTarget = false;
        // The order in this vector is the index PlaceRidge works from. The ridges are all created
        // at the centre and spread out only when RollRidges runs, which Show does.
        wheel->ridges.push_back(ridge);
    }
    Image* icon = engine::ui::CreateImage(body->GetGameObject(), "AimWheelIcon", "aim_wheel_icon",
                                          Placement{{0.5f, 1}, {0, 28}, {44, 44}});
    icon->raycastTarget = false;
    engine::Text* caption =
        engine::ui::CreateText(body->GetGameObject(), "AimWheelCaption", "",
                               Placement{{0.5f, 0}, {0, -26}, {50, 44}}, 15, Color{200, 228, 245, 255}, true);
    caption->raycastTarget = false;
    localization::SetTextWithLocalization(caption, std::string("{Table/AimWheel}"));
    body->GetGameObject().SetActive(false);
    return wheel;
}

}  // namespace

TableViewParts BuildTableView(Scene& scene, GameObject* parent, GameObject& ui) {
    const TablePrefabs& prefabs = TablePrefabs::Get();
    // The bed and the pool share one object. The sight and the touch area are its siblings under
    // the parent, so hiding this object alone does not hide them.
    GameObject* poolObject = scene.CreateGameObject("GamePool", parent);
    auto* bed = poolObject->AddComponent<TableBed>();
    auto* pool = poolObject->AddComponent<GamePool>();
    Audior* audior = MakeAudior(*poolObject);
    pool->audior = audior;
    pool->ballPrefab = prefabs.ball;
    pool->ballShadowPrefab = prefabs.shadow;
    pool->bagPrefab = prefabs.bag;
    pool->ballInHolePrefab = prefabs.ballInHole;
    pool->ballCtrPrefab = prefabs.ballCtr;
    pool->ball2BallEffectPrefab = prefabs.ball2BallEffect;
    pool->ball2WallEffectPrefab = prefabs.ball2WallEffect;

    // The collider, the receiver and GameTable sit together on an object of their own, and
    // GameTable is given the receiver directly.
    GameObject* tableTouch = scene.CreateGameObject("GameTable", parent);
    auto* box = tableTouch->AddComponent<engine::BoxCollider>();
    box->size = {7.4f, 13.4f};  // the whole table, rails included: a drag may run off the cloth
    auto* receiver = tableTouch->AddComponent<TouchRayReceiver>();
    auto* table = tableTouch->AddComponent<GameTable>();
    table->tableTouch = receiver;
    table->audior = audior;
    pool->table = table;
    scene.CreateGameObject("TouchRaycast", parent)->AddComponent<TouchRaycast>();

    pool->sighter = BuildSighter(scene, parent);
    pool->powerBar = BuildPowerBar(ui);
    // Unlike its neighbours this one returns nothing: it fills pool->spinBtn and pool->spinCtr,
    // which is why it needs the pool.
    BuildSpin(ui, *pool, audior);
    pool->aimWheel = BuildAimWheel(ui, audior);
    // The table art follows the layout the core plays; the standard table until one is given.
    bed->poolInfo = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    return {pool, bed};
}

GameObject* AddTableCamera(Scene& scene, GameObject* parent) {
    // The clear colour belongs to the scene, so it changes for the whole scene even when the
    // camera goes under a parent.
    scene.clearColor = Color{22, 26, 32, 255};
    GameObject* cam = scene.CreateGameObject("Main Camera", parent);
    cam->SetTag("MainCamera");
    // The camera is moved the opposite way to where the table should appear. For a centre at 322,
    // 698 on a 720 by 1280 screen, x is (360 - 322) / 85 = 0.447 and z is (698 - 640) / 85 =
    // 0.682, which shows the world origin 38 pixels left of and 58 below the middle.
    cam->GetTransform().SetPosition({(360 - tableCamera::kTableCentreX) / tableCamera::kPixelsPerUnit, 30,
                                     (tableCamera::kTableCentreY - 640) / tableCamera::kPixelsPerUnit});
    // Half the view's height in world units: 640 / 85 is about 7.53, so 1280 design pixels span
    // about 15.06 units and one unit measures 85 pixels.
    cam->AddComponent<engine::Camera>()->orthographicSize = 640 / tableCamera::kPixelsPerUnit;
    return cam;
}

// The parent is nullptr, so the view's objects stand at the scene's root beside the camera.
TableSceneParts BuildTableScene(Scene& scene) {
    AddTableCamera(scene);
    engine::Canvas* canvas = engine::ui::CreateCanvas(scene, "Canvas_Table");
    const TableViewParts view = BuildTableView(scene, nullptr, canvas->GetGameObject());
    return {view.gamePool, view.tableBed, canvas};
}

}  // namespace banked::table
