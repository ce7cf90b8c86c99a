// Two players online, on the real screens against the scripted match server of tests/peer: the
// game is one player (by touch), a second client in the test is the other and referees each
// shot with the frame's own rules, as the game's server does. Paired from the chooser, shots
// relayed both ways with the tables agreeing to the bit, the clock running out, the opponent
// dropping and coming back, the game itself reconnecting, the frame ended away from the table,
// and a server that is unreachable or plays another version.
#include <filesystem>
#include <fstream>

#include "engine/data/SaveDataManager.h"
#include "progression/PlayerInfo.h"
#include "tests/app/game/MatchPeer.h"
#include "tests/app/game/OnlineFixture.h"

namespace banked::game::test {
namespace {

class OnlineMatch : public OnlineScreen {
  protected:
    void StartPeer(std::map<std::string, std::string> env = {}) {
        env.emplace("PEER_GAME_VERSION", OnlineGameVersion());
        env.emplace("PEER_PHYSICS_VERSION", OnlinePhysicsVersion());
        env.emplace("PEER_RACK", RackJson().dump());
        peer = std::make_unique<MatchPeer>(env);
        ASSERT_TRUE(peer->Start()) << peer->LogTail();
        config.port = peer->GatePort();
    }
    std::string ServerLog() const override { return peer ? peer->LogTail() : std::string(); }

    std::unique_ptr<MatchPeer> peer;
};

TEST_F(OnlineMatch, PairedFromTheChooserShotsRelayedBothWaysAndTheTablesAgree) {
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    game.Start("game");
    ASSERT_TRUE(Until([&] {
        return GameManager::Instance().CurrentStateId() == GameStateId::GameStateMain &&
               game.IsShown("Button_TwoPlayers");
    }));
    game.RunSeconds(1);
    ASSERT_TRUE(game.TapButton("Button_TwoPlayers"));
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.TapButtonIn("Panel_PVPModePop", "Button_Online"));
    ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == "Finding an opponent..."; }))
        << peer->LogTail();

    opponent = std::make_unique<Opponent>();
    opponent->match.Start();
    ASSERT_TRUE(GameToShoot()) << peer->LogTail();
    EXPECT_FALSE(game.IsShown("Image_OnlineStatus")) << Line("Text_OnlineStatus");
    EXPECT_EQ(Line("Text_ClockWho"), "Your shot");
    EXPECT_NE(Line("Text_Clock").find(" s"), std::string::npos) << Line("Text_Clock");
    EXPECT_NE(Line("Text_Group1").find("Bob"), std::string::npos) << Line("Text_Group1");

    // The break, by touch: relayed to the opponent exactly as struck, and refereed there.
    StrikeTowards(Frame().Marks().footSpotX, Frame().Marks().footSpotY, 65536);
    std::optional<wire::ShotRelayed> relayed;
    ASSERT_TRUE(Until([&] { return (relayed = opponent->Take<wire::ShotRelayed>()).has_value(); }));
    EXPECT_EQ(relayed->turn, 1);
    EXPECT_EQ(relayed->shooter, 0);
    const match::ShotRecord& played = Frame().Record().shots.back();
    EXPECT_EQ(relayed->hitInfo, (wire::WireHit{played.hitInfo.force, played.hitInfo.aimx, played.hitInfo.aimy,
                                               played.hitInfo.spinx, played.hitInfo.spiny}));
    match::ShotInput input;
    input.hitInfo = {relayed->hitInfo.force, relayed->hitInfo.aimx, relayed->hitInfo.aimy,
                     relayed->hitInfo.spinx, relayed->hitInfo.spiny};
    if (relayed->cuePlacement)
        input.cuePlacement = match::CuePlacement{relayed->cuePlacement->posx, relayed->cuePlacement->posy};
    opponent->Rule(input);

    // Then three more shots, whoever's they are: the opponent's are played on the game's table.
    for (int shot = 2; shot <= 4 && !Frame().Over(); ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        ASSERT_TRUE(
            Until([&] { return Online()->Turn() == shot && Phase() == PVPStateId::Playing && AtRest(); }, 30))
            << peer->LogTail();
        TablesAgree();
        if (Frame().State().shooter == 0) {
            ASSERT_TRUE(GameToShoot());
            StrikeAtAnObjectBall();
            ASSERT_TRUE(Until([&] { return (relayed = opponent->Take<wire::ShotRelayed>()).has_value(); }));
            input = {};
            input.hitInfo = {relayed->hitInfo.force, relayed->hitInfo.aimx, relayed->hitInfo.aimy,
                             relayed->hitInfo.spinx, relayed->hitInfo.spiny};
            if (relayed->cuePlacement)
                input.cuePlacement =
                    match::CuePlacement{relayed->cuePlacement->posx, relayed->cuePlacement->posy};
            input.calledPocket = relayed->calledPocket;
        } else {
            EXPECT_EQ(Line("Text_ClockWho"), "Opponent");
            input = opponent->bot.Choose(*opponent->frame, opponent->preview);
            std::optional<wire::WirePlacement> at;
            if (input.cuePlacement)
                at = wire::WirePlacement{input.cuePlacement->posx, input.cuePlacement->posy};
            const core::HitInfo& h = input.hitInfo;
            opponent->match.Hit(opponent->turn, {h.force, h.aimx, h.aimy, h.spinx, h.spiny}, at,
                                input.calledPocket);
        }
        opponent->Rule(input);
    }
    ASSERT_TRUE(Until([&] { return Phase() != PVPStateId::Looking && AtRest(); }, 30));
    TablesAgree();
    EXPECT_EQ(Online()->Resyncs(), 0) << "the tables disagreed on a shot";
}

TEST_F(OnlineMatch, AGameStartedAgainOverTheSameDataEntersAsTheSamePlayer) {
    // The id an earlier run of the game kept in its data folder.
    const std::string id = "p-00000000beef";
    std::filesystem::create_directories(game.DataFolder());
    std::ofstream(game.DataFolder() / "OnlinePlayer.json") << "{\"playerId\":\"" << id << "\"}";
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    std::optional<wire::MatchFound> found;
    ASSERT_TRUE(Until([&] { return (found = opponent->Take<wire::MatchFound>()).has_value(); }));
    EXPECT_EQ(found->players[0].playerId, id);

    // The game closed and opened again: a new connection enters with the id the first one kept.
    game.Stop();
    net::NetManager::Instance().ReturnToLauncher();
    GameManager::Instance().pvpOpponent = frame::PVPOpponent::Online;
    game.Start("pvp");
    ASSERT_TRUE(Until([] { return Online() && Online()->StatusTerm() == "{PVP/Online/Finding}"; }))
        << (Online() ? Online()->StatusTerm() : "no online play") << "\n"
        << peer->LogTail();
    opponent = std::make_unique<Opponent>("carol");
    opponent->match.Start();
    ASSERT_TRUE(Until([&] { return (found = opponent->Take<wire::MatchFound>()).has_value(); }))
        << peer->LogTail();
    const auto& other = found->players[0].playerId == "carol" ? found->players[1] : found->players[0];
    EXPECT_EQ(other.playerId, id);
}

TEST_F(OnlineMatch, APlayerWithANameOfTheirOwnIsShownAndSentByIt) {
    progression::PlayerInfo player;
    player.nickname = "Ann";
    ASSERT_TRUE(data::SaveDataManager::Instance().Save(player, data::SaveDataManager::PLAYERDATA));
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    EXPECT_EQ(Mode()->Match()->NameTerm(Online()->Seat()), "Ann");
    std::optional<wire::MatchFound> found;
    ASSERT_TRUE(Until([&] { return (found = opponent->Take<wire::MatchFound>()).has_value(); }));
    EXPECT_EQ(found->players[0].name, "Ann");
}

TEST_F(OnlineMatch, TheClockRunningOutPassesTheTurnWithBallInHand) {
    ASSERT_NO_FATAL_FAILURE(StartPeer({{"PEER_CLOCK_MS", "3500"}}));
    ASSERT_NO_FATAL_FAILURE(Pair());
    EXPECT_EQ(Line("Text_ClockWho"), "Your shot");
    EXPECT_NE(Line("Text_Clock").find(" s"), std::string::npos) << Line("Text_Clock");
    // No shot: the turn passes as a foul, the opponent has the ball in hand anywhere.
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::TurnForced>().has_value(); }, 10)) << peer->LogTail();
    ASSERT_TRUE(Until([&] { return Frame().State().shooter == 1; }, 5));
    EXPECT_EQ(Frame().State().ballInHand, match::BallInHand::Anywhere);
    EXPECT_EQ(Line("Text_OnlineStatus"), "Time is up: the turn passes, ball in hand.");
    EXPECT_EQ(Line("Text_ClockWho"), "Opponent");
    // The ball in hand is the opponent's to place: this screen only waits for it.
    EXPECT_EQ(Line("Text_Hint"), "Waiting for Bob to shoot");
    // The opponent lets it run out too: the game's player has the ball in hand.
    ASSERT_TRUE(Until([&] { return Frame().State().shooter == 0 && Online()->MayStrike(0); }, 10));
    EXPECT_EQ(Frame().State().ballInHand, match::BallInHand::Anywhere);
    EXPECT_EQ(Line("Text_Hint"), "Ball in hand: drag the cue ball");
    EXPECT_FALSE(game.IsShown("Image_OnlineStatus")) << Line("Text_OnlineStatus");
}

TEST_F(OnlineMatch, TheOpponentDropsAndComesBackThenTheGameReconnectsAndResumes) {
    ASSERT_NO_FATAL_FAILURE(StartPeer({{"PEER_OFFLINE_WAIT_MS", "30000"}}));
    ASSERT_NO_FATAL_FAILURE(Pair());
    // The opponent's connection drops: the game shows it away, counting the wait down.
    opponent->client.Close();
    ASSERT_TRUE(Until([&] { return Online()->StatusTerm() == "{PVP/Online/OpponentOffline}"; }, 5));
    EXPECT_EQ(Line("Text_OnlineStatus").rfind("Opponent offline, waiting (", 0), 0u)
        << Line("Text_OnlineStatus");
    // It reconnects by itself, enters again and resumes: the game hears it is back, and the
    // opponent gets the table.
    ASSERT_TRUE(Until([&] { return opponent->Saw<wire::Resumed>(); }, 20)) << peer->LogTail();
    ASSERT_TRUE(Until([&] { return Online()->StatusTerm().empty(); }, 5));
    const auto sync = opponent->Take<wire::TableSync>();
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->balls, WireOf(Rack()->ballInfos));
    EXPECT_EQ(sync->turn.shooter, 0);

    // Now the game's own connection drops: "Reconnecting...", then the room resumed and the
    // table taken up as the server keeps it, still the game's turn.
    const int resyncs = Online()->Resyncs();
    net::VeskClient::Instance().Close();
    ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == "Reconnecting..."; }, 5));
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::PlayerOffline>().has_value(); }, 5));
    ASSERT_TRUE(Until([&] { return Online()->Resyncs() > resyncs && Online()->StatusTerm().empty(); }, 20))
        << peer->LogTail();
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::PlayerOnline>().has_value(); }, 5));
    EXPECT_EQ(Frame().State().shooter, 0);
    EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())), wire::TableDigest(WireOf(Rack()->ballInfos)));
    ASSERT_TRUE(GameToShoot());
}

TEST_F(OnlineMatch, AFrameEndedAwayFromTheTable) {
    struct Case {
        const char* name;
        bool opponentQuits;  // else the server pushes `route`
        const char* route;
        nlohmann::json payload;
        const char* status;
        PVPStateId phase;
    };
    const Case cases[] = {
        {"opponent-quits", true, "", {}, "Your opponent left the frame.", PVPStateId::Result},
        {"settled-without-result",
         false,
         "play.settle",
         {{"winner", -1}, {"noResult", true}, {"reason", "stopped"}},
         "The server stopped the match, no result.",
         PVPStateId::Playing},
        {"play-server-gone",
         false,
         "match.matchError",
         {{"roomId", "room-1"}, {"reason", "the play server stopped"}},
         "The server stopped the match, no result.",
         PVPStateId::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartPeer());
        ASSERT_NO_FATAL_FAILURE(Pair());
        if (c.opponentQuits)
            opponent->match.Quit();
        else
            opponent->Script("peer.script.push", {{"route", c.route}, {"payload", c.payload}});
        ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == c.status; }, 10)) << peer->LogTail();
        ASSERT_TRUE(Until([&] { return Phase() == c.phase; }, 5));
        if (c.opponentQuits) EXPECT_EQ(Frame().State().winner, 0);
        if (!c.opponentQuits) {
            EXPECT_FALSE(Frame().Over()) << "no result";
            EXPECT_FALSE(Online()->MayStrike(0)) << "nothing more to play";
        } else {
            // Rematch looks for a new opponent, and the next frame is played with them.
            game.RunSeconds(0.5);
            ASSERT_TRUE(game.TapButton("Button_Rematch"));
            ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == "Finding an opponent..."; }, 5));
            opponent = std::make_unique<Opponent>();
            opponent->match.Start();
            ASSERT_TRUE(GameToShoot()) << peer->LogTail();
            EXPECT_FALSE(Frame().Over());
            EXPECT_TRUE(Frame().Record().shots.empty());
        }
        game.Stop();
        opponent.reset();
        net::NetManager::Instance().ReturnToLauncher();
    }
}

TEST_F(OnlineMatch, LeavingTheFrameConcedesItToTheOpponent) {
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(game.TapButton("Button_Menu"));
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.TapButtonIn("Panel_CancelConfirmPop", "Button_Confirm"));
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateMain);
    std::optional<wire::Settled> settled;
    ASSERT_TRUE(Until([&] { return (settled = opponent->Take<wire::Settled>()).has_value(); }, 10));
    EXPECT_EQ(settled->winner, 1);
    EXPECT_TRUE(opponent->Take<wire::PlayerQuit>());
}

// A room that pushes what it should not: each push is logged and ignored, the table unchanged,
// and the match goes on (the break is still the game's, and it is relayed).
TEST_F(OnlineMatch, HostilePushesAreIgnoredAndTheMatchGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    const std::string me = Online()->Client()->Identity().playerId;
    const std::string before = wire::TableDigest(WireOf(Frame().Balls()));
    const nlohmann::json hit = {{"force", 30000}, {"aimx", 0}, {"aimy", 65536}};
    nlohmann::json seventeen = nlohmann::json::array();
    for (int i = 0; i < 17; ++i) seventeen.push_back({{"idx", i % 16}, {"posx", 0}, {"posy", 0}});
    const std::pair<const char*, nlohmann::json> hostile[] = {
        {"play.hit", {{"turn", "one"}, {"shooter", 1}, {"hitInfo", hit}}},
        {"play.hit", {{"turn", 1}, {"shooter", 0}, {"hitInfo", hit}}},  // this client's own seat
        {"play.hit", {{"turn", 1}, {"shooter", 1}, {"hitInfo", hit}}},  // the opponent, out of turn
        {"play.hit",
         {{"turn", 1}, {"shooter", 1}, {"hitInfo", {{"force", 1 << 20}, {"aimx", 0}, {"aimy", 1}}}}},
        {"play.startTurn", {{"turn", 2}, {"shooter", 5}}},
        {"play.syncMapToOther", {{"ballInfos", seventeen}, {"turn", 1}, {"state", {{"shooter", 1}}}}},
        {"match.success",
         {{"roomId", "elsewhere"},
          {"players", {{{"playerId", "x"}}, {{"playerId", "y"}}}},
          {"breaker", 1},
          {"rack", RackJson()}}},
        {"play.talk", {{"messageId", 50}}},
        {"play.settle", {{"reason", "no winner given"}}},
        {"play.turnOver", "not an object"},
    };
    for (const auto& [route, payload] : hostile)
        opponent->Script("peer.script.push", {{"to", me}, {"route", route}, {"payload", payload}});
    game.RunSeconds(0.5);
    ASSERT_TRUE(Until([&] { return Phase() == PVPStateId::Playing && AtRest(); }, 5));
    EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())), before);
    EXPECT_EQ(Frame().State().shooter, 0);
    EXPECT_TRUE(Frame().Record().shots.empty());
    EXPECT_FALSE(Frame().Over());
    ASSERT_TRUE(GameToShoot());
    StrikeTowards(Frame().Marks().footSpotX, Frame().Marks().footSpotY, 65536);
    ASSERT_TRUE(Until([&] { return opponent->Take<wire::ShotRelayed>().has_value(); }));
}

// Ours must never differ from the server's table; when it does, the server's is taken up.
TEST_F(OnlineMatch, ATableThatDisagreesTakesUpTheServersBalls) {
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    StrikeTowards(Frame().Marks().footSpotX, Frame().Marks().footSpotY, 65536);
    std::optional<wire::ShotRelayed> relayed;
    ASSERT_TRUE(Until([&] { return (relayed = opponent->Take<wire::ShotRelayed>()).has_value(); }));
    match::ShotInput input;
    input.hitInfo = {relayed->hitInfo.force, relayed->hitInfo.aimx, relayed->hitInfo.aimy,
                     relayed->hitInfo.spinx, relayed->hitInfo.spiny};
    if (relayed->cuePlacement)
        input.cuePlacement = match::CuePlacement{relayed->cuePlacement->posx, relayed->cuePlacement->posy};
    // The server's table: the referee's, with one ball a unit off.
    ASSERT_TRUE(opponent->frame->Shoot(opponent->preview, input));
    auto server = WireOf(opponent->frame->Balls());
    for (auto& b : server)
        if (b.idx == 8) b.posx += 1;
    nlohmann::json balls = nlohmann::json::array();
    for (const auto& b : server)
        balls.push_back({{"idx", b.idx}, {"alive", b.alive}, {"posx", b.posx}, {"posy", b.posy}});
    const match::MatchState& s = opponent->frame->State();
    opponent->Script("peer.script.rule",
                     {{"balls", balls},
                      {"turnOver", {{"nextShooter", s.shooter}, {"tableDigest", wire::TableDigest(server)}}},
                      {"next",
                       {{"turn", 2},
                        {"shooter", s.shooter},
                        {"ballInHand", s.ballInHand != match::BallInHand::None},
                        {"groups", {static_cast<int>(s.groups[0]), static_cast<int>(s.groups[1])}}}}});
    ASSERT_TRUE(
        Until([&] { return Online()->Resyncs() > 0 && Phase() == PVPStateId::Playing && AtRest(); }, 30))
        << peer->LogTail();
    EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())), wire::TableDigest(server));
    EXPECT_EQ(Frame().State().shooter, s.shooter);
}

// A shot the room refuses was played on this table only: the room's table is taken up again.
TEST_F(OnlineMatch, AShotTheServerRefusesGivesBackTheServersTable) {
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    // A turn number the room is not at: the shot sent with it is refused as stale.
    opponent->Script(
        "peer.script.push",
        {{"to", Online()->Client()->Identity().playerId},
         {"route", "play.startTurn"},
         {"payload", {{"turn", 5}, {"shooter", 0}, {"ballInHand", true}, {"behindHeadString", true}}}});
    ASSERT_TRUE(Until([&] { return Online()->Turn() == 5; }, 5));
    ASSERT_TRUE(GameToShoot());
    StrikeTowards(Frame().Marks().footSpotX, Frame().Marks().footSpotY, 65536);
    ASSERT_TRUE(
        Until([&] { return Online()->Resyncs() > 0 && Phase() == PVPStateId::Playing && AtRest(); }, 30))
        << ServerLog();
    EXPECT_EQ(Online()->Turn(), 1);
    EXPECT_EQ(wire::TableDigest(WireOf(Frame().Balls())), wire::TableDigest(WireOf(Rack()->ballInfos)));
    EXPECT_EQ(Frame().State().ballInHand, match::BallInHand::BehindHeadString);
    EXPECT_FALSE(opponent->Take<wire::ShotRelayed>()) << "the refused shot reached the opponent";
}

// The talk button's quick messages go to the opponent, and the opponent's show over the table.
TEST_F(OnlineMatch, QuickMessagesTravelBothWays) {
    ASSERT_NO_FATAL_FAILURE(StartPeer());
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(game.TapButton("Button_Talk"));
    game.RunSeconds(0.3);
    ASSERT_TRUE(game.TapButton("Button_Quick_NiceShot"));
    std::optional<wire::TalkRelayed> talk;
    ASSERT_TRUE(Until([&] { return (talk = opponent->Take<wire::TalkRelayed>()).has_value(); }, 5));
    EXPECT_EQ(talk->messageId, 0);
    game.RunSeconds(3);  // our own bubble gone
    opponent->match.Talk(1);
    ASSERT_TRUE(Until([&] { return Line("Text_QuickMessage") == "Good game"; }, 5))
        << Line("Text_QuickMessage");
}

// The online screen's states in each language, for docs/pvp-screens: finding an opponent, the
// break with the clock, the clock run out and the opponent's clock, the opponent offline, and the
// frame won when the opponent leaves.
TEST_F(OnlineMatch, TheOnlineScreenSpeaksEachLanguage) {
    struct Case {
        const char* language;
        const char* suffix;
        const char* finding;
        const char* yourShot;
        const char* timeUp;
        const char* opponentLeft;
        const char* localName;
    };
    const Case cases[] = {
        {"en", "en", "Finding an opponent...", "Your shot", "Time is up: the turn passes, ball in hand.",
         "Your opponent left the frame.", "Player"},
        {"zh-CN", "zh", "正在寻找对手……", "你的击球", "时间到：换对手击球，自由球。", "对手离开了本局。",
         "玩家"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(StartPeer({{"PEER_CLOCK_MS", "3000"}, {"PEER_OFFLINE_WAIT_MS", "30000"}}));
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        GameManager::Instance().pvpOpponent = frame::PVPOpponent::Online;
        game.Start("pvp");
        ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == c.finding; }))
            << Line("Text_OnlineStatus");
        game.Screenshot(std::string("online-finding-") + c.suffix);
        opponent = std::make_unique<Opponent>();
        opponent->match.Start();
        ASSERT_TRUE(GameToShoot());
        EXPECT_EQ(Line("Text_ClockWho"), c.yourShot);
        EXPECT_EQ(Mode()->Match()->NameTerm(Online()->Seat()), c.localName);
        EXPECT_EQ(Mode()->Match()->NameTerm(1 - Online()->Seat()), "Bob");
        game.Screenshot(std::string("online-your-break-") + c.suffix);
        ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == c.timeUp; }, 10));
        game.RunSeconds(0.5);
        game.Screenshot(std::string("online-time-up-") + c.suffix);
        opponent->client.Close();
        ASSERT_TRUE(Until([&] { return Online()->StatusTerm() == "{PVP/Online/OpponentOffline}"; }, 5));
        game.Screenshot(std::string("online-opponent-offline-") + c.suffix);
        ASSERT_TRUE(Until([&] { return opponent->Saw<wire::Resumed>(); }, 20)) << peer->LogTail();
        opponent->match.Quit();
        ASSERT_TRUE(Until(
            [&] { return Line("Text_OnlineStatus") == c.opponentLeft && Phase() == PVPStateId::Result; },
            10));
        game.RunSeconds(0.5);
        game.Screenshot(std::string("online-result-") + c.suffix);
        game.Stop();
        opponent.reset();
        net::NetManager::Instance().ReturnToLauncher();
    }
}

TEST_F(OnlineMatch, NoServerOrAnotherVersionIsSaidInWords) {
    struct Case {
        const char* language;
        const char* name;
        bool server;
        const char* physics;
        const char* status;
    };
    const Case cases[] = {
        {"en", "version-refused-en", true, "pool_2_0",
         "The game server plays another version of the game: update to play online. (this server plays "
         "game " BANKED_TEST_GAME_VERSION " with physics pool_2_0)"},
        {"zh-CN", "version-refused-zh", true, "pool_2_0",
         "游戏服务器运行的是另一个版本：请更新后再联网对战。（this server plays "
         "game " BANKED_TEST_GAME_VERSION " with physics pool_2_0）"},
        {"en", "unreachable-en", false, "",
         "The game server cannot be reached. Play on this device or against the bot."},
        {"zh-CN", "unreachable-zh", false, "", "无法连接游戏服务器。请在本机双人对战或与电脑对战。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.server) {
            ASSERT_NO_FATAL_FAILURE(StartPeer({{"PEER_PHYSICS_VERSION", c.physics}}));
        } else {
            peer.reset();
            config.port = 1;  // nothing listens there
        }
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        GameManager::Instance().pvpOpponent = frame::PVPOpponent::Online;
        game.Start("pvp");
        ASSERT_TRUE(Until([&] { return Line("Text_OnlineStatus") == c.status; }, 15))
            << Line("Text_OnlineStatus");
        game.Screenshot(std::string("online-") + c.name);
        EXPECT_EQ(Phase(), PVPStateId::Start) << "no frame without a server";
        EXPECT_TRUE(game.IsShown("Button_OnlineBack")) << "the way back is offered";
        game.Stop();
        net::NetManager::Instance().ReturnToLauncher();
    }
}

// Where nothing can be played online the screen offers the way back, and the menu's Online
// works again after it (the panel's lines made once, not once a visit).
TEST_F(OnlineMatch, WithNoServerTheWayBackLeadsToTheMenuAndOnlineAgain) {
    config.port = 1;  // nothing listens there
    game.Start("game");
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ASSERT_TRUE(Until([&] {
            return GameManager::Instance().CurrentStateId() == GameStateId::GameStateMain &&
                   game.IsShown("Button_TwoPlayers");
        }));
        game.RunSeconds(1);
        ASSERT_TRUE(game.TapButton("Button_TwoPlayers"));
        game.RunSeconds(0.5);
        ASSERT_TRUE(game.TapButtonIn("Panel_PVPModePop", "Button_Online"));
        ASSERT_TRUE(Until([&] { return Online() && Online()->StatusTerm() == "{PVP/Online/Unreachable}"; }));
        game.RunSeconds(1);
        int lines = 0;
        for (engine::GameObject* o : game.S().AllObjects()) lines += o->Name() == "Text_OnlineStatus";
        EXPECT_EQ(lines, 1);
        ASSERT_TRUE(game.IsShown("Button_OnlineBack"));
        ASSERT_TRUE(game.TapButton("Button_OnlineBack"));
        ASSERT_TRUE(
            Until([&] { return GameManager::Instance().CurrentStateId() == GameStateId::GameStateMain; }, 5));
    }
}

}  // namespace
}  // namespace banked::game::test
