/*
 * Runs one level from loading to leaving: it finds the screen's views, builds the controller,
 * tools, tutorials and phase machine, and turns buttons, keys and table events into shots, pops
 * and phase changes. A shot goes through StrikeShot to the pool's animation, then to the core and
 * the rules, and the HUD is refreshed from the rules. Verdicts are recorded through SettleResult,
 * which every way out of the level shares. Initialize must succeed before Enter or the updates do
 * anything, and Clear undoes it. Restarting, retrying and leaving are handed to the owner last,
 * since it may discard this mode.
 */
#include "levels/play/mode/PVE_G.h"

#include <SDL_keycode.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/model/FixedPoint.h"
#include "table/messages/DataEventType.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/kit/SourceCollection.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTo.h"
#include "levels/model/PVEEnums.h"
#include "levels/play/effects/FloatingRequests.h"
#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/hud/PausedOverlay.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/hud/VMPVEGSettings.h"
#include "levels/play/hud/VMPVEGTarget.h"
#include "levels/play/mode/parts/MetTargets.h"
#include "levels/play/hud/VMPVEGFailedPop.h"
#include "levels/play/hud/VMPVEGSuccessPop.h"
#include "levels/play/mode/PVEPlayerTools_G.h"
#include "levels/play/mode/PVESNone_G.h"
#include "levels/play/mode/PVESPlaying_G.h"
#include "levels/play/mode/PVESResult_G.h"
#include "levels/play/mode/PVESStart_G.h"
#include "levels/play/mode/guide/GuideMgr.h"
#include "levels/play/screen/ShotControlsSide.h"
#include "levels/play/screen/VMGame.h"
#include "platform/PlinSDK.h"
#include "progression/PlayerMgr.h"
#include "progression/SettingToggles.h"
#include "progression/SettingsMgr.h"
#include "table/messages/DataEventType.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameTable.h"
#include "table/controls/ShotKeys.h"
#include "table/markers/GamePoolAssist.h"
#include "table/view/GameBall.h"
#include "table/GamePool.h"
#include "ui/pops/PopKeys.h"
#include "ui/pops/VMCancelConfirmPop.h"
#include "ui/reflect/Value.h"

namespace banked::levels {
namespace {

constexpr const char* kTag = "PVE_G";
using core::PoolCore;

constexpr const char* kRefreshButton = "Button_RefreshLevel_BML";
constexpr const char* kResetButton = "Button_ResetLevel_BMR";
constexpr const char* kMenuButton = "Button_Main_BL";

// Leaving the level may end this mode (its owner discards it), so the owner's callback is the
// last thing a handler does, and it runs from a copy that outlives the mode.
void AskOwner(std::function<void(float)> callback, float delay, const char* what) {
    if (!callback) {
        LogError(kTag, std::string("the level's owner gives no way to ") + what);
        return;
    }
    callback(delay);
}

}  // namespace

PVE_G::PVE_G(engine::Scene& scene, PVEOwner owner, bool devAutoPlay)
    : scene_(scene), owner_(std::move(owner)), devAutoPlay_(devAutoPlay) {
    defficultyStrings = DifficultyNames();
}

// Delayed callbacks hold a weak pointer to alive_ and return when it is false or gone, so they do
// not touch a destroyed mode. The key listener is removed here for a mode that was never cleared;
// Clear sets its id to 0, so it is not removed twice.
PVE_G::~PVE_G() {
    *alive_ = false;
    if (keyListener_ != 0)
        scene_.GetInput().RemoveListener(static_cast<engine::InputListenerId>(keyListener_));
}

// Returns false at the first thing the level cannot do without. initialized_ is then still false,
// which keeps Enter, the updates and Leave from using views that were not found.
bool PVE_G::Initialize() {
    isStartState = false;
    startedByRetry = owner_.startedByRetry && owner_.startedByRetry();
    roundCount = 0;
    ctr = std::make_unique<PVECtr_G>();
    // The answer is looked at only after the pool has been searched for, so a screen without a
    // pool is logged even when the level data also fails.
    const bool levelReady = ctr->Initialize();

    gameRoot = scene_.FindWithTag("GameRoot");
    sourceCollection = gameRoot ? gameRoot->GetComponent<engine::SourceCollection>() : nullptr;
    gamePool = sourceCollection ? sourceCollection->GetComponent<table::GamePool>("GamePool") : nullptr;
    if (!gamePool) {
        LogError(kTag,
                 "the level screen has no \"GameRoot\" with a \"GamePool\"; "
                 "the level cannot start");
        return false;
    }
    if (!levelReady) return false;
    gamePool->Initialize(ctr->rulerMgr->dataFactory->GetNewPoolInfo());

    poolAssist = gamePool->GetGameObject().GetComponent<table::GamePoolAssist>();
    if (poolAssist) poolAssist->Initialize();
    flyToTarget = sourceCollection->GetComponent<VMEffectFlyToTarget>("Panel_FlyToTarget");
    if (flyToTarget) flyToTarget->Initialize();
    vMGame = sourceCollection->GetComponent<VMGame>("Panel_GameUI");
    if (!vMGame || !poolAssist || !flyToTarget) {
        LogError(kTag,
                 "the level screen lacks its game view, markers or fly "
                 "effects; the level cannot start");
        return false;
    }
    vMGame->Initialize();
    PlaceShotControls(*gamePool, vMGame->virtualCamera.Get(), ctr->settingsMgr->settingInfo().powerBarLeft);

    // The HUD is the game view's child: by its registry, else by the child's name.
    vMPVEG = vMGame->GetComponent<VMPVEG>("Panel_PVE_G");
    if (!vMPVEG) {
        if (engine::GameObject* child = vMGame->GetGameObject().FindChild("Panel_PVE_G"))
            vMPVEG = child->GetComponent<VMPVEG>();
    }
    if (!vMPVEG) {
        LogError(kTag,
                 "the game view has no level HUD \"Panel_PVE_G\"; the level "
                 "cannot start");
        return false;
    }
    RulerMgr_G& rules = *ctr->rulerMgr;
    vMPVEG->Initialize();
    vMPVEG->InitTargets(rules.info.targetInfos);
    vMPVEG->UpdateRulerInfo(rules.info);
    vMPVEG->UpdatePoolInfo(rules.dataFactory->poolInfo);
    vMPVEG->UpdateDataContext(ui::Value::Record(ctr->pVEMgr->info));

    vMPVEG->AddBtnEvent(kRefreshButton, this, &PVE_G::OnButton_LevelRefresh);
    vMPVEG->AddBtnEvent(kResetButton, this, &PVE_G::OnButton_LevelReset);
    vMPVEG->AddBtnEvent(kMenuButton, this, &PVE_G::OnButton_Menu);
    tools = std::make_unique<PVEPlayerTools_G>(*this);
    tools->Initialize();

    // Before any playing sub-state subscribes to the core: tutorials are checked
    // first.
    guideMgr = std::make_unique<GuideMgr>();
    guideMgr->Initialize(this);

    if (owner_.applicationPause) owner_.applicationPause->Add(this, &PVE_G::OnEvent_ApplicationPause);

    sm = std::make_unique<PVESM_G>(this);
    sm->RegisterState(std::make_unique<PVESNone_G>(), 0, true);
    sm->RegisterState(std::make_unique<PVESStart_G>(), 0, true);
    sm->RegisterState(std::make_unique<PVESPlaying_G>(), 0, true);
    sm->RegisterState(std::make_unique<PVESResult_G>(), 0, true);
    // The machine has to rest in None before Enter starts the game, because None is the phase that
    // follows the controller's commands.
    sm->ChangeState(PVESId_G::None);

    // The listener captures this mode, so it must be removed before the mode goes; an id of 0
    // stands for no listener.
    keyListener_ = scene_.GetInput().AddKeyListener([this](const engine::KeyEvent& key) {
        if (key.down) {
            OnKeyPressed(key.key);
        } else {
            OnKeyReleased(key.key);
        }
    });
    initialized_ = true;
    return true;
}

void PVE_G::Enter() {
    if (initialized_) ctr->StartGame();
}

void PVE_G::Update(float deltaTime) {
    if (!initialized_) return;
    gamePool->UpdateSelf(deltaTime);
    tools->Update();
}

void PVE_G::FixedUpdate(float deltaTime) {
    if (initialized_) gamePool->FixedUpdateSelf(deltaTime);
}

// Only hides the views. Subscriptions, pops and the phase stay as they are until Clear.
void PVE_G::Leave() {
    if (!initialized_) return;
    vMPVEG->Hide();
    vMGame->Hide();
}

void PVE_G::Clear() {
    if (keyListener_ != 0)
        scene_.GetInput().RemoveListener(static_cast<engine::InputListenerId>(keyListener_));
    keyListener_ = 0;
    // After a failed Initialize the views, tools and phase machine may not exist, so only the
    // controller is cleared.
    if (!initialized_) {
        if (ctr) ctr->Clear();
        return;
    }
    // Comes before the pool is cleared, because cancelling a running auto-shot puts the pool back
    // to waiting.
    Auto_CancelHit();
    // Nothing the level opened may outlive it: its handlers call into this mode.
    tools->Clear();
    CloseLevelPops();
    ShowPaused(false);
    if (owner_.applicationPause) owner_.applicationPause->Remove(this, &PVE_G::OnEvent_ApplicationPause);
    vMPVEG->RemoveBtnEvent(kRefreshButton, this, &PVE_G::OnButton_LevelRefresh);
    vMPVEG->RemoveBtnEvent(kResetButton, this, &PVE_G::OnButton_LevelReset);
    vMPVEG->RemoveBtnEvent(kMenuButton, this, &PVE_G::OnButton_Menu);
    vMPVEG->Clear();
    // Other screens share the table view and expect it as built.
    PlaceShotControls(*gamePool, vMGame->virtualCamera.Get(), false);
    vMGame->Clear();
    gamePool->Clear();
    poolAssist->Clear();
    flyToTarget->Clear();
    ctr->Clear();
    guideMgr->Clear();
    // Leaving the current phase runs its Exit, which drops the playing phase's subscriptions or
    // stops a result routine still waiting.
    sm->ChangeState(PVESId_G::None);
    initialized_ = false;
}

const std::string& PVE_G::DefficultyStringOf(int defficulty) { return DifficultyName(defficulty); }

// Returns a reference, so the empty answer is a static string that outlives the call. With four
// names, indices 0 to 3 give a name, while -1 and 4 give the empty string.
const std::string& PVE_G::defficultyString() const {
    static const std::string none;
    if (!ctr || !ctr->rulerMgr || !ctr->rulerMgr->IsInitialized()) return none;
    const int d = ctr->rulerMgr->dataFactory->poolInfo->defficulty;
    if (d < 0 || d >= static_cast<int>(defficultyStrings.size())) return none;
    return defficultyStrings[static_cast<std::size_t>(d)];
}

// The result phase starts its routine on this component and asks again to stop it, so the answer
// must stay the same in between.
engine::Component* PVE_G::Host() const {
    if (vMGame) return vMGame;
    return gamePool;
}

// --- shots
// -------------------------------------------------------------------------------

void PVE_G::OnEvent_ForceUpdate(const int& force, const GameCtrUpdateType&) {
    PoolCore::current().SetForce(force);
}

void PVE_G::OnEvent_HitBallUpdate(const core::HitInfo& hitInfo) { StrikeShot(hitInfo); }

// Shots from the table's event and from auto-play both come through here. The core is struck and
// the round recorded only when the pool's animation calls back, so hitInfo is captured by value to
// keep the shot as it was when asked for.
void PVE_G::StrikeShot(const core::HitInfo& hitInfo, std::function<void()> onStruck) {
    tools->OnStrike();
    if (poolAssist->arrowLine) poolAssist->arrowLine->CancelDoPath();
    // The core keeps force as a fixed-point integer, while the animation and the camera shake take
    // a float.
    const float normalizedForce = core::FixedToFloat(hitInfo.force);
    std::weak_ptr<bool> alive = alive_;
    gamePool->HitWithAni(normalizedForce, [this, alive, hitInfo, normalizedForce, onStruck] {
        if (auto a = alive.lock(); !a || !*a) return;
        // Runs after the alive check and before the core is struck; auto-play uses it to end the
        // power bar's state at that moment.
        if (onStruck) onStruck();
        PoolCore::current().HitBall();
        ctr->rulerMgr->RoundHit(hitInfo);
        vMGame->Shake(normalizedForce, 0.02f);
        // Comes after RoundHit, so that the HUD shows the rules with this shot counted.
        vMPVEG->UpdateRulerInfo(ctr->rulerMgr->info);
    });
}

void PVE_G::OnEvent_Ball2Bag(const std::shared_ptr<core::BallInfo>& ball,
                             const std::shared_ptr<core::HoleInfo>&,
                             const std::shared_ptr<core::CollisionInfo>&) {
    if (!ball) return;
    // A null target means the rules have no met target for this ball, and nothing flies.
    if (auto target = LastMetTarget(ctr->rulerMgr->info, PVETargetType::InHole, ball->idx))
        FlyTargetToHud(target);
}

// The target counts when GamePVEFTargetUpdate is broadcast, normally as the effect lands. Without
// a ball view or HUD item the broadcast is sent at once, so the met target is not lost.
void PVE_G::FlyTargetToHud(const std::shared_ptr<PVETargetInfo>& target) {
    table::GameBall* ballView = gamePool->GetGameBall(target->ballIdx);
    VMPVEGTarget* item = vMPVEG->GetTarget(target->targetType());
    if (!ballView || !item) {
        LogWarning(kTag,
                   "a met target has no ball view or HUD item to fly "
                   "between; counted at once");
        engine::MsgCenter::Broadcast(DataEventType::GamePVEFTargetUpdate, target, false);
        return;
    }
    FloatingEffectFlyToTargetInfo info;
    info.count = 1;
    info.startWorldPos = ballView->GetTransform().Position();
    info.targetWorldPos = InterfacePoint(item->GetTransform());
    // Captures the target's shared pointer and not the mode, so the target stays alive until the
    // effect lands.
    info.onFinish = [target] {
        engine::MsgCenter::Broadcast(DataEventType::GamePVEFTargetUpdate, target, false);
    };
    flyToTarget->FlyToUI(info);
}

// --- HUD buttons and pops
// ------------------------------------------------------------------

void PVE_G::ShowConfirmPop(const std::string& popId, void (PVE_G::*onCancel)(), void (PVE_G::*onConfirm)()) {
    cancelConfirmPop = sourceCollection->GetComponent<ui::VMCancelConfirmPop>("Panel_CancelConfirmPop");
    if (!cancelConfirmPop) {
        LogError(kTag, "the level screen has no \"Panel_CancelConfirmPop\"");
        return;
    }
    cancelConfirmPop->Initialize();
    cancelConfirmPop->SetInfo(
        popId, [this, onCancel] { (this->*onCancel)(); }, [this, onConfirm] { (this->*onConfirm)(); });
    cancelConfirmPop->Show();
}

void PVE_G::HideConfirmPop() {
    if (!cancelConfirmPop) return;
    cancelConfirmPop->Hide();
    cancelConfirmPop->Clear();
    // A null pointer marks the pop as closed, which lets a waiting result go on.
    cancelConfirmPop = nullptr;
}

void PVE_G::CloseLevelPops() {
    OnPopButton_SettingsClose();
    HideConfirmPop();
}

void PVE_G::OnButton_LevelRefresh() {
    engine::ExtentionFun::CLog("刷新关卡！");
    ShowConfirmPop("RefreshLevel", &PVE_G::OnPopButton_RefreshLevelCancel,
                   &PVE_G::OnPopButton_RefreshLevelConfirm);
}

void PVE_G::OnPopButton_RefreshLevelCancel() { HideConfirmPop(); }

void PVE_G::OnPopButton_RefreshLevelConfirm() {
    HideConfirmPop();
    engine::ExtentionFun::CLog("确认刷新关卡！");
    // A shot that failed the level still costs its life; a won level is kept, and playing
    // again then plays the next one.
    if (SettleResult() != RulerResultType_G::Success) ctr->pVEMgr->RefreshLevel();
    // Leaving the phase closes its result pop and stops its routine while the mode still exists;
    // the owner may discard it in the next step.
    sm->ChangeState(PVESId_G::None);
    AskOwner(owner_.restart, 0.0f, "play the level again");
}

void PVE_G::OnButton_Menu() {
    engine::ExtentionFun::CLog("打开菜单！");
    settingsPop = vMPVEG->GetComponent<VMPVEGSettings>("Panel_SettingsPop");
    if (!settingsPop) return;
    settingsPop->Initialize();
    settingsPop->UpdateDataContext(ui::Value::Record(ctr->settingsMgr->settingInfo()));
    // The bindings are gathered in a session, so closing the settings ends them with one End call.
    settingsSession_ = ui::PopSession(*settingsPop);
    settingsSession_.OnButton("Button_Close", [this] { OnPopButton_SettingsClose(); })
        .OnButton("Button_Quit", [this] { OnPopButton_LeaveGame(); });
    progression::WireSettingToggles(settingsSession_, *ctr->settingsMgr);
    // The shot controls change sides with the switch, under the player's eyes.
    settingsSession_.OnToggle(progression::kPowerBarLeftToggle, [this](bool left) {
        PlaceShotControls(*gamePool, vMGame->virtualCamera.Get(), left);
    });
    settingsPop->Show();
}

void PVE_G::OnPopButton_SettingsClose() {
    // CloseLevelPops calls this whether or not the settings show, so a null pointer must be
    // accepted.
    if (!settingsPop) return;
    settingsSession_.End();
    settingsPop->Hide();
    settingsPop->Clear();
    settingsPop = nullptr;
}

void PVE_G::OnPopButton_LeaveGame() {
    // The settings close before the question opens, so cancelling it returns to the table and not
    // to the settings.
    OnPopButton_SettingsClose();
    ShowConfirmPop("ExitGame", &PVE_G::OnPopButton_BackToMainCancel, &PVE_G::OnPopButton_BackToMainConfirm);
}

void PVE_G::OnPopButton_BackToMainCancel() { HideConfirmPop(); }

void PVE_G::OnPopButton_BackToMainConfirm() {
    // Leaving costs a life, unless the level has already ended: a failure then spends its
    // own (one life for the level), a win is kept. A level left counts as played and lost.
    const RulerResultType_G verdict = SettleResult();
    if (verdict != RulerResultType_G::Fail && verdict != RulerResultType_G::Success) {
        auto once = ctr->playerMgr->SaveOnce();
        ctr->playerMgr->CostLife(1);
        // firstTry is read here directly, because SettleResult has recorded nothing for an
        // undecided level.
        RecordLevelResult(*this, false, !ctr->pVEMgr->isCurrentPlayed());
    }
    HideConfirmPop();
    engine::ExtentionFun::CLog("单机回到主界面！");
    BackToMain();
}

void PVE_G::BackToMain() {
    sm->ChangeState(PVESId_G::None);
    AskOwner(owner_.backToMain, 2.0f, "leave the level");
}

void PVE_G::ChangePhase(PVESId_G id) {
    if (sm) sm->ChangeState(id);
}

float PVE_G::ActionDelay() const { return owner_.actionDelay ? owner_.actionDelay() : 0.0f; }

// The first call that finds a failure or a win records it; later calls only return the verdict.
// The result phase, the replay question and the leave question can each ask about the same level,
// and without the flag it would cost two lives or count twice. An undecided level leaves the flag
// unset, so it can still be settled later.
RulerResultType_G PVE_G::SettleResult() {
    if (!ctr || !ctr->rulerMgr || !ctr->rulerMgr->IsInitialized()) return RulerResultType_G::None;
    const RulerResultType_G verdict = ctr->rulerMgr->resultInfo.resultType();
    if (resultSettled_ || (verdict != RulerResultType_G::Fail && verdict != RulerResultType_G::Success))
        return verdict;
    resultSettled_ = true;
    PVEMgr& progress = *ctr->pVEMgr;
    // The level number and the first-play mark are read before anything is recorded. A win on
    // level 7 moves the progress to level 8, and analytics would then report the wrong level.
    const int level = progress.info.currentLevelNumber;
    const bool firstPlay = !progress.isCurrentPlayed();
    if (verdict == RulerResultType_G::Fail) {
        // The life and the statistics go to the player's record in one save.
        auto once = ctr->playerMgr->SaveOnce();
        ctr->RecordLoss();
        RecordLevelResult(*this, false, firstPlay);
    } else {
        ctr->RecordWin();
        RecordLevelResult(*this, true, firstPlay);
    }
    platform::PlinSDK::Instance().Analytics_GameEnd(
        level, verdict == RulerResultType_G::Fail ? "失败" : "过关", ctr->playerMgr->playerInfo().life,
        ctr->rulerMgr->info.roundResetCount, firstPlay, defficultyString());
    return verdict;
}

void PVE_G::OnPopButton_FailOK() {
    if (auto* result = static_cast<PVESResult_G*>(sm->GetState(PVESId_G::Result))) result->CloseResultPop();
    BackToMain();
}

// The failure pop asks this after SettleResult has spent the failure's life, so a player who began
// with 1 life now has 0 and is offered no retry.
bool PVE_G::CanRetry() const {
    return static_cast<bool>(owner_.retry) && ctr && ctr->playerMgr->playerInfo().life > 0;
}

void PVE_G::OnPopButton_FailRetry() {
    // Asked again at the press, because the pop holds the answer from the moment it was shown.
    if (!CanRetry()) return;
    ctr->playerMgr->GetRewards();
    if (auto* result = static_cast<PVESResult_G*>(sm->GetState(PVESId_G::Result))) result->CloseResultPop();
    sm->ChangeState(PVESId_G::None);
    // The owner discards this mode: the last thing done here, from a copy.
    auto retry = owner_.retry;
    retry();
}

void PVE_G::OnPopButton_SeeShot() {
    auto* result = static_cast<PVESResult_G*>(sm->GetState(PVESId_G::Result));
    if (!result) return;
    // A result shows either the failure or the success pop, so at most one pointer is set; with
    // neither there is nothing to step aside for the replay.
    ui::VMBehaviour* pop = result->vMPVEFailedPop ? static_cast<ui::VMBehaviour*>(result->vMPVEFailedPop)
                                                  : static_cast<ui::VMBehaviour*>(result->vMPVEGSuccessPop);
    if (pop) tools->OnPopButton_SeeShot(pop->GetGameObject());
}

// The result routine asks this every frame and waits while it is true, so a pop that should hold
// the result back has to be counted here.
bool PVE_G::LevelPopOpen() const {
    return settingsPop != nullptr || cancelConfirmPop != nullptr || (tools && tools->BuyChipPopOpen());
}

void PVE_G::OnPopButton_SuccessOK() {
    if (auto* result = static_cast<PVESResult_G*>(sm->GetState(PVESId_G::Result))) result->CloseResultPop();
    BackToMain();
}

// --- taking back a round
// -------------------------------------------------------------------

void PVE_G::OnButton_LevelReset() {
    engine::ExtentionFun::CLog("重置关卡！");
    RulerMgr_G& rules = *ctr->rulerMgr;
    // With no round played there is nothing to take back, and the phase and the hint are left
    // alone.
    if (rules.info.roundInfos.empty()) return;
    // The hint, flying effects and markers belong to the table being undone, so they go before the
    // rules and the balls move back.
    tools->OnRoundReset();
    flyToTarget->Clear();
    poolAssist->Clear();
    gamePool->Waiting();
    // Held as its own list and captured by value, since the callback needs it after this function
    // has returned.
    const core::BallInfoList balls = rules.RoundReset().ballInfos;
    // Also ends a pending result: the pop never shows and no life is spent.
    sm->ChangeState(PVESId_G::None);
    PoolCore& core = PoolCore::current();
    core.ResetAllBall();
    std::weak_ptr<bool> alive = alive_;
    // Play goes on only from the callback: the phase stays None until the balls are set, then the
    // HUD is rebuilt from the rolled-back rules and Playing is entered afresh.
    core.SetBalls(
        balls,
        [this, alive, balls] {
            if (auto a = alive.lock(); !a || !*a) return;
            RulerMgr_G& r = *ctr->rulerMgr;
            r.dataFactory->RoundPreview(r.info.roundCount);
            vMPVEG->InitTargets(r.info.targetInfos);
            vMPVEG->UpdateRulerInfo(r.info);
            poolAssist->ShowBallTrails(balls);
            sm->ChangeState(PVESId_G::Playing);
        },
        core::PoolUpdateType::Lerp);
}

// --- pause and developer auto-play
// ----------------------------------------------------------

void PVE_G::OnEvent_ApplicationPause(bool pause) {
    ctr->playerMgr->ReportApplicationPause(pause);
    ShowPaused(pause);
}

// Clear also calls this to hide the overlay, so that a level left while paused does not leave it
// on the screen. A screen without the overlay is accepted.
void PVE_G::ShowPaused(bool shown) {
    engine::GameObject* overlay =
        sourceCollection ? sourceCollection->GetSceneObject(kPausedOverlayName) : nullptr;
    if (overlay) overlay->SetActive(shown);
}

void PVE_G::OnEscapeReleased() {
    const bool overPop = escapeOverPop_;
    // Set back to true, so a release with no new press does nothing. Escape pressed over the
    // settings sets it true and its release is ignored; the next press with no pop open sets it
    // false, and that release opens the settings.
    escapeOverPop_ = true;
    if (overPop || ui::PopKeys::Topmost() || !initialized_ || !vMPVEG->GetGameObject().ActiveInHierarchy())
        return;
    // The start and idle phases ignore Escape; only a level being played or already decided opens
    // the settings.
    const PVESId_G phase = sm->GetCurrentStateId();
    if (phase == PVESId_G::Playing || phase == PVESId_G::Result) OnButton_Menu();
}

void PVE_G::OnKeyPressed(int key) {
    // Whether a pop was open when Escape went down: that pop closes on it, and its release
    // must not open the settings at once.
    if (key == SDLK_ESCAPE) escapeOverPop_ = ui::PopKeys::Topmost() != nullptr;
    // Aiming keys work only while the power bar is visible, the same condition Space uses for
    // shooting.
    if (!initialized_ || !gamePool->table || !gamePool->powerBar ||
        !gamePool->powerBar->GetGameObject().ActiveInHierarchy())
        return;
    table::ShotKeys{}.Apply(*gamePool->table, key, scene_.GetInput());
}

void PVE_G::OnKeyReleased(int key) {
    if (key == SDLK_ESCAPE) {
        OnEscapeReleased();
        return;
    }
    if (key != SDLK_SPACE || !initialized_) return;
    // With developer auto-play each Space moves on to the next recorded round instead of shooting
    // at the current power.
    if (devAutoPlay_) {
        ++roundCount;
        Auto_Hit({});
        return;
    }
    // Shoots at the current power, as a release of the power bar does (only while
    // it is shown).
    if (!gamePool->powerBar || !gamePool->powerBar->GetGameObject().ActiveInHierarchy()) return;
    PoolCore& core = PoolCore::current();
    // A power below the bar's minimum, such as none set yet, is replaced by half the maximum, so
    // Space still gives a real shot.
    if (core.hitInfo.force < gamePool->powerBar->minHitForce) core.SetForce(core::PoolDefine::MAXPOWER / 2);
    // PVE_G listens for this message only during the playing phase, so Space in another phase does
    // not reach StrikeShot.
    engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, core.hitInfo, false);
}

void PVE_G::Auto_Hit(std::function<void()> onFinish) {
    const PVEPoolInfo* layout =
        ctr->rulerMgr->IsInitialized() ? ctr->rulerMgr->dataFactory->poolInfo.get() : nullptr;
    const int k = roundCount;
    // Rounds count from 1: with three recorded rounds, counts 1 to 3 play indices 0 to 2, and a
    // fourth press plays nothing.
    if (!layout || k < 1 || k > static_cast<int>(layout->roundInfos.size())) {
        if (onFinish) onFinish();
        return;
    }
    // Ends a sequence still running, so that two never move the aim and power at once.
    Auto_CancelHit();
    const core::HitInfo recorded = layout->roundInfos[static_cast<std::size_t>(k - 1)].hitInfo;
    auto seq = engine::NewSequence();
    // Shared by the callbacks because it is filled only when the sequence starts; the later steps
    // must all read that same starting shot after this function has returned.
    auto from = std::make_shared<core::HitInfo>();
    seq->InsertCallback(0.0f, [this, from] {
        gamePool->Looking();
        PoolCore::current().ResetHitInfo();
        *from = PoolCore::current().hitInfo;
    });
    // Rounds down: from 10 to 20 at 0.25 gives 12, and from 0 to -5 at 0.5 gives -3. At 1 it gives
    // the recorded value exactly.
    auto lerp = [](int a, int b, float t) {
        return static_cast<int>(std::floor(a + (b - a) * static_cast<double>(t)));
    };
    // The steps start at fixed times: the aim at 1 second, the spin at 3 and the power at 5, each
    // moving from the starting shot to the recorded one.
    seq->Insert(1.0f, engine::TweenFloat(0, 1, 1, [from, recorded, lerp](float t) {
                    PoolCore::current().SetAim(lerp(from->aimx, recorded.aimx, t),
                                               lerp(from->aimy, recorded.aimy, t));
                }));
    // A recorded shot without spin skips this step, but the power still starts at 5 seconds.
    if (recorded.spinx != 0 || recorded.spiny != 0) {
        seq->Insert(3.0f, engine::TweenFloat(0, 1, 1, [from, recorded, lerp](float t) {
                        PoolCore::current().SetSpin(lerp(from->spinx, recorded.spinx, t),
                                                    lerp(from->spiny, recorded.spiny, t));
                    }));
    }
    seq->InsertCallback(5.0f, [this] {
        if (gamePool->powerBar) gamePool->powerBar->AutoUpdateState(GameCtrUpdateType::Start);
    });
    seq->Insert(5.0f, engine::TweenFloat(0, 1, 1, [from, recorded, lerp](float t) {
                    PoolCore::current().SetForce(lerp(from->force, recorded.force, t));
                }));
    seq->AppendCallback([this] {
        // Dropped before the strike, so a later Auto_CancelHit finds no sequence and does not put
        // the pool back to waiting in the middle of the shot.
        autoSequence.reset();
        StrikeShot(PoolCore::current().hitInfo, [this] {
            if (gamePool->powerBar) gamePool->powerBar->AutoUpdateState(GameCtrUpdateType::End);
        });
    });
    // Kept so that Auto_CancelHit can stop the sequence; its steps capture this mode and must not
    // run after Clear.
    autoSequence = seq;
    seq->Play();
}

void PVE_G::Auto_CancelHit() {
    if (!autoSequence) return;
    autoSequence->Kill();
    autoSequence.reset();
    // The sequence put the pool into its looking state, so stopping it early has to bring the
    // waiting state back.
    gamePool->Waiting();
}

}  // namespace banked::levels
