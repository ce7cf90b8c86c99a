#pragma once
// The online side of the two-player screen: it finds an opponent on the game server, racks the
// frame the server dealt, sends the local player's strikes and plays the opponent's as they
// arrive, from the same balls. The server's ruling is what counts: at rest each table's digest
// is checked against the server's, and a table that disagrees is taken up at the server's
// balls (logged; it must never happen). It shows the turn clock, the opponent offline, the
// reconnection, a server that stopped the match, and a version the server refuses, in words.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "match/frame/Frame.h"
#include "net/match/MatchClient.h"

namespace banked::game {

class GamePVP;
class PVPMatch;
class VMPVP;

// What this build tells the server it plays: the game's version and the physics library's.
const std::string& OnlineGameVersion();
const std::string& OnlinePhysicsVersion();

class OnlinePlay {
  public:
    explicit OnlinePlay(GamePVP& mode);
    ~OnlinePlay();
    OnlinePlay(const OnlinePlay&) = delete;
    OnlinePlay& operator=(const OnlinePlay&) = delete;

    // Adds the clock and status lines to the panel, connects, enters and joins the queue.
    void Start();
    void Update(float deltaTime);

    // Sets the match up for the frame the server dealt (the rack, the names, the breaker);
    // false while there is none yet, or when the last frame is over (then a new opponent is
    // looked for).
    bool PrepareFrame(PVPMatch& match);
    // The seat the other player shoots from.
    bool IsRemote(int seat) const { return seat_ >= 0 && seat != seat_; }
    // The shooter may strike now: the server started this seat's turn, and it has not shot.
    bool MayStrike(int seat) const;
    // The strike was played on this table: a local one is sent to the server.
    void Struck(int seat, const match::ShotInput& input);
    // The shooter called a pocket for the eight: a local call is sent to the opponent.
    void PocketCalled(int seat, int pocket);
    void SendTalk(int messageId);
    // Concedes a frame in play, or leaves the queue.
    void Quit();

    // For the tests and the screen.
    int Seat() const { return seat_; }
    int Turn() const { return turn_; }
    float ClockLeft() const { return clockLeft_; }
    const std::string& StatusTerm() const { return statusTerm_; }
    net::match::MatchClient* Client() { return client_.get(); }
    int Resyncs() const { return resyncs_; }

  private:
    void OnPush(const net::match::MatchPush& push);
    void Handle(const net::match::MatchPush& push);
    void OnStatus(const net::match::MatchStatus& status);
    void OnTurn(const net::match::TurnStart& turn);
    void OnShot(const net::match::ShotRelayed& shot);
    void OnTurnOver(const net::match::TurnOver& over);
    void OnSync(const net::match::TableSync& sync);
    void OnSettled(const net::match::Settled& settled);
    void TakeUpTable(const std::vector<net::match::WireBall>& balls, const net::match::TurnStart& turn);
    void ShowStatus(const std::string& term, const std::string& arg = {});
    void ShowClock();
    void BuildLines(VMPVP& pvp);
    void BackToMenu();
    match::Frame* CurrentFrame();

    GamePVP& mode_;
    std::unique_ptr<net::match::MatchClient> client_;
    engine::Handle<engine::Text> clockWhoText_, clockText_, statusText_;
    engine::Handle<engine::GameObject> statusPlate_, backButton_;
    std::optional<net::match::MatchFound> found_;
    bool frameDealt_ = false;
    int seat_ = -1;
    int turn_ = 0;
    int turnShooter_ = -1;
    bool shotThisTurn_ = false;
    bool roomOver_ = false;  // settled, or stopped by the server
    bool playingRelayed_ = false;
    float clockLeft_ = -1;
    float offlineLeft_ = -1;  // the opponent's wait, counted down while they are away
    std::optional<std::vector<net::match::WireBall>> serverTable_;  // when ours disagreed
    std::deque<net::match::MatchPush> backlog_;
    std::optional<std::pair<std::vector<net::match::WireBall>, net::match::TurnStart>>
        takeUpAtRest_;  // table work waiting behind a relayed shot
    std::string statusTerm_;
    std::string statusArg_;
    int resyncs_ = 0;
};

}  // namespace banked::game
