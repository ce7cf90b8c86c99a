#pragma once
// The online match's client over the game-server connection: it connects (through NetManager's
// configured server), enters with the game's and the physics' versions, joins the queue, sends
// the match's requests and turns the room's pushes into checked records. When the connection
// drops it says so, lets the connection resume by itself, enters again with the same player id
// and asks the room to resume. Main thread only; Update(dt) once a frame.
//
//   MatchClient client(NetManager::Instance(), {"p-17", "Ann", kGameVersion, kPhysicsVersion});
//   client.onPush = [&](const MatchPush& push) { ... };
//   client.onStatus = [&](const MatchStatus& status) { ... };
//   client.Start();  // connects, enters and joins the queue
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/NetManager.h"
#include "net/match/MatchWire.h"

namespace banked::net::match {

struct MatchIdentity {
    std::string playerId;
    std::string name;
    std::string gameVersion;
    std::string physicsVersion;
};

// The connection's side of the match, for the screen.
struct Unreachable {  // no server answered: the match cannot start
    std::string why;
};
struct EnterRefused {  // the server turned this client away (another game or physics version)
    int err = 0;
    std::string message;
};
struct Queued {};        // in the queue, waiting for an opponent
struct Reconnecting {};  // the connection dropped; it is being made again
struct Resumed {};       // back in the room after a reconnect
struct ConnectionLost {  // the connection could not be made again
};
struct RequestRefused {  // the server refused a request (nothing happened on its side)
    std::string route;
    int err = 0;
    std::string message;
};
using MatchStatus =
    std::variant<Unreachable, EnterRefused, Queued, Reconnecting, Resumed, ConnectionLost, RequestRefused>;

// The error code of a refused entry when the versions differ, as the server answers it.
inline constexpr int kErrVersionMismatch = 426;

class MatchClient {
  public:
    enum class Phase { Idle, Connecting, Entering, Queued, InRoom, Reconnecting, Ended };

    MatchClient(NetManager& net, MatchIdentity identity);
    ~MatchClient();
    MatchClient(const MatchClient&) = delete;
    MatchClient& operator=(const MatchClient&) = delete;

    std::function<void(const MatchPush&)> onPush;
    std::function<void(const MatchStatus&)> onStatus;

    // Connects if need be, enters, and joins the queue.
    void Start();
    void Update(float dt);
    // Leaves the queue (before a match) and stops.
    void Cancel();

    // The room's requests; each is sent only in a room. A refusal comes as RequestRefused.
    void Ready();
    void Hit(int turn, const WireHit& hitInfo, const std::optional<WirePlacement>& cuePlacement,
             int calledPocket);
    void SelectHole(int pocket);
    void Talk(int messageId);
    // Asks the room for its table again (a play.syncMapToOther follows): after a reconnect,
    // and when this table disagrees with the server's.
    void Resync();
    // Concedes the frame and leaves the room.
    void Quit();

    Phase GetPhase() const { return phase_; }
    const std::string& RoomId() const { return roomId_; }
    const MatchIdentity& Identity() const { return identity_; }
    // This client's seat in the room (0 or 1), -1 before a match.
    int Seat() const { return seat_; }

  private:
    using Answer = std::function<void(int err, const std::string& message)>;
    void Send(const std::string& route, nlohmann::json body, Answer answer);
    void SendEnter();
    void OnPushJson(CmdModuleID route, const nlohmann::json& payload);
    void Status(const MatchStatus& status);
    void OnConnectionDropped();
    void OnConnectionResumed();
    void OnResumeFailed();

    NetManager& net_;
    MatchIdentity identity_;
    Phase phase_ = Phase::Idle;
    std::string roomId_;
    int seat_ = -1;
    bool resuming_ = false;  // entering again after a reconnect, to resume the room
    std::vector<std::pair<CmdModuleID, ListenerToken>> listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace banked::net::match
