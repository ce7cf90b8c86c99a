// Lives and chips for sale on the main screen: the buy-life pop (Play without lives), the
// buy-chip pop (the chip counter) and the shop that leads to both.
#include "app/menu/ChipRewardShow.h"
#include "app/menu/GameMain.h"
#include "app/menu/VMMain.h"
#include "app/menu/VMMainBuyChipPop.h"
#include "app/menu/VMMainBuyLifePop.h"
#include "app/menu/VMShopPop.h"
#include "engine/data/ConfigReader.h"
#include "platform/PlinSDK.h"
#include "progression/RewardInfo.h"

namespace banked::game {

namespace {
constexpr const char* kRewardPrefix = "Configs/Rewards/RewardInfo_";

int RewardCount(const std::string& rewardId) {
    auto reward = data::ConfigReader::ReadyJson<progression::RewardInfo>(kRewardPrefix + rewardId);
    return reward ? reward->count : 0;
}
}  // namespace

// --- lives ---------------------------------------------------------------------------------

void GameMain::OpenBuyLifePop() {
    VMMainBuyLifePop* pop = FindPop<VMMainBuyLifePop>("Panel_BuyLifePop");
    if (!pop) return;
    pop->SetClock(clock_);
    pop->Initialize();
    pop->onLifeCDFinish = [this, pop] { ClosePop(*pop); };
    pop->playerInfo = &playerMgr->playerInfo();
    pop->SetProduct(lifeProduct_);
    const int life = playerMgr->playerInfo().life;
    pop->SetLives(life, life + RewardCount(lifeProduct_.rewardId));
    ui::PopSession session(*pop);
    session.OnButton("Button_Close", [this, pop] { ClosePop(*pop); })
        .OnButton("Button_BuyUseChip", [this] { OnPopButton_BuyLifeByChip(); })
        .OnButton("Button_BuyUseAd", [this] { OnPopButton_BuyLifeByAD(); });
    buyLifePop = engine::Handle<VMMainBuyLifePop>(pop);
    OpenPop(*pop, std::move(session));
    pop->StartLifeCD();  // its timer runs on the pop, so once it shows
}

void GameMain::OnPopButton_BuyLifeByChip() {
    if (auto* pop = buyLifePop.Get()) ClosePop(*pop);
    auto& player = playerMgr->playerInfo();
    if (player.chip < lifeProduct_.priceCount) {
        OnButton_AddChip();
        return;
    }
    const int chipsBefore = player.chip;
    // The price and the life in one save: a kill or a full disk never keeps one without the other.
    if (playerMgr->Buy(lifeProduct_) != progression::PlayerMgr::Purchase::Bought) return;
    platform::PlinSDK::Instance().Analytics_ChipConsume(chipsBefore, lifeProduct_.priceCount, kBuyLifeReason);
    RebindMain();
    if (auto* main = vMMain.Get()) {
        main->SetBindingFieldValue("chip", ui::Value(player.chip));
        main->SetBindingFieldValue("life", ui::Value(player.life));
    }
}

void GameMain::OnPopButton_BuyLifeByAD() {
    if (auto* pop = buyLifePop.Get()) ClosePop(*pop);
    // No advert network exists: the life is granted at once.
    playerMgr->GetReward(lifeProduct_.rewardId);
    RebindMain();
    if (auto* main = vMMain.Get())
        main->SetBindingFieldValue("life", ui::Value(playerMgr->playerInfo().life));
}

// --- chips ---------------------------------------------------------------------------------

void GameMain::OnButton_AddChip() {
    VMMainBuyChipPop* pop = FindPop<VMMainBuyChipPop>("Panel_BuyChipPop");
    if (!pop) return;
    pop->Initialize();
    pop->SetChipCount(RewardCount(chipProduct_.rewardId));
    ui::PopSession session(*pop);
    session.OnButton("Button_Close", [this, pop] { ClosePop(*pop); }).OnButton("Button_BuyUseChip", [this] {
        OnPopButton_BuyChipGet();
    });
    buyChipPop = engine::Handle<VMMainBuyChipPop>(pop);
    OpenPop(*pop, std::move(session));
}

void GameMain::OnPopButton_BuyChipGet() {
    if (auto* pop = buyChipPop.Get()) ClosePop(*pop);
    auto reward = playerMgr->GetReward(chipProduct_.rewardId);
    if (!reward) return;
    const int balance = playerMgr->playerInfo().chip;
    const int startChip = balance - reward->count;
    platform::PlinSDK::Instance().Analytics_ChipGet(startChip, reward->count, kBuyChipReason);
    if (chipRewardShow) chipRewardShow->Play(startChip, reward->count);
}

// --- the shop ------------------------------------------------------------------------------

void GameMain::OnButton_Shop() {
    VMShopPop* pop = FindPop<VMShopPop>("Panel_ShopPop");
    if (!pop) return;
    pop->Initialize();
    pop->SetOffers(lifeProduct_.priceCount, RewardCount(chipProduct_.rewardId));
    ui::PopSession session(*pop);
    // A touch beside the shop's panel closes it, as its cross does.
    session.OnButton("Panel_ShopPop", [this, pop] { ClosePop(*pop); })
        .OnButton("Button_Close", [this, pop] { ClosePop(*pop); })
        // Each offer closes the shop, then opens its own pop.
        .OnButton("Button_ShopLife",
                  [this, pop] {
                      ClosePop(*pop);
                      OpenBuyLifePop();
                  })
        .OnButton("Button_ShopChip", [this, pop] {
            ClosePop(*pop);
            OnButton_AddChip();
        });
    vMShopPop = engine::Handle<VMShopPop>(pop);
    OpenPop(*pop, std::move(session));
}

}  // namespace banked::game
