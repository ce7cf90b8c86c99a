/*
 * Keeps this device's eight-ball table in step with a match room on the game server. Pushes from
 * the match client come in through OnPush: those about the table queue in a backlog behind a
 * relayed shot still to be played, the others are handled at once. The player's own shots go out
 * through Struck, and MayStrike decides whether a strike is allowed. After a turn the two tables
 * are compared by digest; where they differ, the server's balls and turn replace the local ones
 * through TakeUpTable, put off while a shot is still running. Start must run first, then Update
 * regularly, since the clocks, the backlog and the put-off table advance there.
 */
#include "app/pvp/OnlinePlay.h"

#include <cmath>

#include "app/menu/MenuAuthoring.h"
#include "app/manager/GameManager.h"
#include "app/pvp/GamePVP.h"
#include "app/pvp/OnlinePlayerId.h"
#include "app/pvp/PVPStates.h"
#include "app/pvp/VMPVP.h"
#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "match/table/EightBallRack.h"
#include "net/NetConfig.h"
#include "net/match/TableDigest.h"
#include "progression/PlayerInfo.h"
#include "table/GamePool.h"

namespace banked::game {

namespace wire = net::match;

namespace {

constexpr const char* kTag = "OnlinePlay";

// Empty slots are skipped, so the result can be shorter than the list and a ball is identified by
// its idx, not by its position.
std::vector<wire::WireBall> WireOf(const core::BallInfoList& balls) {
    std::vector<wire::WireBall> out;
    for (const auto& b : balls)
        if (b) out.push_back({b->idx, b->alive, b->posx, b->posy});
    return out;
}

// These balls (the frame's make) at the server's places.
core::BallInfoList Overlay(const core::BallInfoList& balls, const std::vector<wire::WireBall>& at) {
    // The places are written into the list CopyBalls returns. Balls are matched by idx: one the
    // server does not mention keeps its own place and alive flag, and an idx unknown here changes
    // nothing. Matched balls are set at rest with no linear velocity, since the wire carries
    // places but no motion.
    core::BallInfoList out = match::CopyBalls(balls);
    for (const wire::WireBall& w : at) {
        for (auto& b : out) {
            if (!b || b->idx != w.idx) continue;
            b->alive = w.alive;
            b->posx = w.posx;
            b->posy = w.posy;
            b->stop = 1;
            b->lineVelx = b->lineVely = 0;
        }
    }
    return out;
}

// The wire's numbers are 1 for solids and 2 for stripes; 0 or any other value reads as an open
// table.
match::BallGroup GroupOf(int wireGroup) {
    return wireGroup == 1   ? match::BallGroup::Solids
           : wireGroup == 2 ? match::BallGroup::Stripes
                            : match::BallGroup::Open;
}

// The name the server passes to the opponent: the player's own, or the one every build sends.
std::string NameForServer() {
    // A missing record and an empty nickname both end in "Player". PrepareFrame compares against
    // that same literal to decide whether to show the localized name instead, so the two must
    // change together.
    auto loaded = data::SaveDataManager::Instance().LoadRecord<progression::PlayerInfo>(
        data::SaveDataManager::PLAYERDATA);
    if (loaded.record && !loaded.record->nickname.empty()) return loaded.record->nickname;
    return "Player";
}

}  // namespace

const std::string& OnlineGameVersion() {
    static const std::string version = BANKED_PROJECT_VERSION;
    return version;
}

// Sent beside the game version in the client's identity. It is a literal, not derived from the
// library, so it changes only when edited here.
const std::string& OnlinePhysicsVersion() {
    // The physics library's interface: a build with other physics loads another library.
    static const std::string version = "pool_1_0";
    return version;
}

// Nothing is connected or built here; client_ and the screen's handles are filled in by Start. The
// mode is held by reference and has to outlive this object.
OnlinePlay::OnlinePlay(GamePVP& mode) : mode_(mode) {}

OnlinePlay::~OnlinePlay() {
    // The button's handler captures this object while the panel lives on, so it has to be removed
    // here; otherwise a later press would call into a destroyed object. The handles are checked
    // because the screen may already be gone.
    if (VMPVP* pvp = mode_.vMPVP.Get()) pvp->RemoveAllBtnEvents("Button_OnlineBack");
    if (auto* back = backButton_.Get()) back->SetActive(false);
    if (auto* plate = statusPlate_.Get()) plate->SetActive(false);
    VMPVP::SetLine(clockWhoText_, "");
    VMPVP::SetLine(clockText_, "");
}

void OnlinePlay::Start() {
    if (!net::NetConfig::Instance()) {
        // A static pointer, so the configuration made on the first visit outlives this object and
        // serves later ones.
        static std::unique_ptr<net::NetConfig> config = std::make_unique<net::NetConfig>();
    }
    if (VMPVP* pvp = mode_.vMPVP.Get()) BuildLines(*pvp);
    net::NetManager& net = net::NetManager::Instance();
    client_ = std::make_unique<wire::MatchClient>(
        net, wire::MatchIdentity{LoadOrCreateOnlinePlayerId(data::DataPath()), NameForServer(),
                                 OnlineGameVersion(), OnlinePhysicsVersion()});
    // Both callbacks are set before client_->Start(), so nothing reported during the start is
    // missed. They capture this, which holds because this object owns the client.
    client_->onPush = [this](const wire::MatchPush& push) { OnPush(push); };
    client_->onStatus = [this](const wire::MatchStatus& status) { OnStatus(status); };
    ShowStatus("{PVP/Online/Connecting}");
    client_->Start();
}

void OnlinePlay::BuildLines(VMPVP& pvp) {
    engine::GameObject& panel = pvp.GetGameObject();
    // The panel outlives the screen's visits: its online lines are made on the first.
    if (!panel.FindChild("Text_Clock")) {
        // The clock in the column right of the table, under the power bar: whose shot, the seconds.
        authoring::Label(nullptr, panel, "Text_ClockWho", "", "", {{1, 0}, {-66, 290}, {128, 30}}, 20,
                         authoring::kLight, true)
            ->raycastTarget = false;
        authoring::Label(nullptr, panel, "Text_Clock", "", "", {{1, 0}, {-66, 250}, {128, 50}}, 40,
                         engine::Color{255, 214, 90, 255}, true)
            ->raycastTarget = false;
        // The connection's news over the head of the table, on a plate of its own: clear of the
        // rack and of the result panel.
        engine::Image* plate =
            engine::ui::CreateImage(panel, "Image_OnlineStatus", "field_background",
                                    {{0.5f, 0.5f}, {0, 378}, {660, 124}}, engine::Color{10, 16, 26, 215});
        plate->raycastTarget = false;
        authoring::Label(nullptr, plate->GetGameObject(), "Text_OnlineStatus", "", "",
                         {{0.5f, 0.5f}, {0, 0}, {620, 112}}, 28, engine::Color{255, 255, 255, 255}, true)
            ->raycastTarget = false;
        // When nothing can be played online: straight back to the menu and its other modes.
        authoring::Button(pvp, panel, "Button_OnlineBack", "{PVP/Online/Back}",
                          {{0.5f, 0.5f}, {0, 262}, {360, 84}}, "button_blue");
    }
    // The handles are looked up again on each Start, because the controls may have been made by an
    // earlier OnlinePlay on the same panel. A control that is not found gives an empty handle.
    auto text = [&panel](const char* path) {
        engine::GameObject* o = panel.FindChild(path);
        return engine::Handle<engine::Text>(o ? o->GetComponent<engine::Text>() : nullptr);
    };
    clockWhoText_ = text("Text_ClockWho");
    clockText_ = text("Text_Clock");
    statusText_ = text("Image_OnlineStatus/Text_OnlineStatus");
    statusPlate_ = engine::Handle<engine::GameObject>(panel.FindChild("Image_OnlineStatus"));
    backButton_ = engine::Handle<engine::GameObject>(panel.FindChild("Button_OnlineBack"));
    if (auto* plate = statusPlate_.Get()) plate->SetActive(false);
    if (auto* back = backButton_.Get()) back->SetActive(false);
    // Added on each Start, even when the button already existed, since the destructor of the
    // previous OnlinePlay removed its own handler.
    pvp.AddBtnEvent("Button_OnlineBack", [this] { BackToMenu(); });
    ShowClock();
}

void OnlinePlay::BackToMenu() {
    LogInfo(kTag, "back to the menu: nothing to play online");
    if (mode_.stateMachine) mode_.stateMachine->ChangeState(PVPStateId::None);
    frame::GameManager::Instance().ChangeState(frame::GameStateId::GameStateMain);
}

void OnlinePlay::Update(float deltaTime) {
    // The network goes first, so a push delivered in these calls has already set the clocks, the
    // turn and the backlog that the steps below work on.
    net::VeskClient& connection = net::VeskClient::Instance();
    connection.Queue().Drain();
    connection.Update(deltaTime);
    if (client_) client_->Update(deltaTime);
    // The count stops at 0, which ShowClock still displays; the clock is hidden by setting -1.
    // Running out changes no turn here: the next shooter comes with the server's TurnStart.
    if (clockLeft_ > 0) {
        clockLeft_ = std::max(0.0f, clockLeft_ - deltaTime);
        ShowClock();
    }
    // This count also stops at 0 and does not go negative, so MayStrike keeps refusing until
    // PlayerOnline or Settled sets it to -1.
    if (offlineLeft_ > 0) {
        offlineLeft_ = std::max(0.0f, offlineLeft_ - deltaTime);
        ShowStatus("{PVP/Online/OpponentOffline}", std::to_string(static_cast<int>(std::ceil(offlineLeft_))));
    }
    if (takeUpAtRest_ && mode_.stateMachine &&
        mode_.stateMachine->GetCurrentStateId() != PVPStateId::Looking) {
        // Copied out before the reset, because TakeUpTable takes references and the stored pair is
        // gone by then. This runs ahead of the backlog, so a waiting shot is checked against the
        // shooter of the table just taken up.
        const auto [balls, turn] = *takeUpAtRest_;
        takeUpAtRest_.reset();
        TakeUpTable(balls, turn);
    }
    // A relayed shot waits until this table is at rest with the shooter at it.
    while (!backlog_.empty()) {
        // With no frame, or one already over, the shot could never become ready and would block
        // everything queued behind it, so it is dropped.
        if (const match::Frame* frame = CurrentFrame();
            std::holds_alternative<wire::ShotRelayed>(backlog_.front()) && (!frame || frame->Over())) {
            LogError(kTag, "ignored a relayed shot with no frame in play on this table");
            backlog_.pop_front();
            continue;
        }
        if (std::holds_alternative<wire::ShotRelayed>(backlog_.front())) {
            // Ready means the match is in Playing and the table's own state machine is not in
            // Work. Until then the loop stops at the shot, keeping the later pushes in order. Once
            // the shot is played, the pushes behind it are handled without waiting for the balls
            // to stop; TakeUpTable does its own waiting.
            const bool ready =
                mode_.stateMachine && mode_.stateMachine->GetCurrentStateId() == PVPStateId::Playing &&
                core::PoolCore::current().coreSM &&
                core::PoolCore::current().coreSM->GetCurrentStateId() != core::PoolCoreStateId::Work;
            if (!ready) break;
        }
        // Copied before the pop, which destroys the queued element.
        const wire::MatchPush push = backlog_.front();
        backlog_.pop_front();
        Handle(push);
    }
}

match::Frame* OnlinePlay::CurrentFrame() { return mode_.Match() ? mode_.Match()->CurrentFrame() : nullptr; }

// Returns true only when a frame has been dealt. The first call after a dealt frame clears the old
// match and searches again; calls after that return false until MatchFound fills found_. A missing
// table configuration or rack also returns false and leaves found_ in place for another try.
bool OnlinePlay::PrepareFrame(PVPMatch& match) {
    if (frameDealt_) {
        // The last frame is over: Rematch looks for a new opponent.
        frameDealt_ = false;
        found_.reset();
        seat_ = -1;
        turn_ = 0;
        turnShooter_ = -1;
        roomOver_ = false;
        if (client_) client_->Start();
        ShowStatus("{PVP/Online/Finding}");
        return false;
    }
    if (!found_) return false;
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    auto rack = table ? match::RackEightBall(*table) : nullptr;
    if (!rack) return false;
    // The local rack supplies the ball objects and the server their places, so both players start
    // from the same layout.
    rack->ballInfos = Overlay(rack->ballInfos, found_->rack);
    match.SetRack(rack);
    std::array<std::string, 2> names;
    for (int i = 0; i < 2; ++i) {
        const wire::MatchPlayer& p = found_->players[static_cast<std::size_t>(i)];
        names[static_cast<std::size_t>(i)] = p.name.empty() ? p.playerId : p.name;
    }
    // This screen's own player is "Player" in the screen's language ("You" would read "You breaks.")
    // unless they have a name of their own.
    if (seat_ == 0 || seat_ == 1) {
        // The seat check above matters because seat_ is -1 when unknown and would index outside
        // names. Example: at seat 1 with the default name, names[1] becomes the localized text,
        // while names[0] keeps the opponent's name, or their player id if the name is empty.
        const std::string& own = client_->Identity().name;
        names[static_cast<std::size_t>(seat_)] =
            own != "Player" ? own : VMPVP::Localized("{PVP/Online/LocalName}");
    }
    match.SetNames(names);
    match.SetBreaker(found_->breaker);
    // Marks the match in found_ as used, so the next call is taken as a rematch. Ready is sent
    // last, once rack, names and breaker are set.
    frameDealt_ = true;
    ShowStatus("");
    client_->Ready();
    return true;
}

// The relayed shot passes first because it belongs to the other seat and would fail the test
// below. For the local player the turn must be theirs by the server's word, not just by this
// table's: turn_ is 0 until the first TurnStart, and shotThisTurn_ stops a second strike while the
// server's answer to the first is on its way.
bool OnlinePlay::MayStrike(int seat) const {
    if (playingRelayed_) return true;
    // While the opponent is away the room takes no shot.
    return seat == seat_ && turnShooter_ == seat_ && turn_ > 0 && !shotThisTurn_ && offlineLeft_ < 0 &&
           !roomOver_;
}

void OnlinePlay::Struck(int seat, const match::ShotInput& input) {
    // A relayed shot also goes through the strike path; without this test it would be sent back to
    // the server as this player's own.
    if (playingRelayed_ || seat != seat_ || !client_) return;
    shotThisTurn_ = true;
    clockLeft_ = -1;
    ShowClock();
    std::optional<wire::WirePlacement> placement;
    if (input.cuePlacement)
        placement = wire::WirePlacement{input.cuePlacement->posx, input.cuePlacement->posy};
    const core::HitInfo& h = input.hitInfo;
    client_->Hit(turn_, {h.force, h.aimx, h.aimy, h.spinx, h.spiny}, placement, input.calledPocket);
}

// Only calls made for this client's seat are sent, so a call for the opponent's seat is not
// returned to the server.
void OnlinePlay::PocketCalled(int seat, int pocket) {
    if (seat == seat_ && client_) client_->SelectHole(pocket);
}

void OnlinePlay::SendTalk(int messageId) {
    if (client_) client_->Talk(messageId);
}

void OnlinePlay::Quit() {
    if (client_) client_->Quit();
}

void OnlinePlay::OnPush(const wire::MatchPush& push) {
    // The room's pushes about the table keep their order behind a shot still to be played.
    const bool tableWork =
        std::holds_alternative<wire::ShotRelayed>(push) || std::holds_alternative<wire::TurnOver>(push) ||
        std::holds_alternative<wire::TurnStart>(push) || std::holds_alternative<wire::TableSync>(push) ||
        std::holds_alternative<wire::Settled>(push);
    // A shot always joins the backlog, even an empty one, and is played from Update. Other table
    // pushes join only when something is already waiting: a TurnOver behind an unplayed shot would
    // otherwise compare its digest with the balls from before that shot.
    if (tableWork && (!backlog_.empty() || std::holds_alternative<wire::ShotRelayed>(push))) {
        backlog_.push_back(push);
        return;
    }
    Handle(push);
}

// Dispatches on the push's type at compile time. There is no final else, so a push type without a
// branch is ignored without an error.
void OnlinePlay::Handle(const wire::MatchPush& push) {
    std::visit(
        [this](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, wire::MatchFound>) {
                found_ = p;
                seat_ = client_ ? client_->Seat() : -1;
                LogInfo(kTag, "matched in room " + p.roomId + " at seat " + std::to_string(seat_));
                // Racks at once only if the mode is waiting in Start; in another state the match
                // stays in found_ for a later PrepareFrame.
                if (mode_.stateMachine && mode_.stateMachine->GetCurrentStateId() == PVPStateId::Start)
                    mode_.RackFrame();
            } else if constexpr (std::is_same_v<P, wire::TurnStart>) {
                OnTurn(p);
            } else if constexpr (std::is_same_v<P, wire::ShotRelayed>) {
                OnShot(p);
            } else if constexpr (std::is_same_v<P, wire::TurnOver>) {
                OnTurnOver(p);
            } else if constexpr (std::is_same_v<P, wire::TableSync>) {
                OnSync(p);
            } else if constexpr (std::is_same_v<P, wire::Settled>) {
                OnSettled(p);
            } else if constexpr (std::is_same_v<P, wire::PlayerOffline>) {
                // A notice about this client's own id is skipped. The wait comes in milliseconds,
                // so 30000 gives 30 seconds, which Update then counts down.
                if (found_ && p.playerId != client_->Identity().playerId) {
                    offlineLeft_ = static_cast<float>(found_->reconnectWaitMs) / 1000.0f;
                    ShowStatus("{PVP/Online/OpponentOffline}",
                               std::to_string(static_cast<int>(offlineLeft_)));
                }
            } else if constexpr (std::is_same_v<P, wire::PlayerOnline>) {
                offlineLeft_ = -1;
                ShowStatus("");
            } else if constexpr (std::is_same_v<P, wire::PlayerQuit>) {
                if (p.playerId != client_->Identity().playerId) ShowStatus("{PVP/Online/OpponentQuit}");
            } else if constexpr (std::is_same_v<P, wire::TalkRelayed>) {
                const int count = static_cast<int>(std::size(kQuickMessages));
                if (p.messageId >= count) {
                    LogError(kTag, "ignored quick message " + std::to_string(p.messageId) + ": there are " +
                                       std::to_string(count));
                } else if (VMPVP* pvp = mode_.vMPVP.Get()) {
                    pvp->ShowQuickMessage(kQuickMessages[p.messageId]);
                }
            } else if constexpr (std::is_same_v<P, wire::PocketCalled>) {
                // The opponent's call for the eight, ringed here too (its shot carries it as well).
                if (const match::Frame* frame = CurrentFrame(); frame && IsRemote(frame->State().shooter))
                    mode_.CallPocket(p.pocket);
            } else if constexpr (std::is_same_v<P, wire::TurnForced>) {
                LogInfo(kTag, "the clock ran out on turn " + std::to_string(p.turn));
                ShowStatus("{PVP/Online/TimeUp}");
            } else if constexpr (std::is_same_v<P, wire::MatchError>) {
                LogWarning(kTag, "the game server could not play the match: " + p.reason);
                // Bars further strikes through MayStrike. With a frame on the table it stays
                // visible and is put to waiting; before the deal, the server's reason is shown
                // instead.
                roomOver_ = true;
                clockLeft_ = -1;
                ShowClock();
                if (frameDealt_) {
                    ShowStatus("{PVP/Online/ServerStopped}");
                    if (auto* pool = mode_.gamePool.Get()) pool->Waiting();
                } else {
                    ShowStatus("{PVP/Online/MatchError}", p.reason);
                }
            } else if constexpr (std::is_same_v<P, wire::FoulCalled>) {
                LogInfo(kTag, "the server called a foul: " + p.reason);
            }
        },
        push);
}

// Makes the server's turn the current one and reopens the strike for its shooter. A prepare turn
// is ignored entirely, so number, shooter and clock stay as they were.
void OnlinePlay::OnTurn(const wire::TurnStart& turn) {
    if (turn.prepare) return;
    turn_ = turn.turn;
    turnShooter_ = turn.shooter;
    shotThisTurn_ = false;
    clockLeft_ = static_cast<float>(turn.clockMs) / 1000.0f;
    // The time-up notice stays through the opponent's turn and is cleared here when this player is
    // next to shoot, or in OnShot when the opponent's shot arrives.
    if (statusTerm_ == "{PVP/Online/TimeUp}" && turn.shooter == seat_) ShowStatus("");
    match::Frame* frame = CurrentFrame();
    // A table left by OnTurnOver or OnSync is used here, where the turn that belongs to it is
    // known, and dropped afterwards so it cannot be applied to a later turn.
    if (serverTable_) {
        TakeUpTable(*serverTable_, turn);
        serverTable_.reset();
    } else if (frame && !frame->Over()) {
        // The turn the server starts is the one that counts (its clock may have passed it on).
        const match::MatchState& s = frame->State();
        const bool inHand = s.ballInHand != match::BallInHand::None;
        const bool groupsAgree =
            s.groups[0] == GroupOf(turn.groups[0]) && s.groups[1] == GroupOf(turn.groups[1]);
        // Example: this table has seat 0 shooting with no ball in hand, but seat 0 ran out of time
        // and the server starts seat 1 with ball in hand. Shooter and ball in hand both differ, so
        // the server's turn is taken up with the balls left where this table has them.
        if (s.shooter != turn.shooter || inHand != turn.ballInHand || !groupsAgree) {
            LogWarning(kTag, "the server starts turn " + std::to_string(turn.turn) + " for seat " +
                                 std::to_string(turn.shooter) + ": taking its turn on this table");
            TakeUpTable(WireOf(frame->Balls()), turn);
        }
    }
    ShowClock();
}

// Replaces the local frame's state and ball places with the given ones. While the mode is Looking
// the request is stored and Update repeats it later; there is one slot, so a newer request
// replaces an older one.
void OnlinePlay::TakeUpTable(const std::vector<wire::WireBall>& balls, const wire::TurnStart& turn) {
    if (mode_.stateMachine && mode_.stateMachine->GetCurrentStateId() == PVPStateId::Looking) {
        takeUpAtRest_ = std::make_pair(balls, turn);  // the shot on the table runs to rest first
        return;
    }
    PVPMatch* match = mode_.Match();
    match::Frame* frame = CurrentFrame();
    if (!match || !frame) return;
    match::MatchState state;
    state.shooter = turn.shooter;
    state.groups = {GroupOf(turn.groups[0]), GroupOf(turn.groups[1])};
    // The break survives only if this frame was still at its break and the server keeps the cue
    // ball behind the head string. That flag counts for ball in hand only when turn.ballInHand is
    // set: true with true gives BehindHeadString, true with false gives Anywhere, and false gives
    // None either way.
    state.isBreak = frame->State().isBreak && turn.behindHeadString;
    state.ballInHand = !turn.ballInHand        ? match::BallInHand::None
                       : turn.behindHeadString ? match::BallInHand::BehindHeadString
                                               : match::BallInHand::Anywhere;
    match->TakeUpFrame(state, Overlay(frame->Balls(), balls));
    ++resyncs_;
    // The frame is fetched again because the pointer taken above may no longer be the current one
    // after TakeUpFrame.
    if (core::PoolCore::HasCurrent()) core::PoolCore::current().SetBalls(CurrentFrame()->Balls());
    // In Playing the turn has already begun with the old shooter and state, so it is begun again
    // with the new ones.
    if (mode_.stateMachine && mode_.stateMachine->GetCurrentStateId() == PVPStateId::Playing)
        mode_.BeginTurn();
}

void OnlinePlay::OnShot(const wire::ShotRelayed& shot) {
    if (shot.shooter == seat_) {
        LogWarning(kTag, "ignored a relayed shot of this client's own seat");
        return;
    }
    // Striking now would credit the shot to the wrong seat and judge it by that seat's group. It
    // is dropped, and the Resync brings the server's balls and turn instead.
    if (const match::Frame* frame = CurrentFrame(); frame && frame->State().shooter != shot.shooter) {
        // This table has someone else at it: the shot is not played as theirs, the room's table
        // is asked for instead.
        LogError(kTag, "the opponent's shot of turn " + std::to_string(shot.turn) + " is for seat " +
                           std::to_string(shot.shooter) + ", but this table has seat " +
                           std::to_string(frame->State().shooter) + " at it: taking the server's table");
        if (client_) client_->Resync();
        return;
    }
    if (statusTerm_ == "{PVP/Online/TimeUp}") ShowStatus("");
    clockLeft_ = -1;
    ShowClock();
    match::ShotInput input;
    input.hitInfo = {shot.hitInfo.force, shot.hitInfo.aimx, shot.hitInfo.aimy, shot.hitInfo.spinx,
                     shot.hitInfo.spiny};
    if (shot.cuePlacement)
        input.cuePlacement = match::CuePlacement{shot.cuePlacement->posx, shot.cuePlacement->posy};
    input.calledPocket = shot.calledPocket;
    // The flag covers exactly the PlayShot call: it lets MayStrike accept the other seat and keeps
    // Struck from sending the shot. Left set, it would let the local player strike out of turn and
    // keep their shots from the server.
    playingRelayed_ = true;
    const bool played = mode_.PlayShot(input);
    playingRelayed_ = false;
    if (!played)
        LogError(kTag, "the opponent's shot of turn " + std::to_string(shot.turn) +
                           " cannot be played on this table: waiting for the server's table");
}

void OnlinePlay::OnTurnOver(const wire::TurnOver& over) {
    const match::Frame* frame = CurrentFrame();
    if (!frame) return;
    // Both sides are compared as digests of idx, alive flag and place. The frame's balls are used
    // rather than the moving ones on the live table, because the frame plays the shot out in its
    // preview world at the strike.
    const std::string ours = wire::TableDigest(WireOf(frame->Balls()));
    if (ours == over.tableDigest) return;
    LogError(kTag, "this table disagrees with the server's after turn " + std::to_string(turn_) + " (ours " +
                       ours + ", the server's " + over.tableDigest + ")" +
                       (over.balls ? ": taking the server's balls" : ", and the server sent no balls"));
    if (over.balls) {
        // Held until the next turn starts, since TakeUpTable also needs the shooter, groups and
        // ball in hand that a TurnOver does not supply here.
        serverTable_ = over.balls;
    } else if (client_) {
        client_->Resync();  // the room answers with its table
    }
}

void OnlinePlay::OnSync(const wire::TableSync& sync) {
    LogInfo(kTag, "the table synced from the server at turn " + std::to_string(sync.turn.turn));
    // Stored before OnTurn, which takes it up in the same call. If the synced turn is a prepare
    // turn, OnTurn returns early and the balls wait for the next real one.
    serverTable_ = sync.balls;
    OnTurn(sync.turn);
}

void OnlinePlay::OnSettled(const wire::Settled& settled) {
    roomOver_ = true;
    clockLeft_ = -1;
    offlineLeft_ = -1;
    ShowClock();
    if (settled.noResult) {
        ShowStatus("{PVP/Online/ServerStopped}");
        if (auto* pool = mode_.gamePool.Get()) pool->Waiting();
        return;
    }
    match::Frame* frame = CurrentFrame();
    if (!frame) return;
    if (frame->Over()) {
        if (frame->State().winner != settled.winner)
            LogError(kTag, "this table's winner is seat " + std::to_string(frame->State().winner) +
                               ", the server's seat " + std::to_string(settled.winner) +
                               ": the server's counts");
        // Both sides agree on the winner, so the frame's own ending stands and nothing is
        // conceded.
        if (frame->State().winner == settled.winner) return;
    }
    // The frame ended away from the table: a concession, a player who did not come back.
    frame->Concede(1 - settled.winner);
    // While a shot is running the state is left alone and the balls roll on; otherwise the match
    // is closed and the result shown at once.
    if (mode_.stateMachine && mode_.stateMachine->GetCurrentStateId() != PVPStateId::Looking) {
        mode_.Match()->FrameOver();
        mode_.stateMachine->ChangeState(PVPStateId::Result);
    }
}

void OnlinePlay::OnStatus(const wire::MatchStatus& status) {
    std::visit(
        [this](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, wire::Unreachable>) {
                ShowStatus("{PVP/Online/Unreachable}");
            } else if constexpr (std::is_same_v<S, wire::EnterRefused>) {
                ShowStatus(s.err == wire::kErrVersionMismatch ? "{PVP/Online/VersionRefused}"
                                                              : "{PVP/Online/Refused}",
                           s.message);
            } else if constexpr (std::is_same_v<S, wire::Queued>) {
                ShowStatus("{PVP/Online/Finding}");
            } else if constexpr (std::is_same_v<S, wire::Reconnecting>) {
                ShowStatus("{PVP/Online/Reconnecting}");
            } else if constexpr (std::is_same_v<S, wire::Resumed>) {
                ShowStatus("");
            } else if constexpr (std::is_same_v<S, wire::ConnectionLost>) {
                clockLeft_ = -1;
                ShowStatus("{PVP/Online/ConnectionLost}");
            } else if constexpr (std::is_same_v<S, wire::RequestRefused>) {
                // Only a refused shot needs action, because it has already been played on this
                // table. Other refused requests are passed over.
                if (s.route == wire::kRouteHit) {
                    // Played here, not there: the room's table is the one that counts.
                    LogError(kTag,
                             "the server refused this client's shot: " + s.message + "; taking its table");
                    if (client_) client_->Resync();
                }
            }
        },
        status);
}

void OnlinePlay::ShowStatus(const std::string& term, const std::string& arg) {
    // The term is kept as well as shown: OnTurn and OnShot compare it to clear the time-up notice
    // without wiping some other message. An empty term clears the line and hides both the plate
    // and the back button.
    statusTerm_ = term;
    statusArg_ = arg;
    VMPVP::SetLine(statusText_, term.empty() ? std::string() : VMPVP::Localized(term, arg));
    if (auto* plate = statusPlate_.Get()) plate->SetActive(!term.empty());
    // The ends of the online road, where only the way back is left.
    static const char* const kDeadEnds[] = {"{PVP/Online/Unreachable}",   "{PVP/Online/VersionRefused}",
                                            "{PVP/Online/Refused}",       "{PVP/Online/ConnectionLost}",
                                            "{PVP/Online/ServerStopped}", "{PVP/Online/MatchError}"};
    bool deadEnd = false;
    for (const char* end : kDeadEnds) deadEnd = deadEnd || term == end;
    if (auto* back = backButton_.Get()) back->SetActive(deadEnd);
}

// Empty strings clear both lines when no clock runs or no shooter is known. Seconds are rounded
// up, so 12.3 shows as 13 and 0 appears only when the time is really used up.
void OnlinePlay::ShowClock() {
    std::string who, seconds;
    if (clockLeft_ >= 0 && turnShooter_ >= 0) {
        who = VMPVP::Localized(turnShooter_ == seat_ ? "{PVP/Online/YourClock}" : "{PVP/Online/TheirClock}");
        seconds =
            VMPVP::Localized("{PVP/Online/Seconds}", std::to_string(static_cast<int>(std::ceil(clockLeft_))));
    }
    VMPVP::SetLine(clockWhoText_, who);
    VMPVP::SetLine(clockText_, seconds);
}

}  // namespace banked::game
