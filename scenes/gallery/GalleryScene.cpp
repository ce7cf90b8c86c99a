/*
 * Shows the generated sprites, the sounds, the widgets and the world effects together on one
 * screen. BuildGalleryScene first makes two audio sources and a GalleryMotion component, because
 * the builders need them: BuildWorld and BuildControls store in the component the objects it is to
 * move, and the widgets' handlers play through the sources. From then on GalleryMotion animates
 * those objects from one running clock. Registered extensions run last, on the finished canvas.
 * The two name tables feed the thumbnails and the sound list, and are also handed out by
 * functions.
 */
#include "scenes/gallery/GalleryScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Decibel.h"
#include "engine/camera/Camera.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "table/view/BallRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiBuilder.h"

namespace banked::table {

using namespace engine;

namespace {

using ui::Placement;

// The thumbnails follow this order, ten to a row; the 39 names fill three rows and nine places of
// a fourth.
constexpr const char* kSprites[] = {
    "table",       "cloth",        "rail_wood",      "cushion",       "pocket",          "cue",
    "ghost_ball",  "aim_dot",      "aim_dash",       "target_circle", "ball_shade",      "ball_shadow",
    "ball_tex_0",  "ball_tex_9",   "particle_spark", "particle_dot",  "power_bar_frame", "power_bar_fill",
    "power_note",  "spin_control", "spin_red_point", "button_green",  "button_blue",     "button_orange",
    "button_grey", "panel",        "panel_header",   "icon_chip",     "icon_heart",      "icon_settings",
    "icon_close",  "toggle_on",    "toggle_off",     "slider_track",  "slider_handle",   "field_background",
    "uiball",      "uiholeSeal",   "uiballcircle",
};

// The position in this table is the drop-down's index, which the handlers use to look the clip up
// again. A name must start with a prefix of six characters, as "sound_" and "music_" do, because
// the list cuts that many off.
constexpr const char* kSounds[] = {
    "sound_collision_ballwithball",
    "sound_ball_click_soft",
    "sound_ball_click_medium",
    "sound_ball_click_hard",
    "sound_collision_cushion",
    "sound_pot_0",
    "sound_pot_1",
    "sound_pot_2",
    "sound_pot_3",
    "sound_collision_cuewithball_0",
    "sound_collision_cuewithball_1",
    "sound_collision_cuewithball_2",
    "sound_collision_cuewithball_3",
    "sound_touch_aiming_01",
    "sound_button_click",
    "sound_pop_tunning_out_01",
    "sound_success",
    "sound_failure",
    "music_loop_01",
    "music_loop_02",
};

// World position under a design-screen point, for the gallery's fixed camera (100 px/unit).
Vec3 World(float sx, float sy, float height = 0) {
    // The design screen is 720 by 1280, so its centre (360, 640) is the world's origin. Screen y
    // runs downwards and world z upwards, hence the reversed subtraction: (560, 345) becomes x
    // 2.0, z 2.95. `height` goes into world y, towards the camera.
    return {(sx - 360) / 100.0f, height, (640 - sy) / 100.0f};
}

// Rolls the balls, drives the trail and the aim line, and repeats the particle burst.
class GalleryMotion : public Component {
  public:
    // These pointers are set by BuildWorld and BuildControls and are not owned here. Update skips
    // a single pointer that is null, but expects every entry of `balls` to be valid.
    std::vector<Transform*> balls;
    Transform* runner = nullptr;
    ParticleSystem* burst = nullptr;
    LineRenderer* aim = nullptr;
    Image* powerFill = nullptr;
    Image* powerNote = nullptr;
    Image* spinPoint = nullptr;

    void Update(float dt) override {
        time_ += dt;
        // Each group has two seconds of an eight-second cycle. Balls 0, 4, 8 and 12, the left
        // column of the grid, turn from second 0 to 2, then 1, 5, 9 and 13 take over.
        for (size_t i = 0; i < balls.size(); ++i) {
            // Four balls roll at a time, each about its own horizontal axis as if travelling
            // across the cloth; the others rest where they stopped.
            if (static_cast<int>(time_ * 0.5f) % 4 != static_cast<int>(i % 4)) continue;
            const float heading = static_cast<float>(i) * 0.7f;
            const Vec3 axis{std::cos(heading), 0, std::sin(heading)};
            // The roll angle comes straight from the clock: ball 0 turns at 60 degrees a second,
            // ball 15 at 195. The right-hand factor applies first and gives each ball a fixed turn
            // about the vertical, 20 degrees times its index, so that they do not all show the
            // same face.
            balls[i]->SetRotation(
                Quaternion::AngleAxis(time_ * (60.0f + 9.0f * static_cast<float>(i)), axis) *
                Quaternion::AngleAxis(20.0f * static_cast<float>(i), {0, 1, 0}));
        }
        // An ellipse of 84 by 120 design units about (655, 170). A lap takes about 2.9 seconds, so
        // the trail of 0.6 seconds covers about a fifth of it.
        if (runner)
            runner->SetPosition(
                World(655 + 42 * std::cos(time_ * 2.2f), 170 + 60 * std::sin(time_ * 2.2f), 0.1f));
        // The dashes move by three texture lengths a second. A whole length looks the same as
        // none, so fmod drops it and the offset stays small however long the scene runs.
        if (aim) aim->textureOffset.x = std::fmod(aim->textureOffset.x - 3.0f * dt, 1.0f);
        if (burst && time_ - lastBurst_ > 1.2f) {
            lastBurst_ = time_;
            burst->Emit(24);
        }
        // Swings between 0.05 and 0.95, so the bar is never quite empty or full.
        const float power = 0.5f + 0.45f * std::sin(time_ * 1.3f);
        if (powerFill) powerFill->SetFillAmount(power);
        if (powerNote) {
            auto* rect = powerNote->GetRectTransform();
            // Follows the lower edge of the fill, which is 300 high and grows down from the top at
            // 150: power 0.5 puts the note at 0, power 0.95 at -135.
            rect->SetAnchoredPosition({0, 150 - 300 * power});
        }
        // The two axes run at different speeds, so the point wanders instead of circling. It gets
        // at most about 57 from the centre; with half its own width of 34 that is 74, just inside
        // the control's radius of 75.
        if (spinPoint)
            spinPoint->GetRectTransform()->SetAnchoredPosition(
                {40 * std::cos(time_), 40 * std::sin(time_ * 1.7f)});
    }

  private:
    float time_ = 0;
    // Far enough back for the first Update to emit at once.
    float lastBurst_ = -10;
};

void Label(GameObject& parent, const std::string& text, Placement at, int size = 22) {
    Text* t = ui::CreateText(parent, "Label_" + text, text, at, size, Color{214, 228, 245, 255}, true);
    t->alignment = TextAnchor::MiddleLeft;
}

void BuildWorld(Scene& scene, GalleryMotion& motion) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 20, 0});
    // Half the visible height: 12.8 units for 1280 design pixels, the 100 pixels a unit that
    // World() assumes. Change one without the other and the world objects drift away from the
    // labels over them.
    cameraObject->AddComponent<Camera>()->orthographicSize = 6.4f;

    // Sixteen balls, four by four, each rolling.
    for (int n = 0; n < 16; ++n) {
        GameObject* ball = scene.CreateGameObject("Ball_" + std::to_string(n));
        // Column n % 4, row n / 4: ball 5 lies at (332, 176). The step of 60 is 0.6 units against
        // a ball 0.52 wide, so neighbours do not touch.
        ball->GetTransform().SetPosition(
            World(272 + 60 * static_cast<float>(n % 4), 116 + 60 * static_cast<float>(n / 4), 3.167f));
        auto* r = ball->AddComponent<BallRenderer>();
        r->number = n;
        r->radius = 0.26f;
        motion.balls.push_back(&ball->GetTransform());
    }
    // A cue behind the cue ball, the ghost ball and a dashed aim line between them.
    GameObject* cue = scene.CreateGameObject("GO_Cue");
    cue->GetTransform().SetPosition(World(560, 345, 3.0f));
    auto* cueSprite = cue->AddComponent<SpriteRenderer>();
    cueSprite->SetSprite("cue");
    cueSprite->size = {0.12f, 2.4f};
    GameObject* cueBall = scene.CreateGameObject("Ball_Cue");
    cueBall->GetTransform().SetPosition(World(560, 196, 3.167f));
    cueBall->AddComponent<BallRenderer>()->radius = 0.22f;
    GameObject* ghost = scene.CreateGameObject("GO_Circle");
    ghost->GetTransform().SetPosition(World(560, 96, 3.1f));
    auto* ghostSprite = ghost->AddComponent<SpriteRenderer>();
    ghostSprite->SetSprite("ghost_ball");
    ghostSprite->size = {0.44f, 0.44f};
    auto* aim = scene.CreateGameObject("GO_AimLine")->AddComponent<LineRenderer>();
    // The line runs from just off the cue ball's edge (196 - 22 = 174) to just short of the ghost
    // ball's (96 + 22 = 118), leaving 2 design pixels at both ends.
    aim->SetPositions({World(560, 172, 3.131f), World(560, 120, 3.131f)});
    aim->startWidth = aim->endWidth = 0.1f;
    aim->texture = "aim_dash";
    aim->textureTiling = 4.0f;
    aim->startColor = Color{255, 255, 255, 230};
    aim->endColor = Color{255, 255, 255, 120};
    motion.aim = aim;
    // A ball running in a circle with a coloured trail.
    GameObject* runner = scene.CreateGameObject("BallTrail");
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->widthMultiplier = 0.3f;
    trail->startColor = Color{255, 196, 40, 220};
    // Alpha 0 lets the tail fade out instead of ending in a hard edge.
    trail->endColor = Color{255, 90, 40, 0};
    auto* runnerBall = runner->AddComponent<BallRenderer>();
    runnerBall->number = 5;
    runnerBall->radius = 0.2f;
    motion.runner = &runner->GetTransform();
    // A burst of sparks, repeated.
    GameObject* sparks = scene.CreateGameObject("Effect_Ball2Ball");
    sparks->GetTransform().SetPosition(World(655, 345, 3.5f));
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->sprite = "particle_spark";
    // The longest life, 0.9 seconds, is shorter than the 1.2 seconds between bursts in Update, so
    // one burst is gone before the next starts.
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.6f, 1.4f};
    ps->startSize = {0.12f, 0.3f};
    ps->startColor = Color{255, 240, 180, 255};
    ps->useColorOverLifetime = true;
    ps->colorOverLifetime = Gradient(
        {{0, Color{255, 255, 255, 255}}, {0.6f, Color{255, 200, 80, 220}}, {1, Color{255, 120, 40, 0}}});
    ps->sizeOverLifetime = AnimationCurve::Linear(1.0f, 0.3f);
    ps->drag = 1.5f;
    // Puts sparks on the screen before the first Update.
    ps->Emit(24);
    motion.burst = ps;
}

void BuildControls(Scene& scene, GameObject& root, GalleryMotion& motion, AudioSource& sound,
                   AudioSource& music) {
    // Makes a click handler for one sound. It keeps the source by reference and the name as a
    // pointer, which is good for as long as the program runs because the names passed in are
    // string literals. A clip that does not load plays nothing.
    auto play = [&sound](const char* name) {
        return [&sound, name] {
            if (auto clip = AudioClip::Load(name)) sound.PlayOneShot(clip, 1.0f);
        };
    };
    // Header.
    Image* header =
        ui::CreateImage(root, "Panel_Header", "panel_header", {{0.5f, 1}, {0, -8}, {520, 64}, {0.5f, 1}});
    ui::CreateText(header->GetGameObject(), "Title", "Banked gallery", {{0.5f, 0.5f}, {0, 3}, {480, 56}}, 30,
                   Color::White(), true)
        ->outlineWidth = 2;
    // The table, small, beside the world showcase.
    ui::CreateImage(root, "Image_Table", "table", {{0, 1}, {12, -78}, {200, 350}, {0, 1}});
    Label(root, "Rolling balls, cue, aim line", {{0, 1}, {232, -372}, {300, 24}, {0, 0.5f}}, 15);
    Label(root, "Trail, burst", {{0, 1}, {612, -408}, {100, 24}, {0, 0.5f}}, 15);

    // Buttons, each with a sound.
    const struct {
        const char* name;
        const char* label;
        const char* sprite;
        const char* sound;
    } buttons[] = {{"Button_Click", "Click", "button_green", "sound_button_click"},
                   {"Button_Pot", "Pot", "button_blue", "sound_pot_3"},
                   {"Button_Cue", "Cue", "button_orange", "sound_collision_cuewithball_3"},
                   {"Button_Locked", "Locked", "button_grey", "sound_failure"}};
    for (int i = 0; i < 4; ++i) {
        // Buttons 160 wide at a step of 174 leave gaps of 14, and the fourth ends at 540 + 160 =
        // 700 of 720.
        Button* b = ui::CreateButton(root, buttons[i].name, buttons[i].label,
                                     {{0, 1}, {18 + 174.0f * i, -432}, {160, 64}, {0, 1}}, buttons[i].sprite);
        b->onClick.Add(play(buttons[i].sound));
        // The last button is there to show the disabled look.
        if (i == 3) b->interactable = false;
    }
    // A settings panel with the other widgets.
    Image* panel =
        ui::CreateImage(root, "Panel_Settings", "panel", {{0.5f, 1}, {0, -508}, {700, 300}, {0.5f, 1}});
    GameObject& p = panel->GetGameObject();
    auto dark = Color{40, 52, 70, 255};
    // Starts off, matching the music source, which plays nothing until this switch is turned on.
    Toggle* musicToggle =
        ui::CreateToggle(p, "Toggle_Item_Music", "Music", {{0, 1}, {36, -52}, {300, 56}, {0, 0.5f}}, false);
    musicToggle->onValueChanged.Add([&music](bool on) {
        if (on) {
            if (auto clip = AudioClip::Load("music_loop_01")) {
                music.clip = clip;
                music.loop = true;
                music.Play();
            }
        } else {
            music.Stop();
        }
    });
    Toggle* soundToggle =
        ui::CreateToggle(p, "Toggle_Item_Sound", "Sound", {{0, 1}, {36, -116}, {300, 56}, {0, 0.5f}}, true);
    soundToggle->onValueChanged.Add([](bool on) {
        // Goes straight to the mixer, under the name SettingsMgr also uses; nothing is saved.
        AudioDevice::Instance().Mixer()->SetFloat("SoundVolume", on ? 0.0f : kSilentDecibels);
    });
    Slider* volume = ui::CreateSlider(p, "Slider_Volume", {{0, 1}, {36, -176}, {290, 22}, {0, 0.5f}}, 0.8f);
    // The slider is linear and the mixer's volume is in decibels, so the value is converted on the
    // way.
    volume->onValueChanged.Add(
        [](float v) { AudioDevice::Instance().Mixer()->SetFloat("BGMusicVolume", LinearToDecibel(v)); });
    ui::CreateText(p, "Label_Volume", "Music volume", {{0, 1}, {36, -206}, {290, 30}, {0, 0.5f}}, 20, dark)
        ->alignment = TextAnchor::MiddleLeft;
    InputField* name =
        ui::CreateInputField(p, "Input_Name", "Player name", {{0, 1}, {36, -252}, {290, 56}, {0, 0.5f}});
    name->characterLimit = 16;
    // Sounds by name, played on choice.
    std::vector<std::string> options;
    for (const char* s : kSounds) options.push_back(std::string(s).substr(6));  // without "sound_"/"music_"
    Dropdown* sounds =
        ui::CreateDropdown(p, "Dropdown_Sound", options, {{1, 1}, {-36, -52}, {300, 56}, {1, 0.5f}});
    sounds->itemHeight = 40;
    sounds->onValueChanged.Add([&sound](int index) {
        if (auto clip = AudioClip::Load(kSounds[index])) sound.PlayOneShot(clip, 1.0f);
    });
    Button* again = ui::CreateButton(p, "Button_PlaySound", "Play sound",
                                     {{1, 1}, {-36, -120}, {300, 60}, {1, 0.5f}}, "button_blue");
    // Reads the drop-down at the moment of the click, so the chosen sound can be heard again
    // without choosing anew.
    again->onClick.Add([&sound, sounds] {
        if (auto clip = AudioClip::Load(kSounds[sounds->Value()])) sound.PlayOneShot(clip, 1.0f);
    });
    ui::CreateRichText(p, "Text_Rich",
                       "<b>Rich text</b>: <color=#E0262E>red</color>, <size=30>big</size> and "
                       "<color=#2F9E34><b>bold green</b></color>",
                       {{1, 1}, {-36, -216}, {300, 100}, {1, 0.5f}}, 20)
        ->color = dark;

    // Power bar and spin control, alive.
    Image* frame =
        ui::CreateImage(root, "Image_PowerBar", "power_bar_frame", {{0, 0}, {20, 140}, {60, 320}, {0, 0}});
    Image* fill = ui::CreateImage(frame->GetGameObject(), "Image_PowerFill", "power_bar_fill",
                                  {{0.5f, 0.5f}, {0, 0}, {34, 300}});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 1;  // grows down from the top, as the game's bar does
    fill->color = Color{255, 150, 40, 255};
    // A child of the frame, centred like the fill, because the offset GalleryMotion computes is
    // measured from that shared centre.
    Image* note =
        ui::CreateImage(frame->GetGameObject(), "Image_Note", "power_note", {{0.5f, 0.5f}, {0, 0}, {72, 24}});
    motion.powerFill = fill;
    motion.powerNote = note;
    Image* spin =
        ui::CreateImage(root, "Image_Spin", "spin_control", {{0, 0}, {96, 300}, {150, 150}, {0, 0}});
    motion.spinPoint = ui::CreateImage(spin->GetGameObject(), "Image_SpinPoint", "spin_red_point",
                                       {{0.5f, 0.5f}, {0, 0}, {34, 34}});
    // Icons.
    const char* icons[] = {"icon_chip", "icon_heart", "icon_settings", "icon_close"};
    for (int i = 0; i < 4; ++i) {
        Image* icon =
            ui::CreateImage(root, icons[i], icons[i], {{0, 0}, {104 + 36.0f * i, 250}, {32, 32}, {0, 0}});
        icon->preserveAspect = true;
    }
    // Every generated sprite, as thumbnails, and every ball's icon.
    Label(root, "Every generated sprite", {{0, 0}, {270, 475}, {430, 24}, {0, 0.5f}}, 18);
    int count = 0;
    const char* const* names = GallerySpriteNames(count);
    for (int i = 0; i < count; ++i) {
        // Thumbnail 23 is in column 3, row 2, at (405, 306). The tenth column ends at 675 + 42 =
        // 717, so a wider step would leave the screen.
        const float x = 270 + 45.0f * static_cast<float>(i % 10);
        const float y = 410 - 52.0f * static_cast<float>(i / 10);
        Image* cell = ui::CreateImage(root, std::string("Thumb_") + names[i], "",
                                      {{0, 0}, {x, y}, {42, 48}, {0, 0}}, Color{255, 255, 255, 28});
        Image* thumb =
            ui::CreateImage(cell->GetGameObject(), "Image", names[i], {{0.5f, 0.5f}, {0, 0}, {38, 44}});
        // Simple with the aspect kept scales the whole sprite into its cell, also for those that
        // widgets stretch, such as the panel.
        thumb->type = Image::Type::Simple;
        thumb->preserveAspect = true;
    }
    for (int n = 0; n < 16; ++n) {
        // At a step of 43.5 the sixteenth icon ends at 706.5, still within the 720 units of width.
        ui::CreateImage(root, "Image_Ball_" + std::to_string(n), "ball_" + std::to_string(n),
                        {{0, 0}, {14 + 43.5f * static_cast<float>(n), 82}, {40, 40}, {0, 0}});
    }
    Label(root, "Buttons, toggles, slider, drop-down and input play sounds",
          {{0, 0}, {20, 40}, {680, 28}, {0, 0.5f}}, 16);
    (void)scene;
}

}  // namespace

// The table is static, so the pointer stays valid; `count` is overwritten with its length.
const char* const* GallerySpriteNames(int& count) {
    count = static_cast<int>(std::size(kSprites));
    return kSprites;
}

const char* const* GallerySoundNames(int& count) {
    count = static_cast<int>(std::size(kSounds));
    return kSounds;
}

void BuildGalleryScene(Scene& scene) {
    scene.clearColor = Color{18, 38, 62, 255};
    // Sounds and music have a source each, so that stopping the music cuts no sound and each goes
    // to its own mixer group.
    GameObject* speakers = scene.CreateGameObject("Audio");
    auto* sound = speakers->AddComponent<AudioSource>();
    sound->outputGroup = "Sound";
    auto* music = scene.CreateGameObject("Music", speakers)->AddComponent<AudioSource>();
    music->outputGroup = "Music";
    auto* motion = scene.CreateGameObject("GalleryMotion")->AddComponent<GalleryMotion>();
    BuildWorld(scene, *motion);
    Canvas* canvas = ui::CreateCanvas(scene, "Canvas_Gallery");
    BuildControls(scene, canvas->GetGameObject(), *motion, *sound, *music);
    // Runs what SceneRegistry::Extend has attached under this name, such as the header button
    // RegisterScenes adds for the bound panel.
    SceneRegistry::RunExtensions(kGalleryScene, scene, canvas->GetGameObject());
}

}  // namespace banked::table
