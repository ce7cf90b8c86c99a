// The gallery plays the game's sounds when its controls are used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/gallery/GalleryScene.h"

namespace banked::table {

using namespace engine;

namespace {

// Taps the gallery's controls with queued pointer events and judges them by the clips the shared
// AudioDevice reports. Each report is appended to played, which so keeps the order of the sounds.
// The listener is added before the scene is built and removed in TearDown.
class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        listener_ = AudioDevice::Instance().AddPlayListener(
            [this](const AudioPlayRecord& r) { played.push_back(r.clip); });
        BuildGalleryScene(scene);
        scene.Tick(1.0 / 60);
    }
    // The callback holds this fixture's address and the device outlives the fixture, so the
    // listener must go before the fixture does.
    void TearDown() override { AudioDevice::Instance().RemovePlayListener(listener_); }
    Vec2 CentreOf(const char* name) {
        GameObject* o = scene.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect().Center() : Vec2{};
    }
    // Press and release get a frame each, so the scene handles them one after the other, as with a
    // real tap.
    void Tap(Vec2 at) {
        scene.GetInput().Queue(PointerEvent{PointerPhase::Down, 0, at});
        scene.Tick(1.0 / 60);
        scene.GetInput().Queue(PointerEvent{PointerPhase::Up, 0, at});
        scene.Tick(1.0 / 60);
    }
    Scene scene{"gallery"};
    std::vector<std::string> played;

  private:
    int listener_ = 0;
};

TEST_F(GalleryTest, ButtonsPlayTheirSounds) {
    Tap(CentreOf("Button_Click"));
    Tap(CentreOf("Button_Pot"));
    Tap(CentreOf("Button_Locked"));  // not interactable: silent
    // The whole list is compared, so an extra sound or a wrong order fails too.
    EXPECT_EQ(played, (std::vector<std::string>{"sound_button_click", "sound_pot_3"}));
}

TEST_F(GalleryTest, ChoosingASoundInTheListPlaysIt) {
    Tap(CentreOf("Dropdown_Sound"));
    auto* dropdown = scene.Find("Dropdown_Sound")->GetComponent<Dropdown>();
    ASSERT_TRUE(dropdown->IsExpanded());
    // The items are fetched once the list is open; the size check then guards items[4], the fifth
    // entry.
    const auto items = dropdown->ItemObjects();
    ASSERT_GE(items.size(), 5u);
    Tap(items[4]->GetComponent<RectTransform>()->ScreenRect().Center());
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "sound_collision_cushion");
    Tap(CentreOf("Button_PlaySound"));
    EXPECT_EQ(played.back(), "sound_collision_cushion");
}

TEST_F(GalleryTest, MusicToggleStartsTheLoop) {
    Tap(CentreOf("Toggle_Item_Music"));
    // Searches the whole record, so another sound before or after the loop does no harm.
    EXPECT_NE(std::find(played.begin(), played.end(), "music_loop_01"), played.end());
}

TEST_F(GalleryTest, EveryGeneratedSpriteAndSoundExists) {
    int count = 0;
    // The call fills in count, which the sounds' call below overwrites for its own loop.
    const char* const* sprites = GallerySpriteNames(count);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(SpriteLibrary::Instance().Get(sprites[i]), nullptr) << sprites[i];
    const char* const* sounds = GallerySoundNames(count);
    for (int i = 0; i < count; ++i) EXPECT_NE(AudioClip::Load(sounds[i]), nullptr) << sounds[i];
}

}  // namespace
}  // namespace banked::table
