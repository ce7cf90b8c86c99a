// The main screen's life cycle, its own buttons and keys, and which pop is on top.
#include "app/menu/GameMain.h"

#include <SDL_keycode.h>

#include "app/manager/GameManager.h"
#include "app/menu/ChipRewardShow.h"
#include "app/menu/DemoTable.h"
#include "app/menu/VMMain.h"
#include "app/menu/VMMainPVEPlay.h"
#include "app/menu/VMPlayerInfoL.h"
#include "app/menu/VMRankPop.h"
#include "app/menu/VMSettings.h"
#include "app/menu/VMShopPop.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/SaveDataManager.h"
#include "engine/messages/MsgCenter.h"
#include "levels/play/effects/VMFloatingTipsFlyIcon.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"
#include "table/messages/DataEventType.h"
#include "engine/scene/Scene.h"
#include "levels/accept/LevelAcceptance.h"
#include "levels/play/effects/VMFloatingTipsFlyIcon.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"
#include "platform/localization/LocalizationManager.h"
#include "table/GamePool.h"
#include "ui/pops/PopKeys.h"

namespace banked::game {

using frame::GameManager;
using frame::GameStateId;

namespace {
// Runs the main screen from setup to teardown. Initialize loads the waiting level, finds the table
// and the views under the GameRoot object, binds them to player and level data and starts the
// demo. Enter shows the screen after a delay, the two update methods step the table, and Clear
// undoes the wiring. The pop methods share openPop_ and popSession_: OpenPop fills both, ClosePop
// ends both, and FindPop refuses another pop in between.
constexpr const char* kTag = "GameMain";

// A missing or unreadable product is logged and replaced by a default ProductInfo, so the callers
// always get an object and setup goes on.
progression::ProductInfo ReadProduct(const char* path) {
    auto product = data::ConfigReader::ReadyJson<progression::ProductInfo>(path);
    if (!product) LogError(kTag, std::string("no product at '") + path + "'");
    return product ? *product : progression::ProductInfo{};
}
}  // namespace

// The clock is kept by reference, so it must outlive this object.
GameMain::GameMain(const platform::UtcClock& clock) : clock_(clock) {}

GameMain::~GameMain() { Clear(); }

// Can be called again: a second call clears the first setup before building a new one. The order
// matters, as the level id comes from pVEMgr, the views need the screen root, and the demo starts
// only when the rest is in place.
void GameMain::Initialize() {
    if (initialized_) Clear();
    initialized_ = true;
    pVEMgr = std::make_unique<levels::PVEMgr>();
    pVEMgr->Initialize();
    poolInfo = levels::LoadPlayableLevel(pVEMgr->info.levelId);
    // The demo shares this poolInfo with the play view below; SetUp further down gets only the
    // level id and reads its own copy to play on.
    demoTable = std::make_unique<DemoTable>(poolInfo);

    engine::Scene* scene = engine::Scene::Current();
    // Without a scene or a tagged root the handles stay empty, and the test on sc below ends the
    // setup.
    gameRoot = engine::Handle<engine::GameObject>(scene ? scene->FindWithTag("GameRoot") : nullptr);
    sourceCollection = engine::Handle<engine::SourceCollection>(
        gameRoot ? gameRoot->GetComponent<engine::SourceCollection>() : nullptr);
    engine::SourceCollection* sc = sourceCollection.Get();
    if (!sc) {
        LogError(kTag, "no screen root tagged GameRoot: the main menu stays empty");
        // On a first setup this return leaves playerMgr null, a case that the null tests in
        // OnButton_Play and OnEvent_LifeCDFinish cover.
        return;
    }

    playerMgr = std::make_unique<progression::PlayerMgr>(clock_);
    playerMgr->InitPlayerInfo();
    settingsMgr = std::make_unique<progression::SettingsMgr>();
    settingsMgr->Initialize();
    lifeProduct_ = ReadProduct(progression::kLifeProductPath);
    chipProduct_ = ReadProduct(progression::kChipProductPath);

    gamePool = engine::Handle<table::GamePool>(sc->GetComponent<table::GamePool>("GamePool"));
    demoTable->SetUp(gamePool.Get(), pVEMgr->info.levelId);

    vMMain = engine::Handle<VMMain>(sc->GetComponent<VMMain>("Panel_MainUI"));
    VMMain* main = vMMain.Get();
    if (!main) {
        LogError(kTag, "no Panel_MainUI in the screen root");
        return;
    }
    main->SetClock(clock_);
    main->Initialize();
    main->onLifeCDFinish = [this] { OnEvent_LifeCDFinish(); };
    // The view gets the address of the info that playerMgr holds, not a copy made here. On a
    // second Initialize, Clear has already cleared the view before playerMgr is replaced.
    main->SetPlayerInfo(&playerMgr->playerInfo());
    WireMainButtons(true);

    vMPlayerInfoL = engine::Handle<VMPlayerInfoL>(main->GetComponent<VMPlayerInfoL>("GO_UserInfo_L"));
    if (auto* info = vMPlayerInfoL.Get()) {
        info->Initialize();
        info->SetPlayerInfo(&playerMgr->playerInfo());
        info->AddBtnEvent("Button_Avatar", this, &GameMain::OnButton_SearchPlayerInfo);
    }
    vMMainPVEPlay = engine::Handle<VMMainPVEPlay>(main->GetComponent<VMMainPVEPlay>("GO_Play"));
    if (auto* play = vMMainPVEPlay.Get()) {
        play->Initialize();
        play->UpdateLevelNumber(pVEMgr->info.currentLevelNumber);
        play->SetPoolInfo(poolInfo);
    }
    flyIcon = engine::Handle<levels::VMFloatingTipsFlyIcon>(
        sc->GetComponent<levels::VMFloatingTipsFlyIcon>("Panel_FlyIcon"));
    tipsLabel = engine::Handle<levels::VMFloatingTipsLabel>(
        sc->GetComponent<levels::VMFloatingTipsLabel>("Panel_FloatingTMP"));
    if (auto* icons = flyIcon.Get()) icons->Initialize();
    if (auto* label = tipsLabel.Get()) label->Initialize();
    chipRewardShow = std::make_unique<ChipRewardShow>(*main, flyIcon.Get(), tipsLabel.Get());

    // GameManager is a singleton reached from outside this object, so Clear must remove this
    // handler or a later pause would call into a destroyed GameMain.
    GameManager::Instance().onApplicationPause.Add(this, &GameMain::OnEvent_ApplicationPause);
    if (scene)
        keyListener_ =
            scene->GetInput().AddKeyListener(*main, [this](const engine::KeyEvent& key) { OnKey(key); });
    // Last on purpose: reached only when both the screen root and Panel_MainUI were found.
    demoTable->Start();
}

// Shows the views after stateActionDuration, which whoever changed the state has set beforehand.
// The timer runs on the table; without a table there is nothing to host it and the screen shows at
// once.
void GameMain::Enter() {
    table::GamePool* host = gamePool.Get();
    auto show = [this] {
        // The timer has fired, so its cancel action is dropped first; otherwise Clear would call
        // it for a timer that is already over.
        showCancelHandler_ = nullptr;
        if (playerMgr && pVEMgr) {
            const auto& player = playerMgr->playerInfo();
            LogInfo(kTag, "main menu: level " + std::to_string(pVEMgr->info.currentLevelNumber) + ", lives " +
                              std::to_string(player.life) + ", chips " + std::to_string(player.chip));
        }
        if (auto* main = vMMain.Get()) main->Show();
        if (auto* play = vMMainPVEPlay.Get()) play->Show();
        shown_ = true;
        ShowSaveNotices();
    };
    if (!host) {
        show();
        return;
    }
    showCancelHandler_ =
        engine::ExtentionFun::SetTimeout(host, show, GameManager::Instance().stateActionDuration);
}

// Called on every frame while the menu shows, so the flags that stop a repeat are kept in
// GameManager, where they also outlast this screen. If both troubles are present, one call shows
// both notices.
void GameMain::ShowSaveNotices() {
    GameManager& manager = GameManager::Instance();
    // Leaves before the flags are touched: without a label to show it, a notice must not count as
    // shown.
    if (!tipsLabel.Get()) return;
    const data::SaveDataManager& saves = data::SaveDataManager::Instance();
    const char* const names[] = {data::SaveDataManager::PLAYERDATA, data::SaveDataManager::PVEDATA,
                                 data::SaveDataManager::SETTINGINFO};
    bool unreadable = false, failing = false;
    for (const char* name : names) {
        // One bad save among the three is enough, and a later good one does not reset the result.
        unreadable = unreadable || saves.IsUnreadable(name);
        failing = failing || saves.LastSaveFailed(name);
    }
    // The log has the details; the player needs to know that this run's progress is not kept
    // (and, for an unreadable save, that the old save was left alone).
    if (unreadable && !manager.unreadableSaveShown) {
        manager.unreadableSaveShown = true;
        ShowNotice("Menu/SaveUnreadable", "Your save could not be read: it is kept, this run saves nothing");
    }
    if (failing && !manager.saveFailureShown) {
        manager.saveFailureShown = true;
        ShowNotice("Menu/SaveFailed", "Your progress cannot be saved right now");
    }
}

void GameMain::ShowNotice(const char* term, const char* fallback) {
    levels::VMFloatingTipsLabel* label = tipsLabel.Get();
    if (!label) return;
    levels::FloatingTipsLabelInfo notice;
    // The English fallback is used when the term has no translation.
    notice.content = localization::LocalizationManager::Instance().GetTranslation(term).value_or(fallback);
    notice.size = 26;
    notice.color = engine::Color{255, 214, 110, 255};
    label->CreateLabel(notice);
    // Two lines on a phone: the plain label is one line unless told otherwise.
    if (!label->labels.empty())
        if (engine::Text* text = label->labels.back().Get()) text->wrap = true;
}

void GameMain::Leave() {
    shown_ = false;
    if (auto* main = vMMain.Get()) main->Hide();
}

// Does nothing unless Initialize ran since the last Clear, so the destructor may follow an
// explicit call. The pop goes first, while the views it belongs to are still set up, and the demo
// is stopped after them.
void GameMain::Clear() {
    if (!initialized_) return;
    initialized_ = false;
    shown_ = false;
    if (openPop_) ClosePop(*openPop_);
    // The member is emptied before the action runs, so the pending show is cancelled once and
    // cannot be cancelled again.
    if (showCancelHandler_) std::exchange(showCancelHandler_, nullptr)();
    WireMainButtons(false);
    if (auto* info = vMPlayerInfoL.Get()) {
        info->RemoveBtnEvent("Button_Avatar", this, &GameMain::OnButton_SearchPlayerInfo);
        info->Clear();
    }
    if (auto* play = vMMainPVEPlay.Get()) play->Clear();
    if (auto* icons = flyIcon.Get()) icons->Clear();
    if (auto* label = tipsLabel.Get()) label->Clear();
    // It was built on the main view, so it goes before that view is cleared.
    chipRewardShow.reset();
    if (auto* main = vMMain.Get()) main->Clear();
    demoTable.reset();  // stops the demo: the table is cleared and a waiting shot cancelled
    GameManager::Instance().onApplicationPause.Remove(this, &GameMain::OnEvent_ApplicationPause);
    if (engine::Scene* scene = engine::Scene::Current(); scene && keyListener_)
        scene->GetInput().RemoveListener(keyListener_);
    // Zero stands for no listener, as the test above relies on.
    keyListener_ = 0;
}

void GameMain::UpdateSelf(float deltaTime) {
    if (auto* pool = gamePool.Get()) pool->UpdateSelf(deltaTime);
    // A save made on the menu (a purchase, a setting, a refill) may fail at any moment.
    if (shown_) ShowSaveNotices();
}

void GameMain::FixedUpdateSelf(float deltaTime) {
    if (auto* pool = gamePool.Get()) pool->FixedUpdateSelf(deltaTime);
}

bool GameMain::DemoShotPending() const { return demoTable && demoTable->ShotPending(); }

// Adding and removing walk the same table, so each button wired in Initialize is unwired in Clear.
// A new main-screen button needs just one entry here.
void GameMain::WireMainButtons(bool add) {
    VMMain* main = vMMain.Get();
    if (!main) return;
    struct Wire {
        const char* key;
        void (GameMain::*handler)();
    };
    static constexpr Wire kWires[] = {
        {"Button_Play", &GameMain::OnButton_Play},     {"Button_PlayInfo", &GameMain::OnButton_PlayInfo},
        {"Button_Shop", &GameMain::OnButton_Shop},     {"Button_Settings", &GameMain::OnButton_Settings},
        {"Button_Gift", &GameMain::OnButton_Gift},     {"Button_Rank", &GameMain::OnButton_Rank},
        {"Image_ChipBg", &GameMain::OnButton_AddChip}, {"Button_TwoPlayers", &GameMain::OnButton_TwoPlayers},
    };
    for (const Wire& wire : kWires) {
        if (add)
            main->AddBtnEvent(wire.key, this, wire.handler);
        else
            main->RemoveBtnEvent(wire.key, this, wire.handler);
    }
}

void GameMain::OnEvent_ApplicationPause(bool pause) {
    if (playerMgr) playerMgr->ReportApplicationPause(pause);
}

// Starts the level with at least one life and offers lives for sale at zero. No life is taken
// here.
void GameMain::OnButton_Play() {
    if (!playerMgr) return;
    if (playerMgr->playerInfo().life > 0) {
        // Set before the state changes, since a screen may read it on entering, as Enter does here
        // for its delay.
        GameManager::Instance().stateActionDuration = 2.0f;
        GameManager::Instance().ChangeState(GameStateId::GameStatePVE);
        return;
    }
    OpenBuyLifePop();
}

// The rewards are granted before the view is bound again, so that it is given the new values.
void GameMain::OnEvent_LifeCDFinish() {
    if (!playerMgr) return;
    playerMgr->GetRewards();
    RebindMain();
}

// Needs playerMgr whenever the main view exists; it is not tested here.
void GameMain::RebindMain() {
    if (auto* main = vMMain.Get()) main->SetPlayerInfo(&playerMgr->playerInfo());
}

// --- the pop on top ------------------------------------------------------------------------

ui::VMBehaviour* GameMain::MainScreen() const { return vMMain.Get(); }

void GameMain::LogMissingPop(const char* name) {
    LogError(kTag, std::string("no pop ") + name + " on the main screen");
}

// The session moves into popSession_ so that the handlers live on after the opening method
// returns.
void GameMain::OpenPop(MenuPop& pop, ui::PopSession session) {
    popSession_ = std::move(session);
    openPop_ = &pop;
    pop.Show();
}

void GameMain::ClosePop(MenuPop& pop) {
    // A late or repeated close is ignored: a pop that is no longer on top cannot end the session
    // of the one that is.
    if (openPop_ != &pop) return;
    popSession_.End();
    // Emptied before Hide and Clear, so a nested ClosePop returns at once and a handler may open
    // the next pop straight after this call.
    openPop_ = nullptr;
    pop.Hide();
    pop.Clear();
}

MenuPop* GameMain::OpenPop() const { return openPop_; }

void GameMain::OnKey(const engine::KeyEvent& key) {
    if (!key.down) return;
    // With a pop up, its own keys answer (PopKeys); otherwise Return is Play.
    if (key.repeat || openPop_ || ui::PopKeys::Topmost()) return;
    if (key.key != SDLK_RETURN && key.key != SDLK_KP_ENTER) return;
    // Pressed on the next frame: a pop that Play opens must not take this same Return as its own.
    engine::Handle<VMMain> main = vMMain;
    // The lambda holds a handle rather than a raw pointer, because the view may be gone by the
    // next tick. The press goes through the button's registered handler, so Return follows the
    // same path as a touch.
    engine::ExtentionFun::DoNextTick(gamePool.Get(), [main] {
        if (VMMain* m = main.Get()) PressRegisteredButton(*m, "Button_Play");
    });
}

}  // namespace banked::game
