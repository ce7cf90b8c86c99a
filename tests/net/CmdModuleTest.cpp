// The push routes and their listeners, without a connection: pushes are handed to a route's
// list directly, as the connection's dispatch does on the main thread.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JsonMapping.h"
#include "net/CmdModuleID.h"
#include "net/NetManager.h"

namespace banked::net {
namespace {

// The typed form of a push body. BANKED_JSON ties the two fields to the JSON keys of the same
// names, which is what lets a listener take a HitPush instead of raw JSON.
struct HitPush {
    int seat = 0;
    std::string player;
};
BANKED_JSON(HitPush, seat, player)

TEST(CmdModuleID, SixtyOneRoutesWithTheServersNames) {
    // The table is ordered by id, so entry i must hold the id whose number is i. Looking each
    // route text up again must give the same id, which fails if two ids share a route.
    const auto& routes = RegisteredCmdRoutes();
    ASSERT_EQ(routes.size(), 61u);
    std::set<std::string_view> distinct;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(routes[i].first), i);
        distinct.insert(routes[i].second);
        EXPECT_EQ(CmdModuleOfRoute(routes[i].second), routes[i].first);
    }
    // A set drops repeats, so a route listed twice would leave fewer than 61 here.
    EXPECT_EQ(distinct.size(), 61u);
    struct Row {
        CmdModuleID id;
        const char* route;
    };
    // The rows whose route does not spell its id.
    for (const Row& r : {Row{CmdModuleID::PLAY_OTHERNEXTBUFF, "play.enemyNextBuff"},
                         Row{CmdModuleID::CLUB_PUBLICINFOCHANGED, "club.basicInfoChanged"},
                         Row{CmdModuleID::SHOP_RECEIVEREWARD, "shop.reward"},
                         Row{CmdModuleID::PLAY_MOVESUBLINE, "play.move_subline"},
                         Row{CmdModuleID::PLAY_TECHBALL, "play.tech_ball"},
                         Row{CmdModuleID::PLAY_FREEBALL, "play.free_ball"},
                         Row{CmdModuleID::PLAY_FORCEFINISHTURN, "play.forceFinishTurn"}})
        EXPECT_EQ(RouteOf(r.id), r.route) << NameOf(r.id);
    // Ids count from 0, so the last of 61 is 60.
    EXPECT_EQ(static_cast<int>(CmdModuleID::PLAY_FORCEFINISHTURN), 60);
}

// Pins sample ids from the start, middle and end to literal numbers. The table test above compares
// ids only with their position, so two ids swapped in both the enum and the table would pass
// there; a swap that moves one of these rows fails here.
TEST(CmdModuleID, EachIdKeepsItsNumberNameAndRoute) {
    struct Row {
        CmdModuleID id;
        int number;
        const char* name;
        const char* route;
    };
    for (const Row& r :
         {Row{CmdModuleID::CONN_MAINTAINSTATECHANGED, 0, "CONN_MAINTAINSTATECHANGED",
              "conn.maintainStateChanged"},
          Row{CmdModuleID::PLAY_SYNCMAPTOOTHER, 19, "PLAY_SYNCMAPTOOTHER", "play.syncMapToOther"},
          Row{CmdModuleID::SHOP_RECEIVEREWARD, 36, "SHOP_RECEIVEREWARD", "shop.reward"},
          Row{CmdModuleID::PLAY_OTHERNEXTBUFF, 47, "PLAY_OTHERNEXTBUFF", "play.enemyNextBuff"},
          Row{CmdModuleID::PLAY_SPECTATOR_ADDED, 53, "PLAY_SPECTATOR_ADDED", "play.spectatorAdded"},
          Row{CmdModuleID::PLAY_FORCEFINISHTURN, 60, "PLAY_FORCEFINISHTURN", "play.forceFinishTurn"}}) {
        EXPECT_EQ(static_cast<int>(r.id), r.number) << r.name;
        EXPECT_EQ(NameOf(r.id), r.name);
        EXPECT_EQ(RouteOf(r.id), r.route) << r.name;
        EXPECT_EQ(CmdModuleOfRoute(r.route), r.id) << r.name;
    }
    // NameOf gives an empty text for an id it doesn't know, so an id without a name shows up as ""
    // in this set, and two ids sharing a name make it smaller than the table.
    std::set<std::string_view> names;
    for (const auto& [id, route] : RegisteredCmdRoutes()) names.insert(NameOf(id));
    EXPECT_EQ(names.size(), RegisteredCmdRoutes().size());
    EXPECT_FALSE(names.contains(""));
}

TEST(CmdModuleID, UnknownIdsAndRoutesFindNothing) {
    // -1 and 61 lie just outside the valid range 0 to 60; the lookups must answer with empty text
    // for them.
    for (int number : {-1, 61, 1000}) {
        const auto id = static_cast<CmdModuleID>(number);
        EXPECT_EQ(NameOf(id), "") << number;
        EXPECT_EQ(RouteOf(id), "") << number;
    }
    // Routes match exactly: the id's own name in capitals and a route with a trailing space both
    // find nothing.
    for (const char* route : {"", "play.nothing", "PLAY_HIT", "play.hit "})
        EXPECT_EQ(CmdModuleOfRoute(route), std::nullopt) << route;
}

// One method for each parameter shape a listener may have: nothing, the raw object, a mapped
// struct, or one to three values picked by key. Each records its calls, so a test can check both
// how often it ran and what it was given.
class Listener {
  public:
    void OnNothing() { ++nothing; }
    void OnObject(const nlohmann::json& push) { objects.push_back(push); }
    void OnHit(HitPush push) { hits.push_back(push); }
    void OnSeat(std::optional<int> seat) { seats.push_back(seat); }
    void OnSeatPlain(int seat) { plainSeats.push_back(seat); }
    void OnTwo(std::optional<int> seat, std::optional<std::string> player) { two.emplace_back(seat, player); }
    // Joins the three values into one text, so a swapped or lost argument shows: 2, "ann" and true
    // become "2annt".
    void OnThree(int a, std::string b, bool c) { three.push_back(std::to_string(a) + b + (c ? "t" : "f")); }

    int nothing = 0;
    std::vector<nlohmann::json> objects;
    std::vector<HitPush> hits;
    std::vector<std::optional<int>> seats;
    std::vector<int> plainSeats;
    std::vector<std::pair<std::optional<int>, std::optional<std::string>>> two;
    std::vector<std::string> three;
};

class NetManagerListeners : public ::testing::Test {
  protected:
    // Runs the route's listeners before returning, so a test can check their results on the next
    // line.
    void Push(CmdModuleID id, const char* json) {
        net.GetRegisteredCmdModule(id).Invoke(nlohmann::json::parse(json));
    }

    // Must stay above net, which is built from it: members are constructed in the order they are
    // declared and destroyed in reverse.
    VeskClient client;
    NetManager net{client};
    Listener l;
};

TEST_F(NetManagerListeners, EveryRouteHasAListFromTheStart) {
    for (const auto& [id, route] : RegisteredCmdRoutes()) {
        EXPECT_EQ(net.RegisteredCmds().at(id), route);
        EXPECT_EQ(net.GetRegisteredCmdModule(id).Count(), 0u);
    }
}

// Six listeners of different shapes share one route, and a single push must reach each of them
// once. The keyed ones name the fields they want, and the values arrive in the order of the keys.
TEST_F(NetManagerListeners, EachShapeGetsWhatItAsksFor) {
    const auto id = CmdModuleID::PLAY_HIT;
    ASSERT_TRUE(net.AddListener(id, &l, &Listener::OnNothing));
    ASSERT_TRUE(net.AddListener(id, &l, &Listener::OnObject));
    ASSERT_TRUE(net.AddListener(id, &l, &Listener::OnHit));
    ASSERT_TRUE(net.AddListener(id, "seat", &l, &Listener::OnSeat));
    ASSERT_TRUE(net.AddListener(id, "seat", "player", &l, &Listener::OnTwo));
    ASSERT_TRUE(net.AddListener(id, "seat", "player", "last", &l, &Listener::OnThree));
    Push(id, R"({"seat": 2, "player": "ann", "last": true})");
    EXPECT_EQ(l.nothing, 1);
    ASSERT_EQ(l.objects.size(), 1u);
    EXPECT_EQ(l.objects[0]["player"], "ann");
    ASSERT_EQ(l.hits.size(), 1u);
    EXPECT_EQ(l.hits[0].seat, 2);
    EXPECT_EQ(l.hits[0].player, "ann");
    EXPECT_EQ(l.seats, std::vector<std::optional<int>>{2});
    ASSERT_EQ(l.two.size(), 1u);
    EXPECT_EQ(l.two[0].second, "ann");
    EXPECT_EQ(l.three, std::vector<std::string>{"2annt"});
}

// A missing key doesn't skip the call: an optional parameter gets nullopt and a plain int gets 0,
// so a plain parameter can't tell a missing seat from seat 0.
TEST_F(NetManagerListeners, MissingKeyStillCallsWithAnEmptyValue) {
    net.AddListener(CmdModuleID::PLAY_WIN, "seat", &l, &Listener::OnSeat);
    net.AddListener(CmdModuleID::PLAY_WIN, "seat", &l, &Listener::OnSeatPlain);
    Push(CmdModuleID::PLAY_WIN, R"({"other": 1})");
    EXPECT_EQ(l.seats, std::vector<std::optional<int>>{std::nullopt});
    EXPECT_EQ(l.plainSeats, std::vector<int>{0});
}

TEST_F(NetManagerListeners, UnreadableValueIsLoggedAndStillDelivered) {
    // Must exist before the push, or the line logged during delivery would be missed.
    LogCapture capture;
    net.AddListener(CmdModuleID::PLAY_LOSE, "seat", &l, &Listener::OnSeat);
    Push(CmdModuleID::PLAY_LOSE, R"({"seat": "north"})");
    EXPECT_EQ(l.seats, std::vector<std::optional<int>>{std::nullopt});
    // The log quotes the value as JSON text, so the string keeps its own quotation marks.
    EXPECT_TRUE(capture.Contains("Exception while DeserializeObject: \"north\" \n caused by:\n"));
}

TEST_F(NetManagerListeners, SameCallbackTwiceIsRefused) {
    LogCapture capture;
    EXPECT_TRUE(net.AddListener(CmdModuleID::PLAY_TALK, &l, &Listener::OnNothing));
    // The refusal leaves the first registration in place, which is why the push below counts 1 and
    // not 0 or 2.
    EXPECT_FALSE(net.AddListener(CmdModuleID::PLAY_TALK, &l, &Listener::OnNothing));
    EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "already added"));
    EXPECT_TRUE(net.AddListener(CmdModuleID::PLAY_QUIT, &l, &Listener::OnNothing));  // another route is fine
    Push(CmdModuleID::PLAY_TALK, "{}");
    EXPECT_EQ(l.nothing, 1);
}

// A listener is identified by object and method together. The same object with another method
// isn't found, and removing l's OnNothing leaves the one on other in place.
TEST_F(NetManagerListeners, RemoveByTheSameCallback) {
    Listener other;
    net.AddListener(CmdModuleID::PLAY_TALK, &l, &Listener::OnNothing);
    net.AddListener(CmdModuleID::PLAY_TALK, &other, &Listener::OnNothing);
    EXPECT_FALSE(net.RemoveListener(CmdModuleID::PLAY_TALK, &l, &Listener::OnObject));  // never added
    EXPECT_TRUE(net.RemoveListener(CmdModuleID::PLAY_TALK, &l, &Listener::OnNothing));
    Push(CmdModuleID::PLAY_TALK, "{}");
    EXPECT_EQ(l.nothing, 0);
    EXPECT_EQ(other.nothing, 1);
}

TEST_F(NetManagerListeners, TokensAndClearing) {
    int calls = 0;
    std::vector<std::optional<HitPush>> typed;
    auto a = net.AddListener(CmdModuleID::USER_ADDEXP, std::function<void()>([&] { ++calls; }));
    // The body pushed below has no "player", yet the struct still arrives with its seat filled in.
    auto b = net.AddListener<HitPush>(CmdModuleID::USER_ADDEXP, std::function<void(std::optional<HitPush>)>(
                                                                    [&](auto p) { typed.push_back(p); }));
    auto c = net.AddListener<int>(
        CmdModuleID::USER_ADDEXP, "seat",
        std::function<void(std::optional<int>)>([&](auto s) { calls += s.value_or(0); }));
    // AddListener returns 0 when it refuses, so a real token is never 0.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    ASSERT_NE(c, b);
    Push(CmdModuleID::USER_ADDEXP, R"({"seat": 10})");
    // The plain callback adds 1 and the keyed one adds the seat, 10, so 11 shows that both ran
    // once.
    EXPECT_EQ(calls, 11);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0]->seat, 10);
    EXPECT_TRUE(net.RemoveListener(CmdModuleID::USER_ADDEXP, a));
    // A token works once; removing it again reports false and does nothing else.
    EXPECT_FALSE(net.RemoveListener(CmdModuleID::USER_ADDEXP, a));
    // The listeners of b and c are still registered here, so the count of 0 below comes from this
    // call.
    net.RemoveListeners(CmdModuleID::USER_ADDEXP);
    EXPECT_EQ(net.GetRegisteredCmdModule(CmdModuleID::USER_ADDEXP).Count(), 0u);
    net.AddListener(CmdModuleID::PLAY_HIT, &l, &Listener::OnNothing);
    net.RemoveAllListeners();
    Push(CmdModuleID::PLAY_HIT, "{}");
    EXPECT_EQ(l.nothing, 0);
}

// Removing a listener while a push is being delivered takes effect from the next push. The first
// push still reaches the second listener, the second push doesn't, so it counts 1. Code that
// removes a listener from inside a callback must allow for that one late call.
TEST_F(NetManagerListeners, ListenerRemovedDuringAPushIsStillCalledThatOnce) {
    int second = 0;
    ListenerToken t2 = 0;
    // Captures t2 by reference because the token is only assigned by the next AddListener; a copy
    // would stay 0 and remove nothing.
    net.AddListener(CmdModuleID::PLAY_HIT,
                    std::function<void()>([&] { net.RemoveListener(CmdModuleID::PLAY_HIT, t2); }));
    t2 = net.AddListener(CmdModuleID::PLAY_HIT, std::function<void()>([&] { ++second; }));
    Push(CmdModuleID::PLAY_HIT, "{}");
    Push(CmdModuleID::PLAY_HIT, "{}");
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace banked::net
