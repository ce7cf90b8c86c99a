#pragma once
// GameMain: the controller of the main screen. It shows the player's chips and lives with
// the refill countdown, the level waiting to be played, and the pops for lives, chips,
// settings, the shop, gifts and the player's record; Play leads into the level. Behind the
// interface the current level's table replays its recorded shots in a loop: 2 s before each
// shot, the balls glide back to the opening layout after the last one, and round 1 again.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "table/controls/GameCtrUpdateType.h"
#include "core/pool/HitInfo.h"
#include "core/pool/PoolCoreStateId.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/kit/SourceCollection.h"
#include "engine/input/Input.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/progress/PVEMgr.h"
#include "platform/UtcClock.h"
#include "progression/PlayerMgr.h"
#include "progression/ProductInfo.h"
#include "progression/SettingsMgr.h"

namespace banked::table {
class GamePool;
}
namespace banked::levels {
class VMFloatingTipsFlyIcon;
class VMFloatingTipsLabel;
}  // namespace banked::levels

namespace banked::game {

class MenuPop;
class VMMain;
class VMMainPVEPlay;
class VMPlayerInfoL;
class VMMainBuyLifePop;
class VMMainBuyChipPop;
class VMSettings;
class VMShopPop;
class VMGiftPop;
class VMRankPop;
class ChipRewardShow;

class GameMain {
  public:
    static constexpr float kDemoShotDelay = 2.0f;
    static constexpr const char* kBuyLifeReason = "Shop_BuyLife";
    static constexpr const char* kBuyChipReason = "Shop_Buy1000";

    engine::Handle<engine::GameObject> gameRoot;
    engine::Handle<engine::SourceCollection> sourceCollection;
    engine::Handle<table::GamePool> gamePool;
    std::unique_ptr<progression::PlayerMgr> playerMgr;
    std::unique_ptr<progression::SettingsMgr> settingsMgr;
    std::unique_ptr<levels::PVEMgr> pVEMgr;
    engine::Handle<VMMain> vMMain;
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;
    int roundCount = 0;
    engine::ExtentionFun::Action hitCancelHandler;
    engine::Handle<VMPlayerInfoL> vMPlayerInfoL;
    engine::Handle<VMMainPVEPlay> vMMainPVEPlay;
    engine::Handle<VMSettings> vMSettings;
    engine::Handle<VMShopPop> vMShopPop;
    engine::Handle<VMGiftPop> vMGiftPop;
    engine::Handle<VMRankPop> vMRankPop;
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
    void OnButton_AddChip();
    void OnButton_SearchPlayerInfo() {}

    void OnPopButton_BuyLifeByChip();
    void OnPopButton_BuyLifeByAD();
    void OnPopButton_BuyChipGet();
    void OnEvent_LifeCDFinish();

    // The pop on top, or nullptr: Return presses its primary button, Escape its close control.
    MenuPop* OpenPop() const;
    // Whether a demo shot is waiting for its strike.
    bool DemoShotPending() const { return static_cast<bool>(hitCancelHandler); }

  private:
    template <class VM>
    VM* FindPop(const char* name) const;
    void OpenPop(MenuPop* pop);
    void ClosePop(MenuPop* pop);
    void OpenBuyLifePop();
    void CloseBuyLifePop();
    void CloseBuyChipPop();
    void CloseSettingsPop();
    void CloseShopPop();
    void CloseGiftPop();
    void CloseRankPop();
    void RebindMain();
    void RemovePopTokens(MenuPop& pop);

    void WireMainButtons(bool add);
    void Auto_Hit(std::function<void()> onFinish);
    void Auto_ResetPool();
    void OnEvent_CoreStateEnter(core::PoolCoreStateId id);
    void OnEvent_Power(const int& force, const GameCtrUpdateType& type);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void OnEvent_ApplicationPause(bool pause);
    void OnKey(const engine::KeyEvent& key);
    void OnLanguageChosen(const std::string& code);
    // A save this run cannot read stays untouched and nothing is saved: say so on the menu.
    void ShowUnreadableSaveNotice();

    const platform::UtcClock& clock_;
    progression::ProductInfo lifeProduct_;
    progression::ProductInfo chipProduct_;
    MenuPop* openPop_ = nullptr;
    // Handlers added to the open pop by token (those that are not GameMain methods).
    std::vector<std::pair<std::string, engine::EventToken>> popButtonTokens_;
    std::vector<std::pair<std::string, engine::EventToken>> popToggleTokens_;
    engine::InputListenerId keyListener_ = 0;
    engine::ExtentionFun::Action showCancelHandler_;
    bool initialized_ = false;
};

}  // namespace banked::game
