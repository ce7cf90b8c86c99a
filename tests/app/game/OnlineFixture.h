#pragma once
// The online screen's test set-up: the game on the real screens (by touch, offscreen) and the
// other player, a second client in the test on the same game server, which can also referee a
// shot with the frame's own rules. The server itself is the test's (the scripted match server
// of tests/peer, or the game's server).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <thread>

#include "app/manager/GameManager.h"
#include "app/pvp/GamePVP.h"
#include "app/pvp/OnlinePlay.h"
#include "app/states/GameStatePVP.h"
#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "core/pool/PoolPreview.h"
#include "engine/ui/Text.h"
#include "match/bot/StrengthBot.h"
#include "match/frame/Frame.h"
#include "match/table/EightBallRack.h"
#include "net/NetConfig.h"
#include "net/NetManager.h"
#include "net/match/MatchClient.h"
#include "net/match/TableDigest.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/app/game/GameRunner.h"

namespace banked::game::test {

using frame::GameManager;
using frame::GameStateId;
namespace wire = net::match;

inline GamePVP* Mode() {
    auto& gm = GameManager::Instance();
    if (!gm.stateMachine || gm.CurrentStateId() != GameStateId::GameStatePVP) return nullptr;
    auto* state = dynamic_cast<GameStatePVP*>(gm.stateMachine->GetState(GameStateId::GameStatePVP));
    return state ? state->gamePVP.get() : nullptr;
}
inline OnlinePlay* Online() { return Mode() ? Mode()->Online() : nullptr; }

inline std::shared_ptr<core::PoolInfo> Rack() {
    return match::RackEightBall(*core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD));
}

inline std::vector<wire::WireBall> WireOf(const core::BallInfoList& balls) {
    std::vector<wire::WireBall> out;
    for (const auto& b : balls)
        if (b) out.push_back({b->idx, b->alive, b->posx, b->posy});
    return out;
}

inline nlohmann::json RackJson() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& b : WireOf(Rack()->ballInfos))
        list.push_back({{"idx", b.idx}, {"alive", b.alive}, {"posx", b.posx}, {"posy", b.posy}});
    return list;
}

// The other player: a client of its own on the same server, and the referee of every shot.
struct Opponent {
    net::MainThreadQueue queue;
    net::VeskClient client{queue};
    net::NetManager net{client};
    wire::MatchClient match;
    std::deque<wire::MatchPush> pushes;
    std::vector<wire::MatchStatus> statuses;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    // The referee's frame, from the rack the server deals.
    std::unique_ptr<match::Frame> frame = std::make_unique<match::Frame>(Rack(), 0, "referee");
    core::PoolPreview preview;
    match::StrengthBot bot{match::BotStrength::Easy, 7};
    int turn = 0;

    explicit Opponent(const std::string& id = "bob", const std::string& physics = OnlinePhysicsVersion())
        : match(net, {id, "Bob", OnlineGameVersion(), physics}) {
        client.retryWaitTime = 0.2f;
        preview.Initialize(frame->Layout());
        match.onPush = [this](const wire::MatchPush& p) {
            pushes.push_back(p);
            if (auto* found = std::get_if<wire::MatchFound>(&p)) {
                auto rack = Rack();
                for (const wire::WireBall& w : found->rack)
                    for (auto& b : rack->ballInfos)
                        if (b->idx == w.idx) b->alive = w.alive, b->posx = w.posx, b->posy = w.posy;
                frame = std::make_unique<match::Frame>(rack, found->breaker, "referee");
                match.Ready();
            }
            if (auto* t = std::get_if<wire::TurnStart>(&p); t && !t->prepare) turn = t->turn;
        };
        match.onStatus = [this](const wire::MatchStatus& s) { statuses.push_back(s); };
    }
    void Pump() {
        const auto now = std::chrono::steady_clock::now();
        queue.Drain();
        client.Update(std::chrono::duration<float>(now - last).count());
        match.Update(0);
        last = now;
    }
    template <typename P>
    std::optional<P> Take() {
        for (auto it = pushes.begin(); it != pushes.end(); ++it)
            if (auto* p = std::get_if<P>(&*it)) {
                P out = *p;
                pushes.erase(it);
                return out;
            }
        return std::nullopt;
    }
    template <typename S>
    bool Saw() const {
        for (const auto& s : statuses)
            if (std::holds_alternative<S>(s)) return true;
        return false;
    }
    void Script(const std::string& route, const nlohmann::json& body) {
        client.request(route, body, [](const nlohmann::json&) {});
    }
    // Plays the shot on the referee's frame and tells the room the ruling and the next turn.
    void Rule(const match::ShotInput& input) {
        ASSERT_TRUE(frame->Shoot(preview, input)) << "the referee refused the shot";
        const match::MatchState& s = frame->State();
        nlohmann::json balls = nlohmann::json::array();
        for (const auto& b : WireOf(frame->Balls()))
            balls.push_back({{"idx", b.idx}, {"alive", b.alive}, {"posx", b.posx}, {"posy", b.posy}});
        nlohmann::json body = {
            {"balls", balls},
            {"turnOver",
             {{"nextShooter", s.shooter}, {"tableDigest", wire::TableDigest(WireOf(frame->Balls()))}}}};
        if (frame->Over()) {
            body["winner"] = s.winner;
        } else {
            body["next"] = {{"turn", turn + 1},
                            {"shooter", s.shooter},
                            {"ballInHand", s.ballInHand != match::BallInHand::None},
                            {"behindHeadString", s.ballInHand == match::BallInHand::BehindHeadString},
                            {"groups", {static_cast<int>(s.groups[0]), static_cast<int>(s.groups[1])}}};
        }
        Script("peer.script.rule", body);
    }
};

class OnlineScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        net::NetManager::Instance();  // the game's connection is the registered one
        net::VeskClient::Instance().retryWaitTime = 0.2f;
    }
    void TearDown() override {
        game.Stop();
        // No resume of this test's connection into the next test's server.
        net::NetManager::Instance().ReturnToLauncher();
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
    }

    // Frames of the game (and the opponent's client) until `done`, within `seconds` of real time.
    bool Until(const std::function<bool()>& done, double seconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (opponent) opponent->Pump();
            game.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::string Line(const char* name) {
        engine::GameObject* o = game.Active(name);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<hidden>");
    }
    PVPStateId Phase() {
        GamePVP* mode = Mode();
        return mode && mode->stateMachine ? mode->stateMachine->GetCurrentStateId() : PVPStateId::None;
    }
    const match::Frame& Frame() { return *Mode()->Match()->CurrentFrame(); }
    bool AtRest() {
        return core::PoolCore::current().coreSM &&
               core::PoolCore::current().coreSM->GetCurrentStateId() != core::PoolCoreStateId::Work;
    }
    // The game's player at the table with the server's turn started.
    bool GameToShoot(double seconds = 20) {
        if (!Until([&] { return Phase() == PVPStateId::Playing && AtRest() && Online()->MayStrike(0); },
                   seconds))
            return false;
        game.RunSeconds(0.3);  // the tools settle
        return true;
    }
    // The game on the server (seat 0) and paired with the opponent (seat 1), the break at the table.
    void Pair() {
        GameManager::Instance().pvpOpponent = frame::PVPOpponent::Online;
        game.Start("pvp");
        ASSERT_TRUE(Until([] { return Online() && Online()->StatusTerm() == "{PVP/Online/Finding}"; }))
            << ServerLog();
        opponent = std::make_unique<Opponent>();
        opponent->match.Start();
        ASSERT_TRUE(GameToShoot()) << ServerLog();
        ASSERT_EQ(Online()->Seat(), 0);
    }
    // A touch on the table towards (x, y) and the power bar pulled: the game's strike.
    void StrikeTowards(int x, int y, int force) {
        const core::BallInfo cue = *core::PoolCore::current().BallAt(0);
        const double dx = x - cue.posx, dy = y - cue.posy, length = std::hypot(dx, dy);
        const double reach = std::max(0.0, length - 4000);
        game.Tap(game.ScreenOfTable(cue.posx + static_cast<int>(dx / length * reach),
                                    cue.posy + static_cast<int>(dy / length * reach)));
        ASSERT_TRUE(game.PullPowerBar(force));
    }
    void StrikeAtAnObjectBall() {
        for (const auto& b : Frame().Balls())
            if (b && b->idx != 0 && b->alive == 1) return StrikeTowards(b->posx, b->posy, 65536 / 2);
    }
    // The game's frame and the referee's hold the same balls, to the bit.
    void TablesAgree() {
        EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())),
                  wire::TableDigest(WireOf(opponent->frame->Balls())));
        EXPECT_EQ(Frame().State().shooter, opponent->frame->State().shooter);
    }

    // What the server said, for a failure's message.
    virtual std::string ServerLog() const = 0;

    net::NetConfig config;
    std::unique_ptr<Opponent> opponent;
    GameRunner game;
};

}  // namespace banked::game::test
