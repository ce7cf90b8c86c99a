#include "app/menu/GameMain.h"

#include <SDL_keycode.h>

#include "app/states/GameManager.h"
#include "app/menu/ChipRewardShow.h"
#include "app/menu/VMGiftPop.h"
#include "app/menu/VMMain.h"
#include "app/menu/VMMainBuyChipPop.h"
#include "app/menu/VMMainBuyLifePop.h"
#include "app/menu/VMMainPVEPlay.h"
#include "app/menu/VMPlayerInfoL.h"
#include "app/menu/VMRankPop.h"
#include "app/menu/VMSettings.h"
#include "app/menu/VMShopPop.h"
#include "levels/play/effects/VMFloatingTipsFlyIcon.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/SaveDataManager.h"
#include "table/controls/DataEventType.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/Scene.h"
#include "platform/PlinSDK.h"
#include "platform/localization/LocalizationManager.h"
#include "progression/RewardInfo.h"
#include "table/controls/GameSpinBtn.h"
#include "ui/pops/PopKeys.h"
#include "table/view/GamePool.h"

namespace banked::game {

using core::PoolCore;
using core::PoolCoreStateId;
using frame::GameManager;
using frame::GameStateId;

namespace {
constexpr const char* kTag = "GameMain";
constexpr const char* kRewardPrefix = "Configs/Rewards/RewardInfo_";

progression::ProductInfo ReadProduct(const char* path) {
    auto product = data::ConfigReader::ReadyJson<progression::ProductInfo>(path);
    if (!product) LogError(kTag, std::string("no product at '") + path + "'");
    return product ? *product : progression::ProductInfo{};
}

int RewardCount(const std::string& rewardId) {
    auto reward = data::ConfigReader::ReadyJson<progression::RewardInfo>(kRewardPrefix + rewardId);
    return reward ? reward->count : 0;
}
}  // namespace

GameMain::GameMain(const platform::UtcClock& clock) : clock_(clock) {}

GameMain::~GameMain() { Clear(); }

void GameMain::Initialize() {
    if (initialized_) Clear();
    initialized_ = true;
    pVEMgr = std::make_unique<levels::PVEMgr>();
    pVEMgr->Initialize();
    poolInfo = levels::PVEPoolInfo::Load(pVEMgr->info.levelId);
    roundCount = 0;

    engine::Scene* scene = engine::Scene::Current();
    gameRoot = engine::Handle<engine::GameObject>(scene ? scene->FindWithTag("GameRoot") : nullptr);
    sourceCollection = engine::Handle<engine::SourceCollection>(
        gameRoot ? gameRoot->GetComponent<engine::SourceCollection>() : nullptr);
    engine::SourceCollection* sc = sourceCollection.Get();
    if (!sc) {
        LogError(kTag, "no screen root tagged GameRoot: the main menu stays empty");
        return;
    }

    playerMgr = std::make_unique<progression::PlayerMgr>(clock_);
    playerMgr->InitPlayerInfo();
    settingsMgr = std::make_unique<progression::SettingsMgr>();
    settingsMgr->Initialize();
    lifeProduct_ = ReadProduct(progression::kLifeProductPath);
    chipProduct_ = ReadProduct(progression::kChipProductPath);

    gamePool = engine::Handle<table::GamePool>(sc->GetComponent<table::GamePool>("GamePool"));
    if (auto* pool = gamePool.Get(); pool && poolInfo) {
        // The table plays on a copy; the layout itself stays the demo's opening picture.
        auto copy = levels::PVEPoolInfo::Load(pVEMgr->info.levelId);
        if (!copy || !pool->Initialize(std::shared_ptr<core::PoolInfo>(copy)))
            LogError(kTag, "the demo table could not be set up");
        pool->Waiting();
        // The demo is watched, not played: the table's own controls stay hidden.
        if (pool->spinBtn) pool->spinBtn->GetGameObject().SetActive(false);
    }

    vMMain = engine::Handle<VMMain>(sc->GetComponent<VMMain>("Panel_MainUI"));
    VMMain* main = vMMain.Get();
    if (!main) {
        LogError(kTag, "no Panel_MainUI in the screen root");
        return;
    }
    main->SetClock(clock_);
    main->Initialize();
    main->onLifeCDFinish = [this] { OnEvent_LifeCDFinish(); };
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

    engine::MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &GameMain::OnEvent_Power, false);
    engine::MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &GameMain::OnEvent_HitBall, false);
    GameManager::Instance().onApplicationPause.Add(this, &GameMain::OnEvent_ApplicationPause);
    if (scene)
        keyListener_ =
            scene->GetInput().AddKeyListener(*main, [this](const engine::KeyEvent& key) { OnKey(key); });

    auto& poolCore = PoolCore::current();
    if (!poolCore.IsInitialized() || !poolInfo) return;
    poolCore.coreSM->onEnterState.Add(this, &GameMain::OnEvent_CoreStateEnter);
    poolCore.ResetHitInfo();
    // Once every ball has glided to its place the core waits, and waiting starts the demo.
    poolCore.SetBalls(
        poolInfo->ballInfos,
        [] {
            if (PoolCore::current().IsInitialized())
                PoolCore::current().coreSM->ChangeState(PoolCoreStateId::Wait);
        },
        core::PoolUpdateType::Lerp);
}

void GameMain::Enter() {
    table::GamePool* host = gamePool.Get();
    auto show = [this] {
        showCancelHandler_ = nullptr;
        if (playerMgr && pVEMgr) {
            const auto& player = playerMgr->playerInfo();
            LogInfo(kTag, "main menu: level " + std::to_string(pVEMgr->info.currentLevelNumber) + ", lives " +
                              std::to_string(player.life) + ", chips " + std::to_string(player.chip));
        }
        if (auto* main = vMMain.Get()) main->Show();
        if (auto* play = vMMainPVEPlay.Get()) play->Show();
        ShowUnreadableSaveNotice();
    };
    if (!host) {
        show();
        return;
    }
    showCancelHandler_ =
        engine::ExtentionFun::SetTimeout(host, show, GameManager::Instance().stateActionDuration);
}

void GameMain::ShowUnreadableSaveNotice() {
    GameManager& manager = GameManager::Instance();
    levels::VMFloatingTipsLabel* label = tipsLabel.Get();
    const data::SaveDataManager& saves = data::SaveDataManager::Instance();
    const bool unreadable = saves.IsUnreadable(data::SaveDataManager::PLAYERDATA) ||
                            saves.IsUnreadable(data::SaveDataManager::PVEDATA) ||
                            saves.IsUnreadable(data::SaveDataManager::SETTINGINFO);
    if (manager.unreadableSaveShown || !label || !unreadable) return;
    manager.unreadableSaveShown = true;
    // The log has the details; the player needs to know that this run's progress is not kept
    // and that the old save was left alone.
    levels::FloatingTipsLabelInfo notice;
    notice.content = localization::LocalizationManager::Instance()
                         .GetTranslation("Menu/SaveUnreadable")
                         .value_or("Your save could not be read: it is kept, this run saves nothing");
    notice.size = 26;
    notice.color = engine::Color{255, 214, 110, 255};
    label->CreateLabel(notice);
    // Two lines on a phone: the plain label is one line unless told otherwise.
    if (!label->labels.empty())
        if (engine::Text* text = label->labels.back().Get()) text->wrap = true;
}

void GameMain::Leave() {
    if (auto* main = vMMain.Get()) main->Hide();
}

void GameMain::Clear() {
    if (!initialized_) return;
    initialized_ = false;
    if (openPop_) ClosePop(openPop_);
    if (showCancelHandler_) std::exchange(showCancelHandler_, nullptr)();
    WireMainButtons(false);
    if (auto* info = vMPlayerInfoL.Get()) {
        info->RemoveBtnEvent("Button_Avatar", this, &GameMain::OnButton_SearchPlayerInfo);
        info->Clear();
    }
    if (auto* play = vMMainPVEPlay.Get()) play->Clear();
    if (auto* icons = flyIcon.Get()) icons->Clear();
    if (auto* label = tipsLabel.Get()) label->Clear();
    chipRewardShow.reset();
    if (auto* main = vMMain.Get()) main->Clear();
    if (auto* pool = gamePool.Get()) {
        pool->Clear();
        if (pool->spinBtn) pool->spinBtn->GetGameObject().SetActive(true);
    }
    engine::MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &GameMain::OnEvent_Power);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this, &GameMain::OnEvent_HitBall);
    GameManager::Instance().onApplicationPause.Remove(this, &GameMain::OnEvent_ApplicationPause);
    if (engine::Scene* scene = engine::Scene::Current(); scene && keyListener_)
        scene->GetInput().RemoveListener(keyListener_);
    keyListener_ = 0;
    if (PoolCore::HasCurrent()) {
        auto& poolCore = PoolCore::current();
        if (poolCore.coreSM) {
            poolCore.coreSM->onEnterState.Remove(this, &GameMain::OnEvent_CoreStateEnter);
            poolCore.ResetAllBall();
        }
    }
    if (hitCancelHandler) std::exchange(hitCancelHandler, nullptr)();
}

void GameMain::UpdateSelf(float deltaTime) {
    if (auto* pool = gamePool.Get()) pool->UpdateSelf(deltaTime);
}

void GameMain::FixedUpdateSelf(float deltaTime) {
    if (auto* pool = gamePool.Get()) pool->FixedUpdateSelf(deltaTime);
}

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
        {"Image_ChipBg", &GameMain::OnButton_AddChip},
    };
    for (const Wire& wire : kWires) {
        if (add)
            main->AddBtnEvent(wire.key, this, wire.handler);
        else
            main->RemoveBtnEvent(wire.key, this, wire.handler);
    }
}

// --- the demo table ------------------------------------------------------------------------

void GameMain::OnEvent_CoreStateEnter(PoolCoreStateId id) {
    if (id == PoolCoreStateId::Wait) Auto_Hit([this] { Auto_ResetPool(); });
}

void GameMain::Auto_Hit(std::function<void()> onFinish) {
    if (!poolInfo) return;
    if (roundCount < static_cast<int>(poolInfo->roundInfos.size())) {
        const levels::PVERoundInfo& round = poolInfo->roundInfos[static_cast<size_t>(roundCount)];
        ++roundCount;
        auto& poolCore = PoolCore::current();
        poolCore.ResetHitInfo();
        poolCore.SetAim(round.hitInfo.aimx, round.hitInfo.aimy);
        poolCore.SetSpin(round.hitInfo.spinx, round.hitInfo.spiny);
        poolCore.SetForce(round.hitInfo.force);
        // The aim's snap onto a ball's centre line may have moved a recorded aim that lies
        // close to one; the demo plays the recorded shot itself, or it drifts from the recording.
        poolCore.hitInfo = round.hitInfo;
        if (hitCancelHandler) hitCancelHandler();
        hitCancelHandler = engine::ExtentionFun::SetTimeout(
            gamePool.Get(),
            [this] {
                hitCancelHandler = nullptr;
                PoolCore::current().HitBall();
            },
            kDemoShotDelay);
        return;
    }
    if (onFinish) onFinish();
}

void GameMain::Auto_ResetPool() {
    roundCount = 0;
    auto& poolCore = PoolCore::current();
    // Resetting enters Wait, which must not start a shot now: the balls glide back first.
    poolCore.coreSM->onEnterState.Remove(this, &GameMain::OnEvent_CoreStateEnter);
    poolCore.ResetAllBall();
    poolCore.coreSM->onEnterState.Add(this, &GameMain::OnEvent_CoreStateEnter);
    poolCore.SetBalls(
        poolInfo->ballInfos, [this] { Auto_Hit(nullptr); }, core::PoolUpdateType::Lerp);
}

void GameMain::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    PoolCore::current().SetForce(force);
}

void GameMain::OnEvent_HitBall(const core::HitInfo&) {
    PoolCore::current().PreviewHitBall();
    PoolCore::current().HitBall();
}

void GameMain::OnEvent_ApplicationPause(bool pause) {
    if (!playerMgr) return;
    auto& sdk = platform::PlinSDK::Instance();
    const auto& player = playerMgr->playerInfo();
    if (pause) {
        sdk.Analytics_Loginout(player.life, player.chip);
        sdk.Analytics_LoginoutUser(player.chip);
    } else {
        sdk.Analytics_Login();
    }
}

// --- play and lives ------------------------------------------------------------------------

void GameMain::OnButton_Play() {
    if (!playerMgr) return;
    if (playerMgr->playerInfo().life > 0) {
        GameManager::Instance().stateActionDuration = 2.0f;
        GameManager::Instance().ChangeState(GameStateId::GameStatePVE);
        return;
    }
    OpenBuyLifePop();
}

void GameMain::OpenBuyLifePop() {
    VMMainBuyLifePop* pop = FindPop<VMMainBuyLifePop>("Panel_BuyLifePop");
    if (!pop) return;
    pop->SetClock(clock_);
    pop->Initialize();
    pop->onLifeCDFinish = [this] { CloseBuyLifePop(); };
    pop->playerInfo = &playerMgr->playerInfo();
    pop->SetProduct(lifeProduct_);
    pop->AddBtnEvent("Button_Close", this, &GameMain::CloseBuyLifePop);
    pop->AddBtnEvent("Button_BuyUseChip", this, &GameMain::OnPopButton_BuyLifeByChip);
    pop->AddBtnEvent("Button_BuyUseAd", this, &GameMain::OnPopButton_BuyLifeByAD);
    buyLifePop = engine::Handle<VMMainBuyLifePop>(pop);
    OpenPop(pop);
    pop->StartLifeCD();  // its timer runs on the pop, so once it shows
}

void GameMain::CloseBuyLifePop() {
    VMMainBuyLifePop* pop = buyLifePop.Get();
    if (!pop) return;
    pop->RemoveBtnEvent("Button_Close", this, &GameMain::CloseBuyLifePop);
    pop->RemoveBtnEvent("Button_BuyUseChip", this, &GameMain::OnPopButton_BuyLifeByChip);
    pop->RemoveBtnEvent("Button_BuyUseAd", this, &GameMain::OnPopButton_BuyLifeByAD);
    buyLifePop = {};
    ClosePop(pop);
}

void GameMain::OnPopButton_BuyLifeByChip() {
    CloseBuyLifePop();
    auto& player = playerMgr->playerInfo();
    if (player.chip < lifeProduct_.priceCount) {
        OnButton_AddChip();
        return;
    }
    platform::PlinSDK::Instance().Analytics_ChipConsume(player.chip, lifeProduct_.priceCount, kBuyLifeReason);
    playerMgr->CostChip(lifeProduct_.priceCount);
    playerMgr->GetReward(lifeProduct_.rewardId);
    RebindMain();
    if (auto* main = vMMain.Get()) {
        main->SetBindingFieldValue("chip", ui::Value(player.chip));
        main->SetBindingFieldValue("life", ui::Value(player.life));
    }
}

void GameMain::OnPopButton_BuyLifeByAD() {
    CloseBuyLifePop();
    // No advert network exists: the life is granted at once.
    playerMgr->GetReward(lifeProduct_.rewardId);
    RebindMain();
    if (auto* main = vMMain.Get())
        main->SetBindingFieldValue("life", ui::Value(playerMgr->playerInfo().life));
}

void GameMain::OnEvent_LifeCDFinish() {
    if (!playerMgr) return;
    playerMgr->GetRewards();
    RebindMain();
}

void GameMain::RebindMain() {
    if (auto* main = vMMain.Get()) main->SetPlayerInfo(&playerMgr->playerInfo());
}

// --- chips ---------------------------------------------------------------------------------

void GameMain::OnButton_AddChip() {
    VMMainBuyChipPop* pop = FindPop<VMMainBuyChipPop>("Panel_BuyChipPop");
    if (!pop) return;
    pop->Initialize();
    pop->SetChipCount(RewardCount(chipProduct_.rewardId));
    pop->AddBtnEvent("Button_Close", this, &GameMain::CloseBuyChipPop);
    pop->AddBtnEvent("Button_BuyUseChip", this, &GameMain::OnPopButton_BuyChipGet);
    buyChipPop = engine::Handle<VMMainBuyChipPop>(pop);
    OpenPop(pop);
}

void GameMain::CloseBuyChipPop() {
    VMMainBuyChipPop* pop = buyChipPop.Get();
    if (!pop) return;
    pop->RemoveBtnEvent("Button_Close", this, &GameMain::CloseBuyChipPop);
    pop->RemoveBtnEvent("Button_BuyUseChip", this, &GameMain::OnPopButton_BuyChipGet);
    buyChipPop = {};
    ClosePop(pop);
}

void GameMain::OnPopButton_BuyChipGet() {
    CloseBuyChipPop();
    auto reward = playerMgr->GetReward(chipProduct_.rewardId);
    if (!reward) return;
    const int balance = playerMgr->playerInfo().chip;
    const int startChip = balance - reward->count;
    platform::PlinSDK::Instance().Analytics_ChipGet(startChip, reward->count, kBuyChipReason);
    if (chipRewardShow) chipRewardShow->Play(startChip, reward->count);
}

// --- settings, shop, gift, rank ----------------------------------------------------------

void GameMain::OnButton_Settings() {
    VMSettings* pop = FindPop<VMSettings>("Panel_SettingsPop");
    if (!pop || !settingsMgr) return;
    pop->Initialize();
    pop->SetSettingInfo(settingsMgr->settingInfo(),
                        localization::LocalizationManager::Instance().CurrentLanguage());
    pop->AddBtnEvent("Button_Close", this, &GameMain::CloseSettingsPop);
    progression::SettingsMgr* settings = settingsMgr.get();
    const std::pair<const char*, void (progression::SettingsMgr::*)(bool)> toggles[] = {
        {"Toggle_Item_Music", &progression::SettingsMgr::SetMusicOn},
        {"Toggle_Item_Sound", &progression::SettingsMgr::SetSoundOn},
        {"Toggle_Item_PowerBarLeft", &progression::SettingsMgr::SetPowerBarLeft},
        {"Toggle_Item_Vibration", &progression::SettingsMgr::SetVibrate},
    };
    for (const auto& [key, setter] : toggles)
        popToggleTokens_.emplace_back(
            key, pop->AddToggleEvent(key, [settings, setter](bool on) { (settings->*setter)(on); }));
    for (const auto& language : localization::LocalizationManager::Instance().Languages()) {
        const std::string code = language.code;
        popButtonTokens_.emplace_back(
            LanguageButtonKey(code),
            pop->AddBtnEvent(LanguageButtonKey(code), [this, code] { OnLanguageChosen(code); }));
    }
    vMSettings = engine::Handle<VMSettings>(pop);
    OpenPop(pop);
}

void GameMain::OnLanguageChosen(const std::string& code) {
    if (!settingsMgr) return;
    settingsMgr->SetLanguage(code);
    if (auto* pop = vMSettings.Get())
        pop->ShowLanguage(localization::LocalizationManager::Instance().CurrentLanguage());
}

void GameMain::CloseSettingsPop() {
    VMSettings* pop = vMSettings.Get();
    if (!pop) return;
    pop->RemoveBtnEvent("Button_Close", this, &GameMain::CloseSettingsPop);
    RemovePopTokens(*pop);
    vMSettings = {};
    ClosePop(pop);
}

void GameMain::OnButton_Shop() {
    VMShopPop* pop = FindPop<VMShopPop>("Panel_ShopPop");
    if (!pop) return;
    pop->Initialize();
    pop->SetOffers(lifeProduct_.priceCount, RewardCount(chipProduct_.rewardId));
    pop->AddBtnEvent("Panel_ShopPop", this, &GameMain::CloseShopPop);
    pop->AddBtnEvent("Button_Close", this, &GameMain::CloseShopPop);
    // Each offer closes the shop, then opens its own pop.
    popButtonTokens_.emplace_back("Button_ShopLife", pop->AddBtnEvent("Button_ShopLife", [this] {
        CloseShopPop();
        OpenBuyLifePop();
    }));
    popButtonTokens_.emplace_back("Button_ShopChip", pop->AddBtnEvent("Button_ShopChip", [this] {
        CloseShopPop();
        OnButton_AddChip();
    }));
    vMShopPop = engine::Handle<VMShopPop>(pop);
    OpenPop(pop);
}

void GameMain::CloseShopPop() {
    VMShopPop* pop = vMShopPop.Get();
    if (!pop) return;
    pop->RemoveBtnEvent("Panel_ShopPop", this, &GameMain::CloseShopPop);
    pop->RemoveBtnEvent("Button_Close", this, &GameMain::CloseShopPop);
    RemovePopTokens(*pop);
    vMShopPop = {};
    ClosePop(pop);
}

void GameMain::OnButton_Gift() {
    VMGiftPop* pop = FindPop<VMGiftPop>("Panel_GiftPop");
    if (!pop || !playerMgr) return;
    pop->SetClock(clock_);
    pop->Initialize();
    pop->SetPlayerInfo(playerMgr->playerInfo());
    pop->AddBtnEvent("Button_Close", this, &GameMain::CloseGiftPop);
    vMGiftPop = engine::Handle<VMGiftPop>(pop);
    OpenPop(pop);
}

void GameMain::CloseGiftPop() {
    VMGiftPop* pop = vMGiftPop.Get();
    if (!pop) return;
    pop->RemoveBtnEvent("Button_Close", this, &GameMain::CloseGiftPop);
    vMGiftPop = {};
    ClosePop(pop);
}

void GameMain::OnButton_Rank() {
    VMRankPop* pop = FindPop<VMRankPop>("Panel_RankPop");
    if (!pop || !playerMgr || !pVEMgr) return;
    pop->Initialize();
    pop->SetRecord(playerMgr->playerInfo(), pVEMgr->info.currentLevelNumber,
                   localization::LocalizationManager::Instance().CurrentLanguage());
    pop->AddBtnEvent("Button_Close", this, &GameMain::CloseRankPop);
    vMRankPop = engine::Handle<VMRankPop>(pop);
    OpenPop(pop);
}

void GameMain::CloseRankPop() {
    VMRankPop* pop = vMRankPop.Get();
    if (!pop) return;
    pop->RemoveBtnEvent("Button_Close", this, &GameMain::CloseRankPop);
    vMRankPop = {};
    ClosePop(pop);
}

// --- pops and keys -------------------------------------------------------------------------

template <class VM>
VM* GameMain::FindPop(const char* name) const {
    VMMain* main = vMMain.Get();
    if (!main) return nullptr;
    if (openPop_) return nullptr;  // one pop at a time
    VM* pop = main->GetComponent<VM>(name);
    if (!pop) LogError(kTag, std::string("no pop ") + name + " on the main screen");
    return pop;
}

void GameMain::OpenPop(MenuPop* pop) {
    openPop_ = pop;
    pop->Show();
}

void GameMain::ClosePop(MenuPop* pop) {
    if (openPop_ == pop) openPop_ = nullptr;
    pop->Hide();
    pop->Clear();
}

MenuPop* GameMain::OpenPop() const { return openPop_; }

void GameMain::RemovePopTokens(MenuPop& pop) {
    for (const auto& [key, token] : popButtonTokens_) pop.RemoveBtnEvent(key, token);
    for (const auto& [key, token] : popToggleTokens_) pop.RemoveToggleEvent(key, token);
    popButtonTokens_.clear();
    popToggleTokens_.clear();
}

void GameMain::OnKey(const engine::KeyEvent& key) {
    if (!key.down) return;
    // With a pop up, its own keys answer (PopKeys); otherwise Return is Play.
    if (key.repeat || openPop_ || ui::PopKeys::Topmost()) return;
    if (key.key != SDLK_RETURN && key.key != SDLK_KP_ENTER) return;
    // Pressed on the next frame: a pop that Play opens must not take this same Return as its own.
    engine::Handle<VMMain> main = vMMain;
    engine::ExtentionFun::DoNextTick(gamePool.Get(), [main] {
        if (VMMain* m = main.Get()) PressRegisteredButton(*m, "Button_Play");
    });
}

}  // namespace banked::game
