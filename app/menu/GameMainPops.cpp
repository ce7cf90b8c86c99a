// The main screen's other pops: settings (the switches and the language), the lives on their
// way (gifts), the player's record and the two-player mode chooser.
#include "app/menu/GameMain.h"
#include "app/menu/VMGiftPop.h"
#include "app/manager/GameManager.h"
#include "app/menu/VMPVPModePop.h"
#include "app/menu/VMRankPop.h"
#include "app/menu/VMSettings.h"
#include "platform/localization/LocalizationManager.h"
#include "progression/SettingToggles.h"

namespace banked::game {

// Opens the settings, gift, record and two-player pops along one path: FindPop yields the view, or
// nullptr while another pop is open, the view is initialized and filled, a PopSession gathers its
// button handlers, and OpenPop takes the session and shows the view. The handlers last until
// ClosePop ends that session. Handles kept in members let the language and opponent choices find
// their pop again later.
void GameMain::OnButton_Settings() {
    VMSettings* pop = FindPop<VMSettings>("Panel_SettingsPop");
    if (!pop || !settingsMgr) return;
    pop->Initialize();
    auto& languages = localization::LocalizationManager::Instance();
    pop->SetSettingInfo(settingsMgr->settingInfo(), languages.CurrentLanguage());
    ui::PopSession session(*pop);
    session.OnButton("Button_Close", [this, pop] { ClosePop(*pop); });
    progression::WireSettingToggles(session, *settingsMgr);
    for (const auto& language : languages.Languages()) {
        // Copied by value for the lambda, which runs long after this loop has ended.
        const std::string code = language.code;
        session.OnButton(LanguageButtonKey(code), [this, code] { OnLanguageChosen(code); });
    }
    vMSettings = engine::Handle<VMSettings>(pop);
    OpenPop(*pop, std::move(session));
}

// Switches the language while the pop stays open, so several can be tried in a row.
void GameMain::OnLanguageChosen(const std::string& code) {
    if (!settingsMgr) return;
    settingsMgr->SetLanguage(code);
    // Shows the language the manager reports as current rather than the code that was pressed, so
    // the pop follows what is really in effect.
    if (auto* pop = vMSettings.Get())
        pop->ShowLanguage(localization::LocalizationManager::Instance().CurrentLanguage());
}

void GameMain::OnButton_Gift() {
    VMGiftPop* pop = FindPop<VMGiftPop>("Panel_GiftPop");
    if (!pop || !playerMgr) return;
    // The same clock that playerMgr was built with, so both count time alike.
    pop->SetClock(clock_);
    pop->Initialize();
    pop->SetPlayerInfo(playerMgr->playerInfo());
    ui::PopSession session(*pop);
    session.OnButton("Button_Close", [this, pop] { ClosePop(*pop); });
    vMGiftPop = engine::Handle<VMGiftPop>(pop);
    OpenPop(*pop, std::move(session));
}

void GameMain::OnButton_Rank() {
    VMRankPop* pop = FindPop<VMRankPop>("Panel_RankPop");
    // The record draws on the player and on the level progress, so both managers must exist.
    if (!pop || !playerMgr || !pVEMgr) return;
    pop->Initialize();
    pop->SetRecord(playerMgr->playerInfo(), pVEMgr->info.currentLevelNumber,
                   localization::LocalizationManager::Instance().CurrentLanguage());
    ui::PopSession session(*pop);
    session.OnButton("Button_Close", [this, pop] { ClosePop(*pop); });
    vMRankPop = engine::Handle<VMRankPop>(pop);
    OpenPop(*pop, std::move(session));
}

// The five opponent buttons differ only in the value they pass to OnPVPModeChosen; Button_Close
// leaves without a choice.
void GameMain::OnButton_TwoPlayers() {
    VMPVPModePop* pop = FindPop<VMPVPModePop>("Panel_PVPModePop");
    if (!pop) return;
    pop->Initialize();
    ui::PopSession session(*pop);
    session.OnButton("Button_Close", [this, pop] { ClosePop(*pop); });
    session.OnButton("Button_Online", [this] { OnPVPModeChosen(frame::PVPOpponent::Online); });
    session.OnButton("Button_SameDevice", [this] { OnPVPModeChosen(frame::PVPOpponent::SameDevice); });
    session.OnButton("Button_VsBotEasy", [this] { OnPVPModeChosen(frame::PVPOpponent::EasyBot); });
    session.OnButton("Button_VsBotMedium", [this] { OnPVPModeChosen(frame::PVPOpponent::MediumBot); });
    session.OnButton("Button_VsBotHard", [this] { OnPVPModeChosen(frame::PVPOpponent::HardBot); });
    vMPVPModePop = engine::Handle<VMPVPModePop>(pop);
    OpenPop(*pop, std::move(session));
}

// A match costs no life: the screen opens whatever the player's lives.
void GameMain::OnPVPModeChosen(frame::PVPOpponent opponent) {
    // Closed before the state changes, so its handlers have ended and no pop is on top when the
    // screen is left.
    if (auto* pop = vMPVPModePop.Get()) ClosePop(*pop);
    auto& manager = frame::GameManager::Instance();
    manager.pvpOpponent = opponent;
    // Half a second, against the two seconds that Play sets; like the opponent, it must be in
    // place before ChangeState.
    manager.stateActionDuration = 0.5f;
    manager.ChangeState(frame::GameStateId::GameStatePVP);
}

}  // namespace banked::game
