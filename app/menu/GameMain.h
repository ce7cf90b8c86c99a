#pragma once
// GameMain: the controller of the main screen. It shows the player's chips and lives with
// the refill countdown, the level waiting to be played, and the pops for lives, chips,
// settings, the shop, gifts, the player's record and the two-player mode chooser; Play leads
// into the level. Behind the
// interface the waiting level's table plays its recorded shots by itself (DemoTable).
//
// Its work is kept in three files: GameMain.cpp (the screen's life cycle, its own buttons and
// keys, which pop is on top), GameMainShop.cpp (lives and chips for sale: the buy-life, buy-chip
// and shop pops) and GameMainPops.cpp (the settings, gift, record and two-player pops).
#include <memory>
#include <string>

#include "app/manager/PVPOpponent.h"
#include "app/menu/MenuPop.h"
#include "core/model/HitInfo.h"
#include "core/pool/PoolCoreStateId.h"
#include "engine/core/Event.h"
#include "table/messages/GameCtrUpdateType.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/kit/SourceCollection.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/progress/PVEMgr.h"
#include "platform/UtcClock.h"
#include "progression/PlayerMgr.h"
#include "progression/ProductInfo.h"
#include "progression/SettingsMgr.h"
#include "ui/pops/PopSession.h"

namespace banked::table {
class GamePool;
}
namespace banked::levels {
class VMFloatingTipsFlyIcon;
class VMFloatingTipsLabel;
}  // namespace banked::levels

namespace banked::game {

class DemoTable;
class VMMain;
class VMMainPVEPlay;
class VMPlayerInfoL;
class VMMainBuyLifePop;
class VMMainBuyChipPop;
class VMSettings;
class VMShopPop;
class VMGiftPop;
class VMRankPop;
class VMPVPModePop;
class ChipRewardShow;

class GameMain {
  public:
    static constexpr const char* kBuyLifeReason = "Shop_BuyLife";
    static constexpr const char* kBuyChipReason = "Shop_Buy1000";

    engine::Handle<engine::GameObject> gameRoot;
    engine::Handle<engine::SourceCollection> sourceCollection;
    engine::Handle<table::GamePool> gamePool;
    std::unique_ptr<progression::PlayerMgr> playerMgr;
    std::unique_ptr<progression::SettingsMgr> settingsMgr;
    std::unique_ptr<levels::PVEMgr> pVEMgr;
    engine::Handle<VMMain> vMMain;
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;  // the level waiting to be played
    std::unique_ptr<DemoTable> demoTable;
    engine::Handle<VMPlayerInfoL> vMPlayerInfoL;
    engine::Handle<VMMainPVEPlay> vMMainPVEPlay;
    // The pops, once opened: they stay on the main screen, hidden, between showings.
    engine::Handle<VMSettings> vMSettings;
    engine::Handle<VMShopPop> vMShopPop;
    engine::Handle<VMGiftPop> vMGiftPop;
    engine::Handle<VMRankPop> vMRankPop;
    engine::Handle<VMPVPModePop> vMPVPModePop;
    engine::Handle<VMMainBuyChipPop> buyChipPop;
    engine::Handle<VMMainBuyLifePop> buyLifePop;
    engine::Handle<levels::VMFloatingTipsFlyIcon> flyIcon;
    engine::Handle<levels::VMFloatingTipsLabel> tipsLabel;
    std::unique_ptr<ChipRewardShow> chipRewardShow;

    // `clock` is what lives and refills are timed by (the device's unless a test gives one).
    explicit GameMain(const platform::UtcClock& clock = platform::DefaultUtcClock());
    ~GameMain();
    GameMain(const GameMain&) = delete;
    GameMain& operator=(const GameMain&) = delete;

    void Initialize();
    void Enter();
    void Leave();
    void Clear();
    void UpdateSelf(float deltaTime);
    void FixedUpdateSelf(float deltaTime);

    void OnButton_Play();
    void OnButton_PlayInfo() {}
    void OnButton_Shop();
    void OnButton_Settings();
    void OnButton_Gift();
    void OnButton_Rank();
    // The two-player mode chooser; either choice opens the two-player screen.
    void OnButton_TwoPlayers();
    void OnButton_AddChip();
    void OnButton_SearchPlayerInfo() {}

    void OnPopButton_BuyLifeByChip();
    void OnPopButton_BuyLifeByAD();
    void OnPopButton_BuyChipGet();
    void OnEvent_LifeCDFinish();

    // The pop on top, or nullptr: Return presses its primary button, Escape its close control.
    MenuPop* OpenPop() const;
    // Whether a demo shot is waiting for its strike.
    bool DemoShotPending() const;

  private:
    // The pop registered under `name` on the main screen, ready to open; nullptr (logged when
    // missing) while another pop is open: one pop at a time.
    template <class VM>
    VM* FindPop(const char* name) const;
    // Puts `pop` on top with the handlers of `session`, which end when it closes.
    void OpenPop(MenuPop& pop, ui::PopSession session);
    // Closes `pop` if it is the one on top, ending its session first.
    void ClosePop(MenuPop& pop);
    void OpenBuyLifePop();
    void RebindMain();
    ui::VMBehaviour* MainScreen() const;
    static void LogMissingPop(const char* name);

    void WireMainButtons(bool add);
    void OnEvent_ApplicationPause(bool pause);
    void OnKey(const engine::KeyEvent& key);
    void OnLanguageChosen(const std::string& code);
    void OnPVPModeChosen(frame::PVPOpponent opponent);
    // Says on the menu, once a run each, that a save this run cannot read is left untouched
    // and nothing is saved, or that the last save failed (a full disk) and progress is not
    // being kept. Looked at when the menu shows and at every frame while it does.
    void ShowSaveNotices();
    void ShowNotice(const char* term, const char* fallback);

    const platform::UtcClock& clock_;
    progression::ProductInfo lifeProduct_;
    progression::ProductInfo chipProduct_;
    MenuPop* openPop_ = nullptr;
    ui::PopSession popSession_;  // the handlers of the pop on top
    engine::InputListenerId keyListener_ = 0;
    engine::ExtentionFun::Action showCancelHandler_;
    bool initialized_ = false;
    bool shown_ = false;  // from the show after Enter's delay until Leave or Clear
};

template <class VM>
VM* GameMain::FindPop(const char* name) const {
    ui::VMBehaviour* main = MainScreen();
    if (!main) return nullptr;
    if (openPop_) return nullptr;  // one pop at a time
    VM* pop = main->GetComponent<VM>(name);
    if (!pop) LogMissingPop(name);
    return pop;
}

}  // namespace banked::game
