// The level's settings pop as the level mode uses it: toggles found by key, bound both ways to
// the settings record.
#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "levels/play/hud/LevelPops.h"
#include "tests/levels/play/ScreensFixture.h"

namespace banked::levels {
namespace {

using testing::ScreensFixture;

TEST_F(ScreensFixture, SettingsTogglesShowTheRecordAndReportThePlayersChanges) {
    VMPVEGSettings* pop = BuildSettingsPop(*canvas);
    auto settings = std::make_shared<progression::SettingInfo>();
    settings->powerBarLeft = true;
    settings->vibrateOn = false;
    pop->Initialize();
    pop->UpdateDataContext(ui::Value::Record(settings));
    pop->Show();

    struct Case {
        const char* key;
        bool shown;
        bool progression::SettingInfo::*field;
    };
    const Case cases[] = {
        {"Toggle_Item_Music", true, &progression::SettingInfo::musicOn},
        {"Toggle_Item_Sound", true, &progression::SettingInfo::soundOn},
        {"Toggle_Item_PowerBarLeft", true, &progression::SettingInfo::powerBarLeft},
        {"Toggle_Item_Vibration", false, &progression::SettingInfo::vibrateOn},
    };
    for (const Case& c : cases) {
        auto* toggle = pop->GetGameObject()
                           .FindChild(std::string("Image_Card/") + c.key)
                           ->GetComponent<engine::Toggle>();
        EXPECT_EQ(toggle->IsOn(), c.shown) << c.key;
        std::vector<bool> reported;
        pop->AddToggleEvent(c.key, [&](bool on) { reported.push_back(on); });
        toggle->SetIsOn(!c.shown);  // the player flips it
        EXPECT_EQ(reported, std::vector<bool>{!c.shown}) << c.key;
        EXPECT_EQ((*settings).*c.field, !c.shown) << c.key;
    }
    pop->Clear();
}

}  // namespace
}  // namespace banked::levels
