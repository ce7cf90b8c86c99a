/*
 * Runs a two-player match from rack to result, keeping the rules' frame, the live table, the
 * phases and the screen in step. A stroke by touch and a bot's choice both end in Strike, which
 * lets the frame rule on the shot first and only then sets the live balls rolling. When the core
 * falls back to Wait, ShotAtRest puts the frame's balls on the live table and moves on to the next
 * turn or the result. The frame is therefore the authority, and the live table only shows it.
 * Initialize has to come before Enter, and Clear takes its listeners and handlers off again.
 */
#include "app/pvp/GamePVP.h"

#include <chrono>
#include <cmath>

#include "app/manager/GameManager.h"
#include "app/pvp/PVPStates.h"
#include "app/pvp/VMPVP.h"
#include "app/pvp/OnlinePlay.h"
#include "core/model/PoolConfig.h"
#include "core/model/PoolDefine.h"
#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/data/SaveDataManager.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/Scene.h"
#include "levels/play/screen/ShotControlsSide.h"
#include "levels/play/screen/VMGame.h"
#include "match/record/MatchRecordFiles.h"
#include "match/rules/DecisionText.h"
#include "match/shot/ShotPlay.h"
#include "match/table/EightBallRack.h"
#include "platform/localization/LocalizationManager.h"
#include "progression/SettingInfo.h"
#include "table/replay/ReplayControls.h"
#include "table/GamePool.h"
#include "table/controls/GameBallCtr.h"
#include "table/controls/GameTable.h"
#include "table/messages/DataEventType.h"
#include "table/view/PoolView.h"
#include "ui/pops/VMCancelConfirmPop.h"

namespace banked::game {

using core::PoolCore;
using engine::ExtentionFun;
using engine::MsgCenter;

namespace {

constexpr const char* kTag = "GamePVP";
// A tap this many pocket radii from a pocket's centre calls it.
constexpr float kPocketTapReach = 2.5f;

// The player's "power bar on the left" choice as last saved; the bar on the right without one.
bool SavedPowerBarLeft() {
    auto saved =
        data::SaveDataManager::Instance().Load<progression::SettingInfo>(data::SaveDataManager::SETTINGINFO);
    return saved && saved->powerBarLeft;
}

// Builds one player's line: the open table, the number of balls left in the player's group, or the
// eight once that number is 0. Only balls with alive at 1 count, so a solids player with three
// solids still up gets a 3.
std::string GroupLine(const PVPMatch& match, const match::Frame& frame, int player) {
    const std::string name = VMPVP::Localized(match.NameTerm(player));
    const match::BallGroup group = frame.State().groups[static_cast<size_t>(player)];
    if (group == match::BallGroup::Open) return name + ": " + VMPVP::Localized("{PVP/Open}");
    int left = 0;
    for (const auto& ball : frame.Balls())
        if (ball && ball->alive == 1 && match::GroupOf(ball->idx) == group) ++left;
    if (left == 0) return name + ": " + VMPVP::Localized("{PVP/OnTheEight}");
    const char* term = group == match::BallGroup::Solids ? "{PVP/Solids}" : "{PVP/Stripes}";
    return name + ": " + VMPVP::Localized(term, std::to_string(left));
}

// Joins the ruling's lines with single spaces. Each line's key becomes a term by being put in
// braces, and the player's name term goes in as its argument, empty when the line concerns no
// player.
std::string DecisionWords(const PVPMatch& match, const match::RefereeDecision& decision) {
    std::string words;
    for (const match::DecisionLine& line : match::DecisionText(decision)) {
        const std::string name =
            line.player == match::kNoPlayer ? std::string() : match.NameTerm(line.player);
        if (!words.empty()) words += ' ';
        words += VMPVP::Localized("{" + line.key + "}", name);
    }
    return words;
}

}  // namespace

GamePVP::GamePVP() = default;

// Clear returns at once when nothing is initialized, so destruction after an explicit Clear does
// not concede or unhook a second time.
GamePVP::~GamePVP() { Clear(); }

void GamePVP::Initialize() {
    // A repeated Initialize tears the old match down first; otherwise the listeners below would be
    // added on top of the earlier ones.
    if (initialized_) Clear();
    // Set before the lookups that may return early, so that Clear still does its work after a
    // partial setup.
    initialized_ = true;
    engine::Scene* scene = engine::Scene::Current();
    gameRoot = engine::Handle<engine::GameObject>(scene ? scene->FindWithTag("GameRoot") : nullptr);
    sourceCollection = engine::Handle<engine::SourceCollection>(
        gameRoot ? gameRoot->GetComponent<engine::SourceCollection>() : nullptr);
    engine::SourceCollection* sc = sourceCollection.Get();
    if (!sc) {
        LogError(kTag, "no screen root tagged GameRoot");
        return;
    }
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    match_ = std::make_unique<PVPMatch>(frame::GameManager::Instance().pvpOpponent, table);
    bot_.reset();
    // bot_ stays empty unless the opponent has a strength, and TickBot plays nothing without it.
    if (const auto strength = match_->BotStrength()) bot_.emplace(*strength, kBotSeed);
    gamePool = engine::Handle<table::GamePool>(sc->GetComponent<table::GamePool>("GamePool"));
    if (auto* pool = gamePool.Get()) {
        // The live table holds a rack of its own; the frame keeps the balls it judges by.
        auto rack = table ? match::RackEightBall(*table) : nullptr;
        if (rack)
            pool->Initialize(rack);
        else
            pool->Initialize();
        // The last shot may be seen again, whoever played it; it is local and stops no clock.
        if (auto* controls = table::ReplayControlsOf(*pool)) controls->offered = true;
        // A tap calling a pocket is the screen's, not the aim's.
        if (pool->table)
            pool->table->takeTap = [this](const engine::RaycastHit& hit) { return TakePocketTap(hit); };
    }
    vMGame = engine::Handle<levels::VMGame>(sc->GetComponent<levels::VMGame>("Panel_GameUI"));
    if (auto* game = vMGame.Get()) {
        game->Initialize();
        // The power bar and the fine-aim wheel stand where the player put them on the level screen.
        if (auto* pool = gamePool.Get())
            levels::PlaceShotControls(*pool, game->virtualCamera.Get(), SavedPowerBarLeft());
    }
    vMPVP = engine::Handle<VMPVP>(sc->GetComponent<VMPVP>("Panel_PVP"));
    if (auto* pvp = vMPVP.Get()) pvp->Initialize();
    WireButtons(true);
    // online_ exists only for this opponent; the rest of the class tests the pointer to tell an
    // online match from a local one.
    if (match_->Opponent() == frame::PVPOpponent::Online) {
        online_ = std::make_unique<OnlinePlay>(*this);
        online_->Start();
    }
    MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &GamePVP::OnEvent_Power, false);
    MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &GamePVP::OnEvent_HitBall, false);
    MsgCenter::AddListener(DataEventType::GameFreeballUpdate, this, &GamePVP::OnEvent_Freeball, false);
    localization::LocalizationManager::Instance().OnLocalizeEvent.Add(this, &GamePVP::OnLanguageChanged);
    auto& poolCore = PoolCore::current();
    // This listener is how the end of a shot gets back here: the core entering Wait leads to
    // ShotAtRest.
    if (poolCore.IsInitialized()) poolCore.coreSM->onEnterState.Add(this, &GamePVP::OnEvent_CoreStateEnter);
    stateMachine = std::make_unique<PVPStateMachine>(this);
    stateMachine->RegisterState(std::make_unique<PVPStateStart>(), 0, true);
    stateMachine->RegisterState(std::make_unique<PVPStatePlaying>(), 0, true);
    stateMachine->RegisterState(std::make_unique<PVPStateLooking>(), 0, true);
    stateMachine->RegisterState(std::make_unique<PVPStateResult>(), 0, true);
}

// Adds or removes the handlers from the same two lists, so a button added to either list is also
// taken off again by Clear. The menu button of the table and that of the result share one handler.
void GamePVP::WireButtons(bool add) {
    VMPVP* pvp = vMPVP.Get();
    if (!pvp) return;
    struct Wire {
        const char* key;
        void (GamePVP::*handler)();
    };
    static constexpr Wire kWires[] = {
        {"Button_Talk", &GamePVP::OnButton_Talk},
        {"Button_Menu", &GamePVP::OnButton_BackToMain},
        {"Button_ResultMenu", &GamePVP::OnButton_BackToMain},
        {"Button_Rematch", &GamePVP::OnButton_Rematch},
    };
    for (const Wire& wire : kWires) {
        if (add)
            pvp->AddBtnEvent(wire.key, this, wire.handler);
        else
            pvp->RemoveBtnEvent(wire.key, this, wire.handler);
    }
    // These buttons take a lambda, which cannot be named again for removal, so removing one drops
    // all the handlers under its key.
    for (const char* name : kQuickMessages) {
        const std::string key = std::string("Button_Quick_") + name;
        if (add)
            pvp->AddBtnEvent(key, [this, name] { OnButton_Quick(name); });
        else
            pvp->RemoveAllBtnEvents(key);
    }
}

void GamePVP::Enter() {
    if (auto* pvp = vMPVP.Get()) pvp->Show();
    if (auto* game = vMGame.Get()) game->Show();
    // The phases work on the core, so the Start phase is not entered without an initialized one.
    // The machine is also null when Initialize found no screen root.
    if (stateMachine && PoolCore::current().IsInitialized()) stateMachine->ChangeState(PVPStateId::Start);
}

void GamePVP::Leave() {
    if (auto* pvp = vMPVP.Get()) pvp->Hide();
    if (auto* game = vMGame.Get()) game->Hide();
}

void GamePVP::Clear() {
    if (!initialized_) return;
    initialized_ = false;
    // Quit comes first, but the object is freed only at the very end, because its Seat is still
    // needed to decide who concedes.
    if (online_) online_->Quit();
    // Leaving a frame before its end, by any way out, gives it to the other side.
    if (match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr; frame && !frame->Over()) {
        // Online, the local seat leaves; against the bot it is seat 0, the person; on a shared
        // device it is whoever is to shoot. If player 1 is at the table there, player 1 concedes.
        const int leaver = online_                                 ? online_->Seat()
                           : frame::AgainstBot(match_->Opponent()) ? 0
                                                                   : frame->State().shooter;
        frame->Concede(leaver);
        SaveFrame();
    }
    ClosePop();
    MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &GamePVP::OnEvent_Power);
    MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this, &GamePVP::OnEvent_HitBall);
    MsgCenter::RemoveListener(DataEventType::GameFreeballUpdate, this, &GamePVP::OnEvent_Freeball);
    localization::LocalizationManager::Instance().OnLocalizeEvent.Remove(this, &GamePVP::OnLanguageChanged);
    // The core may already be gone at this point, so its presence is asked before current() is
    // called.
    if (PoolCore::HasCurrent()) {
        auto& poolCore = PoolCore::current();
        if (poolCore.coreSM) poolCore.coreSM->onEnterState.Remove(this, &GamePVP::OnEvent_CoreStateEnter);
    }
    WireButtons(false);
    if (auto* pool = gamePool.Get()) {
        // The tap handler captures this and the table view is shared with other screens, so it
        // must not stay behind.
        if (pool->table) pool->table->takeTap = nullptr;
        if (auto* replay = table::ReplayOf(*pool)) replay->Forget();
        if (auto* controls = table::ReplayControlsOf(*pool)) controls->offered = false;
        pool->Clear();
    }
    if (auto* pvp = vMPVP.Get()) pvp->Clear();
    if (auto* game = vMGame.Get()) {
        // Other screens share the table view and expect it as built.
        if (auto* pool = gamePool.Get()) levels::PlaceShotControls(*pool, game->virtualCamera.Get(), false);
        game->Clear();
    }
    online_.reset();
}

void GamePVP::Update(float deltaTime) {
    if (online_) online_->Update(deltaTime);
    if (auto* pool = gamePool.Get()) pool->UpdateSelf(deltaTime);
    // The phases are updated after the pool, so they act on the table as this tick has left it.
    if (stateMachine) stateMachine->Update(deltaTime);
    if (auto* pvp = vMPVP.Get()) pvp->Tick(deltaTime);
}

void GamePVP::FixedUpdate(float deltaTime) {
    if (auto* pool = gamePool.Get()) pool->FixedUpdateSelf(deltaTime);
}

// ---- the phases ----

void GamePVP::RackFrame() {
    const auto now = std::chrono::system_clock::now();
    // Grows with each frame asked for, so two frames racked at the same moment still hand
    // different numbers to RecordIdAt.
    static unsigned salt = 0;
    if (online_ && match_ && !online_->PrepareFrame(*match_)) return;  // the server deals the frame
    if (!match_ || !match_->StartFrame(match::RecordIdAt(now, ++salt))) return;
    match::Frame* frame = match_->CurrentFrame();
    if (auto* pool = gamePool.Get()) {
        if (auto* replay = table::ReplayOf(*pool)) replay->Forget();  // a shot of the last frame
    }
    // Each frame gets its own preview, built from its layout. Shoot and the bot's choice both work
    // on it, which leaves the live balls alone until HitBall.
    preview_ = std::make_unique<core::PoolPreview>();
    preview_->Initialize(frame->Layout());
    // pending_ holds the ruling on a shot still running, shown_ the last one put on the screen.
    // Both belong to the old frame and have to go before ShowTable, which would otherwise print an
    // old ruling in place of the line saying who breaks.
    pending_.reset();
    shown_.reset();
    calledPocket_ = match::kNoPocket;
    auto& core = PoolCore::current();
    core.ResetHitInfo();
    core.SetAim(0, core::PoolDefine::ONE);
    ShowTable();
    // The rack glides onto the table; then the breaker is at the table.
    auto alive = alive_;
    core.SetBalls(
        frame->Balls(),
        [this, weak = std::weak_ptr<bool>(alive)] {
            // The glide may finish after this object is gone or the phase has changed. The weak
            // pointer has to be tested first, since stateMachine may only be touched while the
            // object lives; the phase test keeps a late finish from pulling a match that was left
            // back into Playing.
            if (weak.expired() || !stateMachine || stateMachine->GetCurrentStateId() != PVPStateId::Start)
                return;
            stateMachine->ChangeState(PVPStateId::Playing);
        },
        core::PoolUpdateType::Lerp);
}

// Prepares the table for the frame's current shooter: the last hit and call are dropped, a cue
// ball in hand is placed, and the controls are opened, or held back when the bot or a remote
// player is to shoot.
void GamePVP::BeginTurn() {
    match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    table::GamePool* pool = gamePool.Get();
    if (!frame || !pool) return;
    auto& core = PoolCore::current();
    core.ResetHitInfo();
    calledPocket_ = match::kNoPocket;
    const match::MatchState& state = frame->State();
    // The cue ball is placed before SetAim, so that the aim is set from where the ball really
    // lies.
    if (state.ballInHand != match::BallInHand::None) PlaceCueInHand();
    core.SetAim();
    if (match_->IsBot(state.shooter) || (online_ && online_->IsRemote(state.shooter))) {
        pool->Waiting();
        if (match_->IsBot(state.shooter)) botThinking_ = kBotThinkSeconds;
    } else {
        pool->Playing();
        if (state.ballInHand != match::BallInHand::None && core.BallAt(match::kCueBall)) {
            pool->EnableBallFree(core.BallAt(match::kCueBall));
            // The range goes to the last control in the list, so it has to be set after
            // EnableBallFree.
            if (!pool->gameBallCtrs.empty()) {
                const match::TableMarks& marks = frame->Marks();
                const int radius = core.BallAt(match::kCueBall)->radius;
                // With the head string at y 1000 and a radius of 28, top is 1027: a ball whose
                // edge reaches 1027 has its centre at 999, one unit behind the string.
                // PlaceCueInHand works out the same limit, so change both together.
                const int top = state.ballInHand == match::BallInHand::BehindHeadString
                                    ? marks.headStringY - 1 + radius
                                    : marks.top;
                pool->gameBallCtrs.back()->SetBallRange(marks.left, top, marks.right, marks.bottom);
            }
        }
    }
    // calledPocket_ was reset above, so this takes the previous turn's mark off the screen.
    MarkCalledPocket();
    ShowTable();
}

void GamePVP::TickBot(float deltaTime) {
    // A value below 0 means no bot shot is due. BeginTurn sets the waiting time, and both the shot
    // itself and EndTurn put it back to -1, so one turn brings one shot at most.
    if (botThinking_ < 0) return;
    botThinking_ -= deltaTime;
    if (botThinking_ > 0) return;
    botThinking_ = -1;
    match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame || !preview_ || !bot_) return;
    if (!PlayShot(bot_->Choose(*frame, *preview_))) {
        // A bot shot the frame refuses would stall the match: the bot concedes, logged.
        LogError(kTag, "the bot chose a shot the frame refused: the bot concedes the frame");
        frame->Concede(frame->State().shooter);
        SaveFrame();
        match_->FrameOver();
        stateMachine->ChangeState(PVPStateId::Result);
    }
}

// Plays a shot given as data by loading it into the core, where Strike reads it, so it passes the
// same checks as a stroke by touch. The result is Strike's: false means the shot was refused and
// no ball was struck.
bool GamePVP::PlayShot(const match::ShotInput& input) {
    auto& core = PoolCore::current();
    if (input.cuePlacement && core.BallAt(match::kCueBall)) {
        // The change is made on a clone and handed over through SetBall, so the live ball is not
        // altered behind the core's back. Setting alive to 1 brings a potted cue ball back.
        auto cue = core.BallAt(match::kCueBall)->CloneInfo();
        cue->alive = 1;
        cue->posx = input.cuePlacement->posx;
        cue->posy = input.cuePlacement->posy;
        core.SetBall(cue);
    }
    core.SetAim(input.hitInfo.aimx, input.hitInfo.aimy);
    core.SetSpin(input.hitInfo.spinx, input.hitInfo.spiny);
    core.SetForce(input.hitInfo.force);
    core.hitInfo = input.hitInfo;  // exactly the shot chosen, past the aim's snap
    calledPocket_ = input.calledPocket;
    return Strike();
}

void GamePVP::EndTurn() {
    // Stops a bot shot still waiting, so that it cannot go off in a later phase.
    botThinking_ = -1;
    if (auto* pool = gamePool.Get()) pool->DisableBallsFree();
}

// OnLanguageChanged calls this again during the Result phase, so it must stay harmless when
// repeated: it only rewrites texts and holds the controls back.
void GamePVP::ShowResult() {
    VMPVP* pvp = vMPVP.Get();
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (auto* pool = gamePool.Get()) pool->Waiting();
    ShowTable();
    if (!pvp || !frame) return;
    pvp->ShowResult(VMPVP::Localized("{PVP/ResultTitle}", match_->NameTerm(frame->State().winner)));
}

void GamePVP::OnLanguageChanged() {
    // Every line is written in the language of its moment: write them all again now. While the
    // balls run the frame already holds the ruling to come, so the table's lines wait for the
    // rest, which writes them anyway.
    const PVPStateId phase = stateMachine ? stateMachine->GetCurrentStateId() : PVPStateId::None;
    if (phase != PVPStateId::Looking) ShowTable();
    if (phase == PVPStateId::Result) ShowResult();
    if (auto* pvp = vMPVP.Get()) pvp->Relocalize();
}

void GamePVP::HideResult() {
    if (auto* pvp = vMPVP.Get()) pvp->HideResult();
}

// ---- the shot ----

bool GamePVP::ShooterOnTheEight() const {
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame) return false;
    const match::MatchState& state = frame->State();
    const match::BallGroup group = state.groups[static_cast<size_t>(state.shooter)];
    // True once the shooter owns a group and none of it is left. It reads the frame's balls, not
    // the live ones, and an open table gives false, so no pocket has to be called then.
    return group != match::BallGroup::Open && match::TableOf(frame->Balls()).GroupCleared(group);
}

// The checks run before the frame is touched, so a stroke refused by them leaves the turn as it
// was and the player can try again. Once Shoot accepts, the frame already holds the ruling, though
// the live balls have yet to move.
bool GamePVP::Strike() {
    match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame || frame->Over() || !preview_ || !stateMachine ||
        stateMachine->GetCurrentStateId() != PVPStateId::Playing)
        return false;
    auto& core = PoolCore::current();
    VMPVP* pvp = vMPVP.Get();
    match::ShotInput input;
    input.hitInfo = core.hitInfo;
    if (input.hitInfo.force <= 0) return false;
    if (online_ && !online_->MayStrike(frame->State().shooter)) return false;
    if (frame->State().ballInHand != match::BallInHand::None) {
        const auto cue = core.BallAt(match::kCueBall);
        if (!cue) return false;
        // Dragging the ball moves it only in the core, so the frame learns the chosen spot here,
        // together with the shot.
        input.cuePlacement = match::CuePlacement{cue->posx, cue->posy};
        if (!frame->PlacementAllowed(*input.cuePlacement)) {
            if (pvp) VMPVP::SetLine(pvp->hintText, VMPVP::Localized("{PVP/BadPlacement}"));
            return false;
        }
    }
    if (ShooterOnTheEight()) {
        if (calledPocket_ == match::kNoPocket) {
            if (pvp) VMPVP::SetLine(pvp->hintText, VMPVP::Localized("{PVP/CallFirst}"));
            return false;
        }
        input.calledPocket = calledPocket_;
    }
    // Read before Shoot, which may pass the turn on: if player 0 misses, the state can name player
    // 1 afterwards, while Struck has to be told 0.
    const int shooter = frame->State().shooter;
    pending_ = frame->Shoot(*preview_, input);
    if (!pending_) return false;
    if (online_) online_->Struck(shooter, input);
    SaveFrame();
    // The phase changes before the balls are hit, because the core's return to Wait counts as the
    // end of a shot only in Looking. Changed later, a shot that came to rest at once would be
    // missed and the match would stand still.
    stateMachine->ChangeState(PVPStateId::Looking);
    if (auto* pool = gamePool.Get()) pool->Waiting();
    core.PreviewHitBall();
    core.HitBall();
    return true;
}

void GamePVP::ShotAtRest() {
    match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame) return;
    // The ruling was known since Strike but is kept back until now, so that the screen does not
    // give away the outcome while the balls roll.
    shown_ = pending_;
    pending_.reset();
    // The ruling's table: balls spotted, a fresh rack, the cue ball in hand.
    auto& core = PoolCore::current();
    // Whatever the live run left behind is replaced by the frame's balls, so a difference between
    // the two cannot carry over into the next shot.
    core.SetBalls(frame->Balls());
    core.ResetHitInfo();
    if (frame->Over()) {
        // The match closes the frame before the phase changes, so the result is shown for a match
        // already up to date.
        match_->FrameOver();
        stateMachine->ChangeState(PVPStateId::Result);
    } else {
        stateMachine->ChangeState(PVPStateId::Playing);
    }
}

// Accepts a call only from a shooter on the eight and for a pocket in the layout. A later call
// replaces the earlier one until the shot is played; an unknown number is logged and leaves the
// earlier call standing.
bool GamePVP::CallPocket(int pocket) {
    match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame || !ShooterOnTheEight()) return false;
    for (const auto& hole : frame->Layout()->holeInfos) {
        if (!hole || hole->idx != pocket) continue;
        calledPocket_ = pocket;
        MarkCalledPocket();
        ShowTable();
        if (online_) online_->PocketCalled(frame->State().shooter, pocket);
        return true;
    }
    LogError(kTag, "no pocket " + std::to_string(pocket) + " to call");
    return false;
}

void GamePVP::PlaceCueInHand() {
    // BeginTurn has already checked the match and its frame, so neither is tested here; any other
    // caller has to do the same.
    match::Frame* frame = match_->CurrentFrame();
    auto& core = PoolCore::current();
    const auto live = core.BallAt(match::kCueBall);
    if (!live || !core.preview) return;
    auto cue = live->CloneInfo();
    const match::TableMarks& marks = frame->Marks();
    // A live cue ball on an allowed spot stays where it is; only a potted or badly placed one is
    // moved. With left at -1000, right at 1000, bottom at -2000 and the head string at -1000, it
    // goes to x 0, y -1500.
    if (cue->alive != 1 || !frame->PlacementAllowed({cue->posx, cue->posy})) {
        // Back in hand: it starts in the middle of the area behind the head string.
        cue->alive = 1;
        cue->stop = 1;
        cue->posx = (marks.left + marks.right) / 2;
        cue->posy = (marks.bottom + marks.headStringY) / 2;
    }
    const int top = frame->State().ballInHand == match::BallInHand::BehindHeadString
                        ? marks.headStringY - 1 + cue->radius
                        : marks.top;
    // Another ball may already lie on that spot, so the position goes through GetVaildPosition,
    // with the permitted area as its limits, before the table gets it.
    core.preview->GetVaildPosition(*cue, marks.left, marks.bottom, marks.right, top);
    core.SetBall(cue);
}

// Runs after each accepted shot and each concession, so the record on disk keeps up with the
// frame. A failed save is logged and does not stop the match.
void GamePVP::SaveFrame() {
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (frame && !match::SaveRecord(frame->Record(), match::MatchesFolder()))
        LogError(kTag, "the frame's record could not be saved");
}

// ---- the screen ----

void GamePVP::ShowTable() {
    // Writes the lines afresh from the match and the frame, so it can be repeated freely, except
    // while balls run: the frame is then already ahead of what the player sees.
    VMPVP* pvp = vMPVP.Get();
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!pvp || !frame) return;
    const match::MatchState& state = frame->State();
    const auto& won = match_->FramesWon();
    VMPVP::SetLine(pvp->scoreText,
                   VMPVP::Localized("{PVP/Score}", std::to_string(won[0]), std::to_string(won[1])));
    VMPVP::SetLine(pvp->group0Text, GroupLine(*match_, *frame, 0));
    VMPVP::SetLine(pvp->group1Text, GroupLine(*match_, *frame, 1));
    pvp->MarkShooter(frame->Over() ? match::kNoPlayer : state.shooter);
    VMPVP::SetLine(pvp->turnText, frame->Over()
                                      ? VMPVP::Localized("{Match/Wins}", match_->NameTerm(state.winner))
                                      : VMPVP::Localized("{Match/Turn}", match_->NameTerm(state.shooter)));
    // Before any ruling of this frame: who breaks (nothing for a frame taken up after its break).
    std::string ruling;
    if (shown_)
        ruling = DecisionWords(*match_, *shown_);
    else if (state.isBreak)
        ruling = VMPVP::Localized("{Match/Breaks}", match_->NameTerm(state.shooter));
    VMPVP::SetLine(pvp->decisionText, ruling);
    std::string hint;
    // The first case that fits wins. The bot and the remote player come first, so nobody here is
    // told to act on another's turn; ball in hand comes before the call, so a shooter who owes
    // both is told about the placement first.
    if (!frame->Over()) {
        if (match_->IsBot(state.shooter))
            hint = VMPVP::Localized("{PVP/Thinking}", match_->NameTerm(state.shooter));
        else if (online_ && online_->IsRemote(state.shooter))
            // The other player's ball in hand or call is theirs to act on, not ours.
            hint = VMPVP::Localized("{PVP/OpponentShooting}", match_->NameTerm(state.shooter));
        else if (state.ballInHand == match::BallInHand::BehindHeadString)
            hint = VMPVP::Localized("{PVP/BallInHandBehind}");
        else if (state.ballInHand == match::BallInHand::Anywhere)
            hint = VMPVP::Localized("{PVP/BallInHand}");
        else if (ShooterOnTheEight())
            hint = VMPVP::Localized(calledPocket_ == match::kNoPocket ? "{PVP/CallPocket}" : "{PVP/Called}");
        else if (state.TableOpen() && !state.isBreak)
            hint = VMPVP::Localized("{PVP/OpenTableHint}");
    }
    VMPVP::SetLine(pvp->hintText, hint);
}

void GamePVP::MarkCalledPocket() {
    VMPVP* pvp = vMPVP.Get();
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!pvp || !frame) return;
    // Stays empty when no hole has the called number or there is no main camera; MarkPocket then
    // gets no position to mark.
    std::optional<engine::Vec2> at;
    engine::Camera* camera = engine::Camera::Main();
    for (const auto& hole : frame->Layout()->holeInfos) {
        if (!hole || hole->idx != calledPocket_ || !camera) continue;
        const engine::Vec3 s = camera->WorldToScreenPoint(table::ToWorld(hole->posx, hole->posy, 0));
        at = engine::Vec2{s.x, s.y};
    }
    pvp->MarkPocket(at);
}

// ---- input ----

void GamePVP::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    // Power changes outside Playing are dropped, so the bar cannot alter the force of a shot
    // already under way.
    if (stateMachine && stateMachine->GetCurrentStateId() == PVPStateId::Playing)
        PoolCore::current().SetForce(force);
}

// The event's own hit info is not used, since Strike reads the core's. Strokes on the bot's turn
// are dropped here, while online turns are checked by MayStrike.
void GamePVP::OnEvent_HitBall(const core::HitInfo&) {
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame || match_->IsBot(frame->State().shooter)) return;
    Strike();
}

void GamePVP::OnEvent_Freeball(const core::BallInfo& ballInfo, const GameCtrUpdateType&) {
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame || !stateMachine || stateMachine->GetCurrentStateId() != PVPStateId::Playing ||
        frame->State().ballInHand == match::BallInHand::None || ballInfo.idx != match::kCueBall)
        return;
    auto& core = PoolCore::current();
    // Moves only the live ball and does not judge the spot; Strike asks the frame about it. The
    // aim is set again afterwards because the ball it starts from has moved.
    core.SetBall(std::make_shared<core::BallInfo>(ballInfo));
    core.SetAim();
}

// Returning true takes the tap for the screen, while false leaves it to the aim. A tap therefore
// goes on aiming as usual unless it calls a pocket for a person on the eight.
bool GamePVP::TakePocketTap(const engine::RaycastHit& hit) {
    const match::Frame* frame = match_ ? match_->CurrentFrame() : nullptr;
    if (!frame || !stateMachine || stateMachine->GetCurrentStateId() != PVPStateId::Playing ||
        match_->IsBot(frame->State().shooter) || !ShooterOnTheEight())
        return false;
    // The tapped point on the table plane, in the table's own units.
    const float x = hit.point.x * core::PoolDefine::WORLD2PHYSIC,
                y = hit.point.z * core::PoolDefine::WORLD2PHYSIC;
    for (const auto& hole : frame->Layout()->holeInfos) {
        if (!hole) continue;
        // A pocket of radius 60 reaches 150 units: a tap 140 from its centre calls it, one 160
        // away does not. Where two reaches overlap, the first hole in the layout wins.
        const float reach = static_cast<float>(hole->radius) * kPocketTapReach;
        if (std::hypot(x - static_cast<float>(hole->posx), y - static_cast<float>(hole->posy)) <= reach)
            return CallPocket(hole->idx);
    }
    return false;
}

// Wait ends a shot only in the Looking phase; when the core enters it in another phase, nothing
// happens here.
void GamePVP::OnEvent_CoreStateEnter(core::PoolCoreStateId id) {
    table::GamePool* pool = gamePool.Get();
    if (!pool) return;
    if (id == core::PoolCoreStateId::Work) {
        pool->Waiting();
    } else if (id == core::PoolCoreStateId::Wait && stateMachine &&
               stateMachine->GetCurrentStateId() == PVPStateId::Looking) {
        ShotAtRest();
    }
}

void GamePVP::OnButton_Talk() {
    if (auto* pvp = vMPVP.Get()) pvp->ToggleTalkList();
}

void GamePVP::OnButton_Quick(const std::string& name) {
    if (auto* pvp = vMPVP.Get()) pvp->ShowQuickMessage(name);
    // Online, a message travels as its place in kQuickMessages, so both players' games need the
    // list in the same order.
    for (int i = 0; online_ && i < static_cast<int>(std::size(kQuickMessages)); ++i)
        if (name == kQuickMessages[i]) online_->SendTalk(i);
}

void GamePVP::OnButton_Rematch() {
    // The same match goes on, so the frames already won stay in the score.
    if (stateMachine && stateMachine->GetCurrentStateId() == PVPStateId::Result)
        stateMachine->ChangeState(PVPStateId::Start);
}

// ---- back to the menu ----

void GamePVP::OnButton_BackToMain() {
    ExtentionFun::CLog("请求返回主界面");
    engine::SourceCollection* sc = sourceCollection.Get();
    ui::VMCancelConfirmPop* pop =
        sc ? sc->GetComponent<ui::VMCancelConfirmPop>("Panel_CancelConfirmPop") : nullptr;
    // A filled handle means the pop is already open, so a second press does not set it up again.
    if (!pop || cancelConfirmPop) return;
    cancelConfirmPop = engine::Handle<ui::VMCancelConfirmPop>(pop);
    pop->Initialize();
    pop->SetInfo(
        "ExitTwoPlayer", [this] { OnPopCancel(); }, [this] { OnPopConfirm(); });
    pop->Show();
}

void GamePVP::ClosePop() {
    ui::VMCancelConfirmPop* pop = cancelConfirmPop.Get();
    // The handle is emptied before the pop is hidden, so a call that comes back in here meanwhile
    // finds nothing to close. Clear also comes this way when no pop is open.
    cancelConfirmPop = {};
    if (!pop) return;
    pop->Hide();
    pop->Clear();
}

void GamePVP::OnPopCancel() { ClosePop(); }

void GamePVP::OnPopConfirm() {
    ClosePop();
    ExtentionFun::CLog("对战回到主界面！");
    // Leaving the phases first means a rack still gliding finds no Start phase when it finishes.
    // The unfinished frame is not conceded here but in Clear.
    if (stateMachine) stateMachine->ChangeState(PVPStateId::None);
    frame::GameManager::Instance().ChangeState(frame::GameStateId::GameStateMain);
}

}  // namespace banked::game
