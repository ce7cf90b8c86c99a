/*
 * Offers the hint and the shot replay while a level is played. A press on the hint button checks
 * the table and the chips, notes the round in asked_ and starts a search in job_; Update polls for
 * the result, checks round and chips again, and only then takes the price and sets spin and aim.
 * Too few chips open the buy pop instead. A strike or a round reset takes the shown hint away, and
 * a reset also cancels the search. Initialize must come first: the hint handler, Update and Clear
 * do nothing while initialized_ is false.
 */
#include "levels/play/mode/PVEPlayerTools_G.h"

#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "levels/play/hud/LevelPops.h"
#include "levels/play/hud/PlayerToolsHud.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/hud/VMPVEGBuyChipPop.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/solve/HintSearch.h"
#include "progression/RewardInfo.h"
#include "table/GamePool.h"
#include "table/controls/GamePowerBar.h"
#include "table/replay/ReplayControls.h"
#include "table/replay/ReplayPlayer.h"

namespace banked::levels {
namespace {

constexpr const char* kTag = "PlayerTools";
using core::PoolCore;

std::optional<progression::ProductInfo> ReadProduct(const char* path) {
    auto product = data::ConfigReader::ReadyJson<progression::ProductInfo>(path);
    if (!product) LogError(kTag, std::string("the product '") + path + "' cannot be read");
    return product;
}

}  // namespace

table::ReplayPlayer* PVEPlayerTools_G::Replay() const {
    return mode_.gamePool ? table::ReplayOf(*mode_.gamePool) : nullptr;
}

void PVEPlayerTools_G::Initialize() {
    if (table::ReplayControls* controls = mode_.gamePool ? table::ReplayControlsOf(*mode_.gamePool) : nullptr)
        controls->offered = true;
    if (table::ReplayPlayer* replay = Replay()) replay->Forget();

    const auto hint = ReadProduct(kHintProductPath);
    const auto chips = ReadProduct(progression::kChipProductPath);
    chipProduct = chips.value_or(progression::ProductInfo{});
    // No price known, no hint: a hint is never given for nothing by a broken record.
    const bool priced =
        hint && hint->priceType() == progression::ProductPriceType::Chip && hint->priceCount > 0;
    if (hint && !priced) LogError(kTag, "the hint's product has no price in chips; the hint is not offered");
    hintProduct = hint.value_or(progression::ProductInfo{});
    // Without a valid price the button is hidden here and gets no handler below, so a hint cannot
    // be asked for at a price of 0.
    if (engine::GameObject* button = mode_.vMPVEG->GetSceneObject(kHintButton)) button->SetActive(priced);
    ShowHintPrice(*mode_.vMPVEG, hintProduct.priceCount);
    ShowHintThinking(*mode_.vMPVEG, false);
    HideToolNote(*mode_.vMPVEG);
    if (priced) mode_.vMPVEG->AddBtnEvent(kHintButton, this, &PVEPlayerTools_G::OnButton_Hint);
    initialized_ = true;
}

void PVEPlayerTools_G::Clear() {
    if (!initialized_) return;
    initialized_ = false;
    job_.Cancel();
    CloseBuyChipPop();
    shown_.reset();
    if (mode_.gamePool && mode_.gamePool->powerBar) HideForceMark(*mode_.gamePool->powerBar);
    if (table::ReplayPlayer* replay = Replay()) {
        // The callback is dropped before Stop, so that ending the replay cannot run it while the
        // tools are being taken down.
        replay->onFinished = nullptr;
        replay->Stop(false);
        replay->Forget();
    }
    if (table::ReplayControls* controls = mode_.gamePool ? table::ReplayControlsOf(*mode_.gamePool) : nullptr)
        controls->offered = false;
    // A pop hidden for a replay is made active again here, because the callback that would have
    // done it was dropped above.
    if (engine::GameObject* pop = steppedAside_.Get()) pop->SetActive(true);
    steppedAside_ = {};
    if (mode_.vMPVEG) {
        mode_.vMPVEG->RemoveBtnEvent(kHintButton, this, &PVEPlayerTools_G::OnButton_Hint);
        if (engine::GameObject* button = mode_.vMPVEG->GetSceneObject(kHintButton)) button->SetActive(false);
        ShowHintThinking(*mode_.vMPVEG, false);
        HideToolNote(*mode_.vMPVEG);
    }
}

bool PVEPlayerTools_G::CanAskNow() const {
    if (!mode_.sm || mode_.sm->GetCurrentStateId() != PVESId_G::Playing) return false;
    const table::GamePool* pool = mode_.gamePool;
    // Ready for a shot: the power bar shows and the balls rest; and no replay holds the table.
    if (!pool || !pool->powerBar || !pool->powerBar->GetGameObject().ActiveInHierarchy()) return false;
    const PoolCore& core = PoolCore::current();
    if (!core.IsInitialized() || core.coreSM->GetCurrentStateId() == core::PoolCoreStateId::Work)
        return false;
    const table::ReplayPlayer* replay = Replay();
    return !(replay && replay->IsPlaying());
}

bool PVEPlayerTools_G::StillAsked() const {
    const RulerInfo_G& info = mode_.ctr->rulerMgr->info;
    // A change in either counter means the result belongs to an earlier table: asked in round 2
    // with 0 resets, it is dropped in round 2 with 1 reset.
    return CanAskNow() && info.roundCount == asked_.roundCount &&
           info.roundResetCount == asked_.roundResetCount;
}

void PVEPlayerTools_G::OnButton_Hint() {
    if (!initialized_ || Thinking()) return;
    if (!CanAskNow()) {
        LogInfo(kTag, "a hint is given only while a shot can be played");
        return;
    }
    progression::PlayerMgr& player = *mode_.ctr->playerMgr;
    // Checked here so that no search starts without the chips for it; nothing is taken until
    // Update has a shot to show.
    if (!player.isChipEnough(hintProduct.priceCount)) {
        OpenBuyChipPop();
        return;
    }
    RulerMgr_G& rules = *mode_.ctr->rulerMgr;
    std::shared_ptr<const PVEPoolInfo> level = rules.dataFactory->GetNewPoolInfo();
    if (!level) {
        LogError(kTag, "the level cannot be copied for the hint's search; no hint");
        return;
    }
    asked_ = {rules.info.roundCount, rules.info.roundResetCount};
    // The job gets its own copies of the level and the rules' state, so play can go on changing
    // the live ones during the search.
    job_.Start(std::move(level), DetachedCopy(rules.info), hintOptions);
    ShowHintThinking(*mode_.vMPVEG, true);
    HideToolNote(*mode_.vMPVEG);
}

void PVEPlayerTools_G::Update() {
    if (!initialized_) return;
    std::optional<HintResult> result = job_.Take();
    if (!result) return;
    ShowHintThinking(*mode_.vMPVEG, false);
    if (!StillAsked()) {
        LogInfo(kTag, "the table changed while the hint was searched; dropped, nothing paid");
        return;
    }
    LogInfo(kTag, std::string(result->found ? "hint found" : "no winning shot found") + " in " +
                      std::to_string(result->shotsTried) + " shots, " +
                      std::to_string(static_cast<int>(result->seconds * 1000)) + " ms" +
                      (result->recorded ? " (the recorded shot)" : ""));
    if (!result->found) {
        ShowToolNote(*mode_.vMPVEG, "{Tools/NoHint}");
        return;
    }
    progression::PlayerMgr& player = *mode_.ctr->playerMgr;
    // The balance is checked again because it may have changed since the button was pressed.
    if (!player.isChipEnough(hintProduct.priceCount)) {
        OpenBuyChipPop();
        return;
    }
    // The price is taken only here, after the round, the result and the balance have been checked,
    // so the earlier ways out cost nothing.
    player.CostChip(hintProduct.priceCount);
    ShowHint(result->hitInfo);
}

void PVEPlayerTools_G::ShowHint(const core::HitInfo& hint) {
    PoolCore& core = PoolCore::current();
    core.SetSpin(hint.spinx, hint.spiny);
    // The sight may snap onto a ball's centre line near the aim; held there, it lets go after a
    // few updates, as it does for a finger that stays.
    for (int i = 0; i <= PoolCore::kDirectAimMaxCount + 1; ++i) {
        // Runs at most kDirectAimMaxCount + 2 times, since i starts at 0: a limit of 10 would
        // allow 12 calls. It stops as soon as the aim is held exactly.
        core.SetAim(hint.aimx, hint.aimy);
        if (core.hitInfo.aimx == hint.aimx && core.hitInfo.aimy == hint.aimy) break;
    }
    if (mode_.gamePool->powerBar) ShowForceMark(*mode_.gamePool->powerBar, hint.force);
    shown_ = hint;
    ShowToolNote(*mode_.vMPVEG, "{Tools/HintShown}");
}

void PVEPlayerTools_G::OnStrike() {
    shown_.reset();
    if (mode_.gamePool && mode_.gamePool->powerBar) HideForceMark(*mode_.gamePool->powerBar);
}

void PVEPlayerTools_G::OnRoundReset() {
    OnStrike();
    // A search still running is cancelled as well, since its result would belong to the table
    // before the reset.
    job_.Cancel();
    if (mode_.vMPVEG) ShowHintThinking(*mode_.vMPVEG, false);
    if (table::ReplayPlayer* replay = Replay()) replay->Forget();
}

void PVEPlayerTools_G::OnPopButton_SeeShot(engine::GameObject& pop) {
    table::ReplayPlayer* replay = Replay();
    if (!replay || !replay->CanReplay()) return;
    // The pop is only made inactive, not closed, and steppedAside_ remembers it so that the
    // callback or Clear can bring it back.
    pop.SetActive(false);
    steppedAside_ = engine::Handle<engine::GameObject>(&pop);
    replay->onFinished = [this] {
        if (engine::GameObject* back = steppedAside_.Get()) back->SetActive(true);
        steppedAside_ = {};
        if (table::ReplayPlayer* r = Replay()) r->onFinished = nullptr;
    };
    // If the replay does not start, the callback is run by hand; otherwise the pop would stay
    // hidden.
    if (!replay->Play()) replay->onFinished();
}

void PVEPlayerTools_G::OpenBuyChipPop() {
    auto* pop = mode_.vMPVEG->GetComponent<VMPVEGBuyChipPop>("Panel_BuyChipPop");
    if (!pop) {
        LogError(kTag, "the level HUD has no \"Panel_BuyChipPop\"");
        return;
    }
    pop->Initialize();
    // A reward that cannot be read leaves the count at 0, and the pop still opens.
    int count = 0;
    if (auto reward = data::ConfigReader::ReadyJson<progression::RewardInfo>(
            std::string(progression::kRewardResourcePrefix) + chipProduct.rewardId))
        count = reward->count;
    pop->SetChipCount(count);
    buyChipSession_ = ui::PopSession(*pop);
    buyChipSession_.OnButton("Button_Close", [this] { CloseBuyChipPop(); })
        .OnButton("Button_BuyUseChip", [this] {
            mode_.ctr->playerMgr->GetReward(chipProduct.rewardId);
            CloseBuyChipPop();
        });
    pop->Show();
}

// Shared by both buttons and by Clear, so it returns quietly when no pop is open.
void PVEPlayerTools_G::CloseBuyChipPop() {
    if (!buyChipSession_.IsOpen()) return;
    // The pop is fetched while the session is still open. The cast holds because OpenBuyChipPop
    // makes the session from a pop of this type.
    auto* pop = static_cast<VMPVEGBuyChipPop*>(buyChipSession_.Pop());
    buyChipSession_.End();
    if (pop) {
        pop->Hide();
        pop->Clear();
    }
}

}  // namespace banked::levels
