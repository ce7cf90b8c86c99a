/*
 * Walks phase_ from connecting through entering and queueing to a room, and keeps it right when
 * the connection drops on the way. Requests go out through Send, whose answers hop from the I/O
 * thread to the main thread queue before touching the client. SendEnter chains the requests: enter
 * first, then join for a new match or resume for a known room. Pushes arrive through OnPushJson,
 * which checks them against phase_ before onPush sees them. roomId_ and resuming_ decide which way
 * a reconnect goes.
 */
#include "net/match/MatchClient.h"

#include "engine/core/Log.h"
#include "net/match/MatchPushReader.h"

namespace banked::net::match {
namespace {

constexpr const char* kTag = "MatchClient";

// The keys are the ones ReadHit looks for when a shot comes back in a push.
nlohmann::json HitJson(const WireHit& h) {
    return {{"force", h.force}, {"aimx", h.aimx}, {"aimy", h.aimy}, {"spinx", h.spinx}, {"spiny", h.spiny}};
}

// The error of an answer and the server's words for it: {"err": 0} or an answer without "err"
// is success; {"code": 200, ...} too.
std::pair<int, std::string> ErrorOf(const nlohmann::json& answer) {
    if (!answer.is_object()) return {kErrBadResponse, "the answer is not an object"};
    std::string message;
    // "reason" is tried first; "message" counts only when no non-empty "reason" was found.
    for (const char* key : {"reason", "message"})
        if (auto m = answer.find(key); message.empty() && m != answer.end() && m->is_string())
            message = m->get<std::string>();
    if (message.size() > kMaxTextLength) message.resize(kMaxTextLength);
    // No error value in the answer counts as 0, which Send takes as success.
    return {detail::ResponseError(answer).value_or(0), message};
}

}  // namespace

MatchClient::MatchClient(NetManager& net, MatchIdentity identity)
    : net_(net), identity_(std::move(identity)) {
    for (CmdModuleID route : MatchPushRoutes()) {
        // One handler serves all the routes, so each listener captures its own route to tell the
        // reader which record to expect.
        const ListenerToken token = net_.AddListener(
            route, std::function<void(const nlohmann::json&)>(
                       [this, route](const nlohmann::json& push) { OnPushJson(route, push); }));
        // The token is kept with its route because the destructor needs both to remove the
        // listener.
        listeners_.emplace_back(route, token);
    }
    VeskClient& client = net_.Client();
    // A task can still be waiting in the queue when this client is destroyed. The weak pointer
    // lets it notice that without touching a member.
    std::weak_ptr<int> alive = alive_;
    // Captured as a plain pointer so that the I/O thread can enqueue without reading anything
    // through `this`.
    MainThreadQueue* queue = &client.Queue();
    // Raised on the I/O thread that saw the connection drop.
    client.OnClientDisposed.Add(this, [this, alive, queue] {
        queue->Enqueue([this, alive] {
            if (alive.lock()) OnConnectionDropped();
        });
    });
    client.OnResumed.Add(this, [this] { OnConnectionResumed(); });
    client.OnResumeFailed.Add(this, [this] { OnResumeFailed(); });
}

// Takes back each registration that captured `this`. Tasks already queued are not removed; they
// find alive_ expired and return.
MatchClient::~MatchClient() {
    for (const auto& [route, token] : listeners_) net_.RemoveListener(route, token);
    VeskClient& client = net_.Client();
    client.OnClientDisposed.RemoveOwner(this);
    client.OnResumed.RemoveOwner(this);
    client.OnResumeFailed.RemoveOwner(this);
}

void MatchClient::Status(const MatchStatus& status) {
    if (onStatus) onStatus(status);
}

void MatchClient::Start() {
    // A second call while a match is being sought or played does nothing; a client that has ended
    // may start over.
    if (phase_ != Phase::Idle && phase_ != Phase::Ended) return;
    roomId_.clear();
    seat_ = -1;
    resuming_ = false;
    // An open connection with its routes bound needs no Connecting phase, so the entry goes out at
    // once.
    if (net_.CheckIsConn() && net_.RoutesBound()) {
        SendEnter();
        return;
    }
    phase_ = Phase::Connecting;
    if (net_.getClientState() == CLIENT_STATE::NOT_CONNECTED) net_.StartConnect();
    // Asked again because the attempt may have failed on the spot; the screen then hears of it
    // without waiting for Update.
    if (net_.getClientState() == CLIENT_STATE::NOT_CONNECTED) {
        phase_ = Phase::Ended;
        const std::string why = net_.Client().LastConnectFailure();
        LogWarning(kTag, "no game server to connect to: " + why);
        Status(Unreachable{why});
    }
}

// Polls the connection only while Connecting; answers, pushes and connection events drive the
// later phases. A connection that is up but has no routes bound yet matches neither branch and is
// looked at again next frame.
void MatchClient::Update(float) {
    if (phase_ != Phase::Connecting) return;
    if (net_.CheckIsConn() && net_.RoutesBound()) {
        SendEnter();
    } else if (net_.getClientState() == CLIENT_STATE::NOT_CONNECTED) {
        phase_ = Phase::Ended;
        const std::string why = net_.Client().LastConnectFailure();
        LogWarning(kTag, "the game server could not be reached: " + why);
        Status(Unreachable{why});
    }
}

void MatchClient::Cancel() {
    if (phase_ == Phase::Queued) Send(kRouteLeave, nlohmann::json::object(), nullptr);
    phase_ = Phase::Ended;
}

// Sends one request and brings its answer to the main thread. A refusal is logged and reported as
// RequestRefused before `answer` runs, so a refused entry gives two statuses: RequestRefused, then
// EnterRefused. Pass nullptr when nothing has to follow the answer.
void MatchClient::Send(const std::string& route, nlohmann::json body, Answer answer) {
    std::weak_ptr<int> alive = alive_;
    MainThreadQueue* queue = &net_.Client().Queue();
    net_.Client().request(route, body, [this, alive, queue, route, answer](const nlohmann::json& data) {
        auto [err, message] = ErrorOf(data);
        // Off the I/O thread before anything of ours is touched.
        queue->Enqueue([this, alive, route, answer, err = err, message = message] {
            if (!alive.lock()) return;
            if (err != 0) {
                LogWarning(kTag, "'" + route + "' refused (" + std::to_string(err) + ")" +
                                     (message.empty() ? std::string() : ": " + message));
                Status(RequestRefused{route, err, message});
            }
            if (answer) answer(err, message);
        });
    });
}

void MatchClient::SendEnter() {
    // A reconnect stays Reconnecting until the room answers: its pushes are the room's.
    if (!resuming_) phase_ = Phase::Entering;
    nlohmann::json body = {{"playerId", identity_.playerId},
                           {"name", identity_.name},
                           {"gameVersion", identity_.gameVersion},
                           {"physicsVersion", identity_.physicsVersion}};
    Send(kRouteEnter, std::move(body), [this](int err, const std::string& message) {
        if (err != 0) {
            phase_ = Phase::Ended;
            Status(EnterRefused{err, message});
            return;
        }
        // Reached after a drop inside a room: the server knows the player again, but the room must
        // still be asked to take him back.
        if (resuming_ && !roomId_.empty()) {
            Send(kRouteResume, {{"roomId", roomId_}}, [this](int resumeErr, const std::string&) {
                // Cleared on either outcome, so a later Start or entry does not try to resume this
                // room again.
                resuming_ = false;
                if (resumeErr != 0) {
                    // The room is gone (the wait ran out, or the match ended meanwhile).
                    phase_ = Phase::Ended;
                    Status(ConnectionLost{});
                    return;
                }
                phase_ = Phase::InRoom;
                Status(Resumed{});
            });
            return;
        }
        resuming_ = false;
        Send(kRouteJoin, nlohmann::json::object(), [this](int joinErr, const std::string&) {
            // No status here, since Send has already reported the refusal.
            if (joinErr != 0) {
                phase_ = Phase::Ended;
                return;
            }
            // The match push can overtake this answer and set InRoom, which must not fall back to
            // Queued.
            if (phase_ == Phase::Entering) phase_ = Phase::Queued;
            Status(Queued{});
        });
    });
}

// Reads the push, checks that it fits the phase, updates the phase and then hands the record on. A
// push that is malformed or out of place is logged and changes nothing.
void MatchClient::OnPushJson(CmdModuleID route, const nlohmann::json& payload) {
    std::string error;
    std::optional<MatchPush> push = ReadMatchPush(route, payload, error);
    if (!push) {
        LogError(kTag, "ignored a malformed push on '" + std::string(RouteOf(route)) + "': " + error);
        return;
    }
    if (auto* found = std::get_if<MatchFound>(&*push)) {
        // Entering is accepted too, because the push may come before the answer to the join
        // request.
        if (phase_ != Phase::Queued && phase_ != Phase::Entering) {
            LogError(kTag, "ignored a match found while not in the queue");
            return;
        }
        // The seat is the index of our id in the list: for "p-17" in second place it is 1. The
        // reader has refused equal ids, so at most one entry matches.
        int seat = -1;
        for (int i = 0; i < 2; ++i)
            if (found->players[static_cast<std::size_t>(i)].playerId == identity_.playerId) seat = i;
        if (seat < 0) {
            LogError(kTag, "ignored a match found for other players: '" + found->players[0].playerId +
                               "', '" + found->players[1].playerId + "'");
            return;
        }
        seat_ = seat;
        roomId_ = found->roomId;
        phase_ = Phase::InRoom;
    } else if (std::holds_alternative<MatchError>(*push) && phase_ == Phase::Queued) {
        phase_ = Phase::Ended;  // no match came of the queue
    } else if (phase_ != Phase::InRoom && phase_ != Phase::Reconnecting) {
        LogWarning(kTag, "ignored a push on '" + std::string(RouteOf(route)) + "' outside a room");
        return;
    }
    // Set before onPush runs, so that a handler may call Start() for the next match straight away.
    if (std::holds_alternative<Settled>(*push) || std::holds_alternative<MatchError>(*push))
        phase_ = Phase::Ended;
    if (onPush) onPush(*push);
}

void MatchClient::Ready() {
    if (phase_ == Phase::InRoom) Send(kRouteReady, {{"roomId", roomId_}}, nullptr);
}

void MatchClient::Hit(int turn, const WireHit& hitInfo, const std::optional<WirePlacement>& cuePlacement,
                      int calledPocket) {
    if (phase_ != Phase::InRoom) return;
    nlohmann::json body = {{"roomId", roomId_}, {"turn", turn}, {"hitInfo", HitJson(hitInfo)}};
    // Optional members are left out rather than sent empty; a calledPocket of -1 means the key is
    // absent.
    if (cuePlacement) body["cuePlacement"] = {{"posx", cuePlacement->posx}, {"posy", cuePlacement->posy}};
    if (calledPocket >= 0) body["calledPocket"] = calledPocket;
    Send(kRouteHit, std::move(body), nullptr);
}

void MatchClient::SelectHole(int pocket) {
    if (phase_ == Phase::InRoom) Send(kRouteSelectHole, {{"roomId", roomId_}, {"pocket", pocket}}, nullptr);
}

void MatchClient::Talk(int messageId) {
    if (phase_ == Phase::InRoom) Send(kRouteTalk, {{"roomId", roomId_}, {"messageId", messageId}}, nullptr);
}

void MatchClient::Resync() {
    // The same request as after a reconnect, but a refusal here leaves the phase alone.
    if (phase_ == Phase::InRoom) Send(kRouteResume, {{"roomId", roomId_}}, nullptr);
}

void MatchClient::Quit() {
    if (phase_ == Phase::Queued) {
        Cancel();
        return;
    }
    if (phase_ == Phase::InRoom || phase_ == Phase::Reconnecting)
        Send(kRouteQuit, {{"roomId", roomId_}}, nullptr);
    // Ended without waiting for the answer, so pushes that still arrive for the room are ignored.
    phase_ = Phase::Ended;
}

void MatchClient::OnConnectionDropped() {
    // While Connecting, Update watches the client's state itself, so a drop there is not a
    // reconnect.
    if (phase_ == Phase::Idle || phase_ == Phase::Ended || phase_ == Phase::Connecting) return;
    LogWarning(kTag, "the connection dropped: reconnecting");
    phase_ = Phase::Reconnecting;
    // Makes SendEnter keep the Reconnecting phase and ask for the room instead of the queue.
    resuming_ = true;
    Status(Reconnecting{});
}

void MatchClient::OnConnectionResumed() {
    if (phase_ != Phase::Reconnecting) return;
    LogInfo(kTag, "connected again: entering and resuming the room");
    if (roomId_.empty()) resuming_ = false;  // dropped in the queue: join it again
    SendEnter();
}

void MatchClient::OnResumeFailed() {
    // A player who quit in the meantime is already Ended and gets no ConnectionLost.
    if (phase_ != Phase::Reconnecting) return;
    LogWarning(kTag, "the connection could not be made again");
    phase_ = Phase::Ended;
    Status(ConnectionLost{});
}

}  // namespace banked::net::match
