// Two players online against the game's own server (server/, refereeing every shot with the
// native match library): the game on the real screens by touch, a second client in the test as
// the other player. Shots relayed and refereed with both tables agreeing with the server's to
// the bit, the clock running out, the opponent dropping and coming back or never coming back,
// leaving conceding, and another version refused. Skipped where the server is not installed.
#include <fstream>

#include "engine/data/JsonMapping.h"
#include "match/record/MatchRecord.h"
#include "tests/app/game/GameServer.h"
#include "tests/app/game/OnlineFixture.h"

namespace banked::game::test {
namespace {

// Plays the game's screens and a scripted opponent against a real server process. A test first
// calls StartServer, which launches the process, hands its gate port to the client's config and
// waits until an entry is answered, and then Pair seats the two players. After that the tests
// strike, drop connections or leave, and wait with a limit for messages and screen state to
// follow. Player 0 is the game and player 1 the opponent. Tables are compared by digest, so two
// simulations pass only if their balls give the same digest.
class OnlineOnServer : public OnlineScreen {
  protected:
    void SetUp() override {
        OnlineScreen::SetUp();
        // Skipping in SetUp keeps the test body from running, so no test reaches StartServer
        // without an installed server.
        if (const std::string why = GameServer::Missing(); !why.empty()) GTEST_SKIP() << why;
    }
    // The env entries let a test shorten or lengthen the server's waits. A failed ASSERT here
    // returns only from this method, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void StartServer(std::map<std::string, std::string> env = {}) {
        server = std::make_unique<GameServer>(std::move(env));
        ASSERT_TRUE(server->Start()) << server->LogTail();
        config.port = server->GatePort();
        ASSERT_TRUE(MatchServerUp()) << server->LogTail();
    }
    // The match server answers an entry (the connectors take players before it is up).
    bool MatchServerUp() {
        // Each attempt uses a new probe, so a refusal heard earlier does not count against the
        // next one. An attempt waits at most 5 seconds for an answer and a failed one is followed
        // by a 200 ms pause, so silence throughout gives up after about 260 seconds.
        for (int attempt = 0; attempt < 50; ++attempt) {
            Opponent probe("probe");
            probe.match.Start();
            // Before the game starts: the probe's own frames only.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!probe.Saw<wire::Queued>() && !probe.Saw<wire::EnterRefused>() &&
                   !probe.Saw<wire::Unreachable>() && std::chrono::steady_clock::now() < deadline) {
                probe.Pump();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (probe.Saw<wire::Queued>()) {
                // The probe has to leave the queue, or it could be matched with one of the real
                // players. The 40 pumps at 5 ms give the cancel about 200 ms to go out before the
                // probe is destroyed.
                probe.match.Cancel();
                for (int i = 0; i < 40; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(5)))
                    probe.Pump();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }
    std::string ServerLog() const override { return server ? server->LogTail() : std::string(); }

    // The next ruling the opponent hears, and the game's table once its shot is at rest there.
    std::optional<wire::TurnOver> NextRuling() {
        std::optional<wire::TurnOver> over;
        // The predicate itself stores the message, so the ruling that ends the wait is the one
        // returned. Nothing within the limit gives nullopt, which callers must check before
        // reading.
        if (!Until([&] { return (over = opponent->Take<wire::TurnOver>()).has_value(); }, 15))
            return std::nullopt;
        return over;
    }

    // Null until StartServer runs, which ServerLog allows for by returning an empty string.
    std::unique_ptr<GameServer> server;
};

TEST_F(OnlineOnServer, ShotsRefereedByTheServerLeaveBothTablesAsItsOwn) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    // The break by touch: relayed to the opponent as struck; the server's ruling names a table
    // the game's matches once the balls are at rest, and so does the opponent's own referee.
    StrikeTowards(Frame().Marks().footSpotX, Frame().Marks().footSpotY, 65536);
    // The break is already struck when the loop starts, so the first pass picks it up as shot 1.
    for (int shot = 1; shot <= 4 && !Frame().Over(); ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        // The opponent's frame has not played this shot yet, so its state still names who is
        // striking it.
        const int shooter = opponent->frame->State().shooter;
        match::ShotInput input;
        if (shooter == 0) {
            std::optional<wire::ShotRelayed> relayed;
            ASSERT_TRUE(Until([&] { return (relayed = opponent->Take<wire::ShotRelayed>()).has_value(); }))
                << ServerLog();
            EXPECT_EQ(relayed->turn, shot);
            // The relayed whole numbers are copied unchanged, so the opponent's frame plays
            // exactly the shot that was struck on the screen.
            input.hitInfo = {relayed->hitInfo.force, relayed->hitInfo.aimx, relayed->hitInfo.aimy,
                             relayed->hitInfo.spinx, relayed->hitInfo.spiny};
            if (relayed->cuePlacement)
                input.cuePlacement =
                    match::CuePlacement{relayed->cuePlacement->posx, relayed->cuePlacement->posy};
            input.calledPocket = relayed->calledPocket;
        } else {
            // The bot chooses only once the opponent's turn number has reached this shot, and the
            // same number goes out with the hit.
            ASSERT_TRUE(Until([&] { return opponent->turn == shot; })) << ServerLog();
            input = opponent->bot.Choose(*opponent->frame, opponent->preview);
            std::optional<wire::WirePlacement> at;
            if (input.cuePlacement)
                at = wire::WirePlacement{input.cuePlacement->posx, input.cuePlacement->posy};
            const core::HitInfo& h = input.hitInfo;
            opponent->match.Hit(shot, {h.force, h.aimx, h.aimy, h.spinx, h.spiny}, at, input.calledPocket);
        }
        // Played from the same input the server received, before its ruling is read, so the digest
        // below comes from an independent simulation.
        ASSERT_TRUE(opponent->frame->Shoot(opponent->preview, input));
        const auto ruling = NextRuling();
        ASSERT_TRUE(ruling) << ServerLog();
        EXPECT_EQ(wire::TableDigest(WireOf(opponent->frame->Balls())), ruling->tableDigest);
        EXPECT_EQ(ruling->nextShooter, opponent->frame->State().shooter);
        // The record count matters as much as the rest: when the ruling on shot 2 arrives, the
        // game may still be at rest after shot 1, and only a second recorded shot proves that it
        // has caught up.
        ASSERT_TRUE(Until(
            [&] {
                return Phase() != PVPStateId::Looking && AtRest() &&
                       Frame().Record().shots.size() >= static_cast<std::size_t>(shot);
            },
            30));
        EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())), ruling->tableDigest);
        if (Frame().Over()) break;
        if (opponent->frame->State().shooter == 0) {
            ASSERT_TRUE(GameToShoot()) << ServerLog();
            StrikeAtAnObjectBall();
        }
    }
    // A resync would replace the game's balls with the server's and make the digests agree anyway,
    // so the count must stay at zero.
    EXPECT_EQ(Online()->Resyncs(), 0) << "the game's table disagreed with the server's";

    // The frame's record the game keeps and the server's hold the same shots, rulings and tables
    // (the server writes the frame's whole record when the match ends: the game leaves it).
    const match::MatchRecord ours = Frame().Record();
    const std::string file = server->RecordsDir() + "/" + Online()->Client()->RoomId() + ".json";
    ASSERT_TRUE(game.TapButton("Button_Menu"));
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.TapButtonIn("Panel_CancelConfirmPop", "Button_Confirm"));
    nlohmann::json written;
    ASSERT_TRUE(Until(
        [&] {
            std::ifstream in(file);
            // With exceptions turned off, a file that is absent or half written parses to a
            // discarded value, which is not an object, so the wait simply tries again.
            written = nlohmann::json::parse(in, nullptr, false);
            return written.is_object() && written.contains("matchRecord");
        },
        10))
        << "no whole record of the room in " << file;
    const auto serverRecord =
        FromJsonText<match::MatchRecord>(written["matchRecord"].dump(), "the server's record");
    ASSERT_TRUE(serverRecord);
    // Fatal on purpose: the loop indexes both lists by the length of the first.
    ASSERT_EQ(ours.shots.size(), serverRecord->shots.size());
    for (std::size_t i = 0; i < ours.shots.size(); ++i) {
        SCOPED_TRACE("recorded shot " + std::to_string(i));
        const match::ShotRecord& a = ours.shots[i];
        const match::ShotRecord& b = serverRecord->shots[i];
        EXPECT_EQ(a.shooter, b.shooter);
        EXPECT_EQ(a.hitInfo, b.hitInfo);
        EXPECT_EQ(a.cuePlacement, b.cuePlacement);
        EXPECT_EQ(a.decision, b.decision);
        EXPECT_EQ(wire::TableDigest(WireOf(a.ballInfos)), wire::TableDigest(WireOf(b.ballInfos)));
    }
}

TEST_F(OnlineOnServer, TheServersClockPassesTheTurnWithBallInHand) {
    // Nobody strikes in this test, so the 3.5 second clock runs out well within the wait for
    // TurnForced.
    ASSERT_NO_FATAL_FAILURE(StartServer({{"BANKED_TURN_CLOCK_MS", "3500"}}));
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::TurnForced>().has_value(); }, 10)) << ServerLog();
    ASSERT_TRUE(Until([&] { return Frame().State().shooter == 1; }, 5));
    EXPECT_NE(Frame().State().ballInHand, match::BallInHand::None);
    EXPECT_EQ(Line("Text_OnlineStatus"), "Time is up: the turn passes, ball in hand.");
    EXPECT_EQ(Line("Text_ClockWho"), "Opponent");
}

TEST_F(OnlineOnServer, TheOpponentDropsAndComesBackToTheSameTable) {
    ASSERT_NO_FATAL_FAILURE(StartServer({{"BANKED_RECONNECT_WAIT_MS", "20000"}}));
    ASSERT_NO_FATAL_FAILURE(Pair());
    // Only the connection is closed. The opponent's client resumes by itself, and the 20 second
    // wait keeps the room open for it meanwhile.
    opponent->client.Close();
    ASSERT_TRUE(Until([&] { return Online()->StatusTerm() == "{PVP/Online/OpponentOffline}"; }, 5))
        << ServerLog();
    EXPECT_FALSE(Online()->MayStrike(0)) << "no shot while the opponent is away";
    ASSERT_TRUE(Until([&] { return opponent->Saw<wire::Resumed>(); }, 20)) << ServerLog();
    std::optional<wire::TableSync> sync;
    ASSERT_TRUE(Until([&] { return (sync = opponent->Take<wire::TableSync>()).has_value(); }, 5));
    // No shot has been played, so the synced table must equal the one the game still shows, with
    // player 0 to shoot.
    EXPECT_EQ(wire::TableDigest(sync->balls), wire::TableDigest(WireOf(Frame().Balls())));
    EXPECT_EQ(sync->turn.shooter, 0);
    ASSERT_TRUE(Until([&] { return Online()->StatusTerm().empty(); }, 5));
    ASSERT_TRUE(GameToShoot()) << ServerLog();
}

TEST_F(OnlineOnServer, TheGamesConnectionDropsAndItResumesTheRoom) {
    ASSERT_NO_FATAL_FAILURE(StartServer({{"BANKED_RECONNECT_WAIT_MS", "20000"}}));
    ASSERT_NO_FATAL_FAILURE(Pair());
    // Taken before the drop, so that a higher count later proves a table was received on resuming
    // and not earlier.
    const int resyncs = Online()->Resyncs();
    const std::string before = wire::TableDigest(WireOf(Frame().Balls()));
    net::VeskClient::Instance().Close();
    ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == "Reconnecting..."; }, 5));
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::PlayerOffline>().has_value(); }, 5)) << ServerLog();
    // Entered again with the same player id, the room resumed: its table taken up, still our turn.
    ASSERT_TRUE(Until([&] { return Online()->Resyncs() > resyncs && Online()->StatusTerm().empty(); }, 20))
        << ServerLog();
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::PlayerOnline>().has_value(); }, 5));
    // The table taken up from the server must be the one from before the drop, not a fresh or
    // altered rack.
    EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())), before);
    ASSERT_TRUE(GameToShoot()) << ServerLog();
    // And the break is the server's to referee as before.
    StrikeTowards(Frame().Marks().footSpotX, Frame().Marks().footSpotY, 65536);
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::ShotRelayed>().has_value(); })) << ServerLog();
    const auto ruling = NextRuling();
    ASSERT_TRUE(ruling) << ServerLog();
    ASSERT_TRUE(Until([&] { return Phase() != PVPStateId::Looking && AtRest(); }, 30));
    EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())), ruling->tableDigest);
}

TEST_F(OnlineOnServer, AnOpponentWhoNeverComesBackLosesAfterTheWait) {
    ASSERT_NO_FATAL_FAILURE(StartServer({{"BANKED_RECONNECT_WAIT_MS", "1500"}}));
    ASSERT_NO_FATAL_FAILURE(Pair());
    // With no resume attempts left the client stays away, so the 1.5 second wait runs out and
    // player 0 wins the frame.
    opponent->client.maxResumeTimes = 0;  // gone for good
    opponent->client.Close();
    ASSERT_TRUE(Until([&] { return Phase() == PVPStateId::Result; }, 15)) << ServerLog();
    EXPECT_EQ(Frame().State().winner, 0);
}

TEST_F(OnlineOnServer, APlayServerThatStopsEndsTheMatchWithNoResult) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    // Both play servers must be reported stopped; any other number ends the test here.
    ASSERT_EQ(server->KillPlayServers(), 2) << ServerLog();
    ASSERT_TRUE(
        Until([&] { return Line("Text_OnlineStatus") == "The server stopped the match, no result."; }, 15))
        << Line("Text_OnlineStatus") << "\n"
        << ServerLog();
    // The frame has no winner and is not over, yet striking is barred: the stop blocks play
    // without deciding anything.
    EXPECT_FALSE(Frame().Over()) << "no result";
    EXPECT_FALSE(Online()->MayStrike(0));
}

TEST_F(OnlineOnServer, LeavingTheFrameConcedesIt) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(game.TapButton("Button_Menu"));
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.TapButtonIn("Panel_CancelConfirmPop", "Button_Confirm"));
    std::optional<wire::Settled> settled;
    ASSERT_TRUE(Until([&] { return (settled = opponent->Take<wire::Settled>()).has_value(); }, 10))
        << ServerLog();
    EXPECT_EQ(settled->winner, 1);
    // Taken without a further wait, so the quit notice must have arrived by the time the
    // settlement is seen.
    EXPECT_TRUE(opponent->Take<wire::PlayerQuit>());
}

TEST_F(OnlineOnServer, AnotherPhysicsVersionIsRefusedInWords) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // This client stands alone, with no Pair, so the loop below has to pump it by hand.
    Opponent other("other", "pool_2_0");
    other.match.Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!other.Saw<wire::EnterRefused>() && std::chrono::steady_clock::now() < deadline) {
        other.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Without this check the loop below would pass with nothing to examine if no refusal had come.
    ASSERT_TRUE(other.Saw<wire::EnterRefused>()) << ServerLog();
    for (const auto& s : other.statuses) {
        if (const auto* refused = std::get_if<wire::EnterRefused>(&s)) {
            EXPECT_EQ(refused->err, wire::kErrVersionMismatch);
            // The refusal has to name the version pool_1_0, not the pool_2_0 that this client
            // announced.
            EXPECT_NE(refused->message.find("pool_1_0"), std::string::npos) << refused->message;
        }
    }
}

}  // namespace
}  // namespace banked::game::test
