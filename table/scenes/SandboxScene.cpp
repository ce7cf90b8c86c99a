/*
 * Builds the sandbox in code: a fixed camera, the pool with its art and sounds, the touch area,
 * the shot controls and the mode that racks the balls. BuildSandboxScene runs the helpers in order
 * and ties their results together through GamePool, which holds the controls, and SandboxMode,
 * which holds the pool and the rack thrower. The canvas has to exist before the controls placed on
 * it, and the pool before the controls are assigned to it. The file also registers two scenes by
 * name, the second sharing just the camera and the table bed with the first.
 */
#include "table/scenes/SandboxScene.h"

#include "core/model/PoolConfig.h"
#include "core/model/PoolDefine.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Collider.h"
#include "engine/fx/LineRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "table/helpers/Audior.h"
#include "table/view/GamePool.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameSpinBtn.h"
#include "table/controls/GameSpinCtr.h"
#include "table/controls/GameTable.h"
#include "table/view/PoolView.h"
#include "table/view/TablePrefabs.h"
#include "table/view/TableBed.h"
#include "table/controls/TouchRaycast.h"
#include "table/scenes/SandboxMode.h"
#include "table/scenes/SandboxRackThrow.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::table {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ui::Placement;

namespace {

constexpr const char* kSounds[] = {
    "sound_collision_cuewithball_0", "sound_collision_cuewithball_1", "sound_collision_cuewithball_2",
    "sound_collision_cuewithball_3", "sound_collision_ballwithball",  "sound_collision_cushion",
    "sound_pot_0",                   "sound_pot_1",                   "sound_pot_2",
    "sound_pot_3",                   "sound_touch_aiming_01",         "sound_pop_tunning_out_01",
};

// The source sits on the same host and is handed over before the clips are added. The pool, the
// table touch and the spin panel all share the Audior made here.
Audior* MakeAudior(GameObject& host) {
    auto* source = host.AddComponent<engine::AudioSource>();
    auto* audior = host.AddComponent<Audior>();
    audior->soundAudioSource = source;
    for (const char* name : kSounds) audior->AddClip(name);
    return audior;
}

GameSighter* BuildSighter(Scene& scene) {
    GameObject* root = scene.CreateGameObject("GameSighter");
    root->GetTransform().SetPosition({0, 0, 0});
    auto* sighter = root->AddComponent<GameSighter>();
    // Lines, ghost ball and marker are the sighter's children (placed in world space), so
    // hiding the sighter hides the whole sight.
    sighter->lineAim = BuildAimLine(*root, "GO_LineAim", Color{255, 255, 255, 235}, 0.06f, 1.0f);
    // Colour tells the lines apart: white for the aim, gold for the target, light blue for the cue
    // ball. The last two are also slightly thinner, 0.05 against 0.06.
    sighter->lineTarget = BuildAimLine(*root, "GO_LineTarget", Color{255, 214, 70, 235}, 0.05f, 1.0f);
    sighter->lineCueBall = BuildAimLine(*root, "GO_LineCueBall", Color{140, 210, 255, 215}, 0.05f, 0.8f);
    // The radius is in the core's length units; ToWorld brings it to the scale the ghost ball is
    // drawn in.
    const float ballR = ToWorld(2321);
    sighter->circle = BuildGhostBall(*root, ballR);
    GameObject* red = scene.CreateGameObject("GO_RedPoint", root);
    // Raised 0.02 above the line height, so the marker lies over the lines when seen from above.
    red->GetTransform().SetPosition({0, kLineY + 0.02f, 0});
    auto* redSprite = red->AddComponent<engine::SpriteRenderer>();
    redSprite->SetSprite("spin_red_point");
    redSprite->size = {0.1f, 0.1f};
    sighter->redPoint = red;
    // The cue is an empty pivot with its picture on a child. The sighter holds both, so moving the
    // pivot carries the picture along, and the sprite can be changed without touching the pivot.
    GameObject* cue = scene.CreateGameObject("GO_Cue", root);
    cue->GetTransform().SetLocalPosition({0, kCueY, 0});
    GameObject* cuePicture = scene.CreateGameObject("GO_CuePicture", cue);
    auto* cueSprite = cuePicture->AddComponent<engine::SpriteRenderer>();
    cueSprite->SetSprite("cue");
    cueSprite->size = {0.11f, 3.6f};
    sighter->cue = cue;
    sighter->cueSprite = cueSprite;
    return sighter;
}

GamePowerBar* BuildPowerBar(GameObject& canvas) {
    using engine::Image;
    Image* frame = engine::ui::CreateImage(canvas, "GamePowerBar", "power_bar_frame", Placement{{1, 0.5f}, {-44, -40}, {64, 560}});
    auto* bar = frame->GetGameObject().AddComponent<GamePowerBar>();
    GameObject& f = frame->GetGameObject();
    Image* mask = engine::ui::CreateImage(f, "BgMask", "", Placement{{0.5f, 0.5f}, {0, 0}, {84, 600}}, Color{255, 255, 255, 40});
    // The mask is larger than the frame, 84 by 600 against 64 by 560, and would catch presses
    // beside the bar. Like the fill, the note and the number it lets pointers through, which
    // leaves the frame as the bar's one image that takes them.
    mask->raycastTarget = false;
    bar->bgMask = mask;
    auto* area = engine::ui::CreateRect(f, "BarArea", Placement{{0.5f, 0.5f}, {0, 0}, {40, 500}});
    bar->barArea = area;
    Image* fill = engine::ui::CreateImage(area->GetGameObject(), "BarImage", "power_bar_fill", Placement{{0.5f, 0.5f}, {0, 0}, {40, 500}});
    // A filled image is cut off at its fill amount and not squeezed, so the picture keeps its
    // proportions at any power.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 1;
    fill->raycastTarget = false;
    bar->barImage = fill;
    // The area is 500 high and centred on its own origin, so y = 250 puts the note on its top
    // edge.
    Image* note = engine::ui::CreateImage(area->GetGameObject(), "Note", "power_note", Placement{{0.5f, 0.5f}, {0, 250}, {70, 26}});
    note->raycastTarget = false;
    bar->note = note;
    auto* number = engine::ui::CreateText(f, "TMP_Power", "0", Placement{{0.5f, 1}, {0, 26}, {90, 36}}, 26, Color::White(), true);
    number->raycastTarget = false;
    bar->bindingTMPPower = number;
    bar->minHitForce = 1311;
    return bar;
}

void BuildSpin(GameObject& canvas, GamePool& pool, Audior* audior) {
    using engine::Image;
    Image* btn = engine::ui::CreateImage(canvas, "GameSpinBtn", "spin_control", Placement{{1, 1}, {-62, -66}, {96, 96}});
    auto* spinBtn = btn->GetGameObject().AddComponent<GameSpinBtn>();
    Image* dot = engine::ui::CreateImage(btn->GetGameObject(), "SpinRedPoint", "spin_red_point", Placement{{0.5f, 0.5f}, {0, 0}, {22, 22}});
    dot->raycastTarget = false;
    spinBtn->spinRedPoint = dot;
    // A dot centred 34 from the middle reaches 34 + 11 = 45, still inside the button's half-width
    // of 48. The large disc below keeps the same kind of margin: 170 + 32 = 202 against 210.
    spinBtn->spinAreaR = 34;
    pool.spinBtn = spinBtn;

    // The panel covers a 720 by 1280 canvas and dims what lies behind it. It stays a raycast
    // target while the disc, the red circle and the hint do not, so a drag begun anywhere on the
    // panel reaches the panel itself.
    Image* panel = engine::ui::CreateImage(canvas, "GameSpinCtr", "", Placement{{0.5f, 0.5f}, {0, 0}, {720, 1280}}, Color{0, 0, 0, 150});
    auto* spinCtr = panel->GetGameObject().AddComponent<GameSpinCtr>();
    Image* disc = engine::ui::CreateImage(panel->GetGameObject(), "SpinDisc", "spin_control", Placement{{0.5f, 0.5f}, {0, 0}, {420, 420}});
    disc->raycastTarget = false;
    Image* red = engine::ui::CreateImage(disc->GetGameObject(), "SpinRedCircle", "spin_red_point", Placement{{0.5f, 0.5f}, {0, 0}, {64, 64}});
    red->raycastTarget = false;
    engine::ui::CreateText(panel->GetGameObject(), "SpinHint", "Drag to set the cue tip", Placement{{0.5f, 0.5f}, {0, -270}, {600, 40}}, 28,
                           Color::White(), true)
        ->raycastTarget = false;
    spinCtr->spinRedCircle = red;
    spinCtr->spinAreaR = 170;
    spinCtr->audior = audior;
    // Hidden until the cue tip is to be set; left active, it would cover the table and take its
    // touches.
    panel->GetGameObject().SetActive(false);
    pool.spinCtr = spinCtr;
}

// A panel of sixteen interface slots over the table, where the balls wait before they are
// thrown onto it (hidden until then).
SandboxRackThrow* BuildRackThrow(GameObject& canvas, GameObject& host) {
    constexpr float kSlot = 84, kGap = 12;
    constexpr int kColumns = 4, kRows = 4;
    // Four slots and three gaps: 4 * 84 + 3 * 12 = 372. The panel adds 48 to that, a border of 24
    // on each side.
    constexpr float kSpan = kColumns * kSlot + (kColumns - 1) * kGap;
    // Centred on the table's centre (canvas space is y up from the screen's centre).
    const engine::Vec2 centre{sandbox::kTableCentreX - 360, 640 - sandbox::kTableCentreY};
    engine::Image* panel = engine::ui::CreateImage(canvas, "Panel_Throw", "", Placement{{0.5f, 0.5f}, centre, {kSpan + 48, kSpan + 48}},
                                                   Color{10, 14, 20, 170});
    // Neither the panel nor its slots take pointers, so the grid never blocks a drag while it
    // shows over the table.
    panel->raycastTarget = false;
    // The thrower sits on the host and not on the panel, so switching the panel off does not
    // switch off the component that has to show it again.
    auto* thrower = host.AddComponent<SandboxRackThrow>();
    thrower->panel = &panel->GetGameObject();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Slot centres are measured from the panel's middle: column 0 gives -186 + 42 = -144,
            // and each further column adds 96, up to 144 for column 3. Rows run the other way,
            // from 144 at the top to -144, because y points up.
            const float x = -kSpan / 2 + kSlot / 2 + column * (kSlot + kGap);
            const float y = kSpan / 2 - kSlot / 2 - row * (kSlot + kGap);
            engine::Image* slot = engine::ui::CreateImage(panel->GetGameObject(), "GO_Ball_" + std::to_string(row * kColumns + column + 1),
                                                          "uiball", Placement{{0.5f, 0.5f}, {x, y}, {kSlot, kSlot}},
                                                          Color{255, 255, 255, 70});
            slot->raycastTarget = false;
            // Slots are stored row by row from the top left, so slots[0] is GO_Ball_1 and
            // slots[15] is GO_Ball_16.
            thrower->slots.push_back(slot->GetGameObject().GetComponent<engine::RectTransform>());
        }
    }
    panel->GetGameObject().SetActive(false);
    return thrower;
}

}  // namespace

namespace {

// The room colour and the top-down camera over the table. The table's centre sits left of and
// below the screen's centre, leaving room for the power bar at the right and the buttons at
// the top.
void AddTableCamera(Scene& scene) {
    scene.clearColor = Color{22, 26, 32, 255};
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    // The camera moves opposite to the shift wanted on screen: a table centre 36 pixels left of
    // the middle at 360 puts the camera 36 / kPixelsPerUnit to the right. Screen y grows
    // downwards, so the second term is the other way round: a centre below 640 moves the camera
    // towards positive z, and the table appears lower.
    cam->GetTransform().SetPosition({(360 - sandbox::kTableCentreX) / sandbox::kPixelsPerUnit, 30,
                                     (sandbox::kTableCentreY - 640) / sandbox::kPixelsPerUnit});
    // The orthographic size is half the view's height, here half of 1280 pixels, so one world unit
    // covers kPixelsPerUnit pixels. Changing it alone would put the table out of step with the
    // interface laid over it.
    cam->AddComponent<engine::Camera>()->orthographicSize = 640 / sandbox::kPixelsPerUnit;
}

}  // namespace

SandboxParts BuildSandboxScene(Scene& scene) {
    const TablePrefabs& prefabs = TablePrefabs::Get();
    AddTableCamera(scene);

    // UI first, so its event system sees pointers before the table touch does.
    engine::Canvas* canvas = engine::ui::CreateCanvas(scene, "Canvas_Table");
    GameObject& ui = canvas->GetGameObject();

    // The bed, the pool and the Audior share this one object; the bed gets its layout at the end
    // of the function.
    GameObject* poolObject = scene.CreateGameObject("GamePool");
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

    GameObject* tableTouch = scene.CreateGameObject("GameTable");
    auto* box = tableTouch->AddComponent<engine::BoxCollider>();
    box->size = {7.4f, 13.4f};  // the whole table, rails included: a drag may run off the cloth
    // The receiver is on the same object as the collider, and GameTable is given it directly as
    // its source of touches.
    auto* receiver = tableTouch->AddComponent<TouchRayReceiver>();
    auto* table = tableTouch->AddComponent<GameTable>();
    table->tableTouch = receiver;
    table->audior = audior;
    pool->table = table;
    scene.CreateGameObject("TouchRaycast")->AddComponent<TouchRaycast>();

    // The sight is a root object in the world, while the power bar and spin controls live on the
    // canvas. The pool links the two sides, so a control left unassigned here would be unknown to
    // it.
    pool->sighter = BuildSighter(scene);
    pool->powerBar = BuildPowerBar(ui);
    BuildSpin(ui, *pool, audior);

    engine::Text* title = engine::ui::CreateText(ui, "Title", "Sandbox", Placement{{0, 1}, {24, -38}, {300, 50}, {0, 0.5f}},
                                                 34, Color{235, 240, 250, 255}, true);
    engine::Text* hint = engine::ui::CreateText(ui, "Hint", "Drag to aim, pull the bar down to shoot",
                                                Placement{{0, 1}, {24, -84}, {400, 30}, {0, 0.5f}}, 20,
                                                Color{170, 185, 205, 255});
    hint->raycastTarget = false;
    // Both start at the left margin, whatever the language's text length.
    title->alignment = engine::TextAnchor::MiddleLeft;
    // The pivot of {0, 0.5} fixes each box's left edge 24 units in, and the alignment then keeps
    // the text against that edge.
    hint->alignment = engine::TextAnchor::MiddleLeft;
    // Centred 196 in from the right and 140 wide, the button ends 126 from the edge. The spin
    // button begins at 62 + 48 = 110, which leaves a gap of 16.
    engine::Button* rerack = engine::ui::CreateButton(ui, "Button_Rerack", "Re-rack", Placement{{1, 1}, {-196, -66}, {140, 64}}, "button_blue");
    // The labels follow the player's language (and change with it).
    localization::SetTextWithLocalization(title, std::string("{Sandbox/Title}"));
    localization::SetTextWithLocalization(hint, std::string("{Sandbox/Hint}"));
    // The label is a text of its own within the button, so it is looked up from the button's
    // object.
    localization::SetTextWithLocalization(rerack->GetGameObject().GetComponentInChildren<engine::Text>(),
                                          std::string("{Sandbox/Rerack}"));

    GameObject* modeObject = scene.CreateGameObject("SandboxMode");
    auto* mode = modeObject->AddComponent<SandboxMode>();
    mode->gamePool = pool;
    // The panel goes on the canvas, but the thrower joins the mode's object, which therefore has
    // to be made first.
    mode->rackThrow = BuildRackThrow(ui, *modeObject);
    // The click handler keeps a handle and not the raw pointer: the button and the mode are
    // separate objects, and a click after the mode is gone then does nothing.
    engine::Handle<SandboxMode> modeHandle(mode);
    rerack->onClick.Add([modeHandle] {
        if (auto* m = modeHandle.Get()) m->Rack();
    });

    // The table art follows the layout the core plays; read it once for the drawing.
    bed->poolInfo = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    // Both pointers are borrowed: the scene owns the components, and they must not be used after
    // it is taken down.
    return {pool, mode};
}

namespace {
// The constant exists for its initialiser, which registers the scene as the program starts, before
// anything can ask for it by name. The parts returned by the builder are dropped here, since the
// scene holds them.
const bool kRegistered = engine::SceneRegistry::Register("sandbox", [](Scene& scene) { BuildSandboxScene(scene); });
// The standard table alone, with no balls and no controls: a quick look at the table's art.
const bool kTableRegistered = engine::SceneRegistry::Register("table", [](Scene& scene) {
    AddTableCamera(scene);
    // The bed draws from a layout alone, so no GamePool is needed. It is the same standard layout
    // the sandbox uses, seen through the same camera, so the table stands in the same place in
    // both scenes.
    scene.CreateGameObject("Table")->AddComponent<TableBed>()->poolInfo =
        core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
});
}  // namespace

}  // namespace banked::table
