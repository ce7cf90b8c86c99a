// The settings pop's switches, as the menu and the level wire them: each reaches its own
// setting and the save, and none does once the pop's session has ended.
#include "progression/SettingToggles.h"

#include <gtest/gtest.h>

#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/scene/Scene.h"
#include "platform/device/SDKInterface.h"
#include "progression/SettingsMgr.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/ui/binding/VMTestTypes.h"
#include "ui/binding/BindingToggle.h"

namespace banked::progression {
namespace {

// Pairs a toggle's key with the SettingInfo field it is expected to drive. The pointer to member
// lets one loop read and write a different bool on each pass.
struct Switch {
    const char* key;
    bool SettingInfo::*field;
};
const Switch kSwitches[] = {
    {kMusicToggle, &SettingInfo::musicOn},
    {kSoundToggle, &SettingInfo::soundOn},
    {kPowerBarLeftToggle, &SettingInfo::powerBarLeft},
    {kVibrationToggle, &SettingInfo::vibrateOn},
    {kShareStatisticsToggle, &SettingInfo::shareStatistics},
};

class SettingTogglesTest : public ::testing::Test {
  protected:
    // The data path is redirected first, so that every SettingsMgr a test opens loads from and
    // saves to the temp folder.
    void SetUp() override {
        data::SetDataPath(data_.Path());
        pop_ = scene_.CreateGameObject("Panel_SettingsPop")->AddComponent<ui::testing::AnyVM>();
        for (const auto& [key, field] : kSwitches) {
            auto* toggle =
                scene_.CreateGameObject(key, &pop_->GetGameObject())->AddComponent<ui::BindingToggle>();
            pop_->bindingToggleSources.push_back({key, toggle});
        }
    }
    // The data path and the vibrate flag are process-wide, so they are reset here or the next test
    // would inherit them.
    void TearDown() override {
        data::SetDataPath("");
        platform::SDKInterface::SetVibrateOn(false);
    }
    // Fires the toggle's event directly, as a change of its value would. A key that matches no
    // source does nothing and reports nothing.
    void Flip(const char* key, bool on) {
        for (const ui::ToggleSource& source : pop_->bindingToggleSources)
            if (source.key == key) source.toggle.Get()->valueChangedEvent.Invoke(on);
    }
    // Reads through the save manager, not the SettingsMgr under test, so a change kept only in
    // memory shows up as a difference. A failed load gives the defaults.
    static SettingInfo Saved() {
        auto saved = data::SaveDataManager::Instance().Load<SettingInfo>(data::SaveDataManager::SETTINGINFO);
        return saved ? *saved : SettingInfo{};
    }

    banked::testing::TempDataFolder data_;
    engine::Scene scene_{"setting-toggles-test"};
    ui::testing::AnyVM* pop_ = nullptr;
};

TEST_F(SettingTogglesTest, EachSwitchChangesItsOwnSettingAndSavesIt) {
    for (const Switch& c : kSwitches) {
        SCOPED_TRACE(c.key);
        SettingsMgr settings;
        settings.Initialize();
        const SettingInfo before = settings.settingInfo();
        // Declared after settings, so it is destroyed first. The toggles outlive each pass, and
        // ending the session keeps the next pass from also driving this pass's manager.
        ui::PopSession session(*pop_);
        WireSettingToggles(session, settings);
        Flip(c.key, !(before.*c.field));
        SettingInfo expected = before;
        // With musicOn true before, only musicOn becomes false here. Comparing the whole struct as
        // JSON also catches a switch that changes a neighbour's field.
        expected.*c.field = !(before.*c.field);
        EXPECT_EQ(nlohmann::json(settings.settingInfo()), nlohmann::json(expected));
        EXPECT_EQ(nlohmann::json(Saved()), nlohmann::json(expected));
        // Put back for the next case, through the same switch.
        Flip(c.key, before.*c.field);
        EXPECT_EQ(nlohmann::json(Saved()), nlohmann::json(before));
    }
}

TEST_F(SettingTogglesTest, ASwitchAfterThePopClosedChangesNothing) {
    SettingsMgr settings;
    settings.Initialize();
    const SettingInfo before = settings.settingInfo();
    {
        // The inner scope ends the session while the manager and the toggles live on, so the
        // events below can still be fired.
        ui::PopSession session(*pop_);
        WireSettingToggles(session, settings);
    }
    // Each switch gets the opposite of its current value, since sending the same value would pass
    // even if the wiring were still live.
    for (const Switch& s : kSwitches) Flip(s.key, !(before.*s.field));
    EXPECT_EQ(nlohmann::json(Saved()), nlohmann::json(before));
}

}  // namespace
}  // namespace banked::progression
