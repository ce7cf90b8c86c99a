/*
 * Turns the JSON payload of a push into a typed record, or into an error text that names the wrong
 * member. ReadMatchPush hands the payload to Read, which picks the record by route and fills it
 * through a Fields reader. Fields remembers its first failure and turns later reads into no-ops,
 * so a case can read its members in a row and check ok() once at the end. Nested objects get a
 * reader and an error string of their own, which FailNested puts under the outer member's name.
 * ReadBalls checks ball lists for the pushes and can be called by itself.
 */
#include "net/match/MatchPushReader.h"

#include <bitset>
#include <cstdint>
#include <limits>

namespace banked::net::match {
namespace {

using nlohmann::json;

constexpr int kMaxTurn = 1'000'000;
// In bytes, measured on the text that is kept, after a decision that is not a string has been
// written out as JSON.
constexpr std::size_t kMaxDecisionLength = 4096;

// Reads the members of one object, stopping at the first that is wrong; `error` names it.
class Fields {
  public:
    // Keeps references to both arguments, so the object and the error string must outlive the
    // reader. A value that is not an object fails here, and each later read then returns early.
    Fields(const json& object, std::string& error) : object_(object), error_(error) {
        if (!object.is_object()) Fail("", "is not an object");
    }
    bool ok() const { return ok_; }

    // Reads a whole number within lo..hi, both included. When the member is absent but optional,
    // or when it is wrong, `out` keeps the value it had, so the record's defaults stand.
    void Int(const char* key, int& out, int lo, int hi, bool required = true) {
        const json* v = Find(key, required);
        if (!v) return;
        // A number written with a fraction, such as 3.0, is parsed as floating point and is
        // refused too.
        if (!v->is_number_integer()) return Fail(key, "is not a whole number");
        // Large unsigned values are capped before the conversion to signed. Without the cap
        // 18446744073709551615 would turn into -1 and pass where lo is -1, as for calledPocket;
        // capped, it is 9223372036854775807 and fails the range check.
        const std::int64_t n = v->is_number_unsigned()
                                   ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                         v->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                                   : v->get<std::int64_t>();
        if (n < lo || n > hi)
            return Fail(key, "is " + std::to_string(n) + ", outside " + std::to_string(lo) + ".." +
                                 std::to_string(hi));
        // The range check has kept n between two ints, so the cast loses nothing.
        out = static_cast<int>(n);
    }
    // A flag: true or false, or the numbers 0 and 1 some servers send.
    void Bool(const char* key, bool& out, bool required = false) {
        // Flags are optional unless the caller says otherwise, the reverse of Int; an absent one
        // leaves `out` as it was.
        const json* v = Find(key, required);
        if (!v) return;
        if (v->is_boolean()) {
            out = v->get<bool>();
        } else if (v->is_number_integer() && (*v == 0 || *v == 1)) {
            out = *v == 1;
        } else {
            Fail(key, "is not true or false");
        }
    }
    void Text(const char* key, std::string& out, bool required, std::size_t maxLength = kMaxTextLength) {
        const json* v = Find(key, required);
        if (!v) return;
        if (!v->is_string()) return Fail(key, "is not a text");
        const auto& s = v->get_ref<const std::string&>();
        // The length is counted in bytes, not characters.
        if (s.size() > maxLength) return Fail(key, "is longer than " + std::to_string(maxLength) + " bytes");
        // Only a required text must have content; an optional one may be empty.
        if (required && s.empty()) return Fail(key, "is empty");
        out = s;
    }
    // A player's id: a text, or a whole number as servers keyed by number send it.
    void Id(const char* key, std::string& out) {
        const json* v = Find(key, true);
        if (!v) return;
        if (v->is_number_integer()) {
            // The number 17 becomes the text "17", so ids compare as strings whichever form the
            // server uses.
            out = v->dump();
            return;
        }
        Text(key, out, true, 64);
    }
    void Groups(const char* key, WireGroups& out) {
        const json* v = Find(key, false);
        if (!v) return;
        if (!v->is_array() || v->size() != 2) return Fail(key, "is not a pair of groups");
        for (std::size_t i = 0; i < 2; ++i) {
            const json& g = (*v)[i];
            // A failure at the second entry leaves the first already written: [1, 7] stores 1 and
            // then fails. That does no harm as long as the caller drops the record when ok() is
            // false.
            if (!g.is_number_integer() || g < 0 || g > 2)
                return Fail(key, "holds a group other than 0, 1 or 2");
            out[i] = g.get<int>();
        }
    }
    // Returns nullptr both for an absent optional member and for a failure; ok() tells the two
    // apart.
    const json* Object(const char* key, bool required) {
        const json* v = Find(key, required);
        if (v && !v->is_object()) {
            Fail(key, "is not an object");
            return nullptr;
        }
        return v;
    }
    // Hands out the raw value for callers that check its type themselves.
    const json* Any(const char* key, bool required) { return Find(key, required); }
    void Fail(const std::string& key, const std::string& what) {
        // The first failure wins, so the error names the cause and not something that followed
        // from it.
        if (!ok_) return;
        ok_ = false;
        error_ = key.empty() ? "the payload " + what : "'" + key + "' " + what;
    }
    // A nested reader's failure, under this member's name.
    void FailNested(const std::string& key, const std::string& nested) {
        // Joins the two levels, giving for example: 'hitInfo': 'force' is missing.
        if (!ok_) return;
        ok_ = false;
        error_ = "'" + key + "': " + nested;
    }

  private:
    // The member, or nullptr when it is missing or null (a failure when it is required).
    const json* Find(const char* key, bool required) {
        // This is what makes the reads after a failure do nothing.
        if (!ok_) return nullptr;
        auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) {
            if (required) Fail(key, "is missing");
            return nullptr;
        }
        // Points into the payload, so it is valid only while the payload lives.
        return &*it;
    }

    const json& object_;
    std::string& error_;
    bool ok_ = true;
};

// Force and aim are required; without a spin the hit keeps its defaults.
bool ReadHit(const json& value, WireHit& hit, std::string& error) {
    Fields f(value, error);
    f.Int("force", hit.force, 1, kFullForce);
    f.Int("aimx", hit.aimx, -kFullForce, kFullForce);
    f.Int("aimy", hit.aimy, -kFullForce, kFullForce);
    f.Int("spinx", hit.spinx, -kMaxSpin, kMaxSpin, false);
    f.Int("spiny", hit.spiny, -kMaxSpin, kMaxSpin, false);
    // Each aim value may be 0 by itself, but both together give no direction to shoot in, which
    // the separate range checks cannot see.
    if (f.ok() && hit.aimx == 0 && hit.aimy == 0) f.Fail("aimx", "and 'aimy' are both 0: no direction");
    return f.ok();
}

bool ReadPlacement(const json& value, WirePlacement& at, std::string& error) {
    Fields f(value, error);
    f.Int("posx", at.posx, -kMaxCoordinate, kMaxCoordinate);
    f.Int("posy", at.posy, -kMaxCoordinate, kMaxCoordinate);
    return f.ok();
}

// Shared by the prepare and start pushes. It reports nothing itself: the caller checks f.ok()
// afterwards.
void ReadTurn(Fields& f, TurnStart& turn) {
    f.Int("turn", turn.turn, 0, kMaxTurn);
    f.Int("shooter", turn.shooter, 0, 1);
    f.Int("clockMs", turn.clockMs, 0, kMaxClockMs, false);
    f.Bool("ballInHand", turn.ballInHand);
    f.Bool("behindHeadString", turn.behindHeadString);
    f.Bool("onEight", turn.onEight);
    f.Groups("groups", turn.groups);
}

void ReadBallsInto(Fields& f, const char* key, std::vector<WireBall>& out, bool required) {
    const json* list = f.Any(key, required);
    if (!list) return;
    std::string nested;
    // `out` is replaced only once the whole list has been read, never with part of it.
    if (auto balls = ReadBalls(*list, nested)) {
        out = std::move(*balls);
    } else {
        f.FailNested(key, nested);
    }
}

std::optional<MatchPush> Read(CmdModuleID route, const json& p, std::string& error) {
    Fields f(p, error);
    // Needed for the routes that read no members, such as PLAY_WIN: they return their record
    // without a further check, and this line is what refuses a payload that is not an object.
    if (!f.ok()) return std::nullopt;
    switch (route) {
        case CmdModuleID::MATCH_SUCCESS: {
            MatchFound m;
            f.Text("roomId", m.roomId, true, 64);
            f.Int("breaker", m.breaker, 0, 1);
            const json* players = f.Any("players", true);
            if (players && (!players->is_array() || players->size() != 2))
                f.Fail("players", "is not a list of two players");
            // f.ok() in the condition keeps the loop from indexing a value that is not a list of
            // two, and stops it after a bad first player.
            for (std::size_t i = 0; f.ok() && players && i < 2; ++i) {
                std::string nested;
                Fields pf((*players)[i], nested);
                pf.Id("playerId", m.players[i].playerId);
                pf.Text("name", m.players[i].name, false, 64);
                if (!pf.ok()) f.FailNested("players", nested);
            }
            // The client finds its seat by comparing ids, so equal ids would leave the seat
            // ambiguous. The number 17 and the text "17" count as equal here.
            if (f.ok() && m.players[0].playerId == m.players[1].playerId)
                f.Fail("players", "are the same player twice");
            ReadBallsInto(f, "rack", m.rack, true);
            f.Int("clockMs", m.clockMs, 0, kMaxClockMs, false);
            f.Int("reconnectWaitMs", m.reconnectWaitMs, 0, kMaxClockMs, false);
            if (!f.ok()) return std::nullopt;
            return m;
        }
        case CmdModuleID::PLAY_READY:
            return BothReady{};
        case CmdModuleID::PLAY_PREPARESTARTTURN:
        case CmdModuleID::PLAY_STARTTURN: {
            TurnStart t;
            // Both routes carry the same members; this flag is all that tells the records apart.
            t.prepare = route == CmdModuleID::PLAY_PREPARESTARTTURN;
            ReadTurn(f, t);
            if (!f.ok()) return std::nullopt;
            return t;
        }
        case CmdModuleID::PLAY_HIT: {
            ShotRelayed s;
            f.Int("turn", s.turn, 0, kMaxTurn);
            f.Int("shooter", s.shooter, 0, 1);
            f.Int("calledPocket", s.calledPocket, -1, kMaxPocket, false);
            if (const json* hit = f.Object("hitInfo", true)) {
                std::string nested;
                if (!ReadHit(*hit, s.hitInfo, nested)) f.FailNested("hitInfo", nested);
            }
            if (const json* at = f.Object("cuePlacement", false)) {
                std::string nested;
                // Read into a local first, so that the shot's optional placement stays unset
                // unless both coordinates are good.
                WirePlacement placement;
                if (ReadPlacement(*at, placement, nested))
                    s.cuePlacement = placement;
                else
                    f.FailNested("cuePlacement", nested);
            }
            if (!f.ok()) return std::nullopt;
            return s;
        }
        case CmdModuleID::PLAY_FOUL: {
            FoulCalled foul;
            f.Text("reason", foul.reason, false);
            if (!f.ok()) return std::nullopt;
            return foul;
        }
        case CmdModuleID::PLAY_FREEBALL: {
            FreeBallGiven free;
            f.Int("player", free.player, 0, 1);
            f.Bool("behindHeadString", free.behindHeadString);
            if (!f.ok()) return std::nullopt;
            return free;
        }
        case CmdModuleID::PLAY_TURNOVER: {
            TurnOver t;
            f.Int("nextShooter", t.nextShooter, 0, 1);
            f.Text("tableDigest", t.tableDigest, true, 64);
            if (const json* decision = f.Any("decision", false)) {
                // Kept as text in either form: a string as it stands, anything else as its JSON.
                t.decision = decision->is_string() ? decision->get<std::string>() : decision->dump();
                if (t.decision.size() > kMaxDecisionLength) f.Fail("decision", "is too long");
            }
            // Presence is tested first, so that t.balls stays unset when the server sent no table,
            // rather than holding an empty list.
            if (f.Any("balls", false)) {
                std::vector<WireBall> balls;
                ReadBallsInto(f, "balls", balls, false);
                if (f.ok()) t.balls = std::move(balls);
            }
            if (!f.ok()) return std::nullopt;
            return t;
        }
        case CmdModuleID::PLAY_WIN:
            return FrameWon{};
        case CmdModuleID::PLAY_LOSE:
            return FrameLost{};
        case CmdModuleID::PLAY_SETTLE: {
            Settled s;
            // -1 passes the range check because a frame without a result has no winner; the check
            // below refuses it for any other frame.
            f.Int("winner", s.winner, -1, 1, false);
            f.Bool("noResult", s.noResult);
            f.Text("reason", s.reason, false);
            if (f.ok() && !s.noResult && s.winner < 0)
                f.Fail("winner", "is missing for a frame with a result");
            if (!f.ok()) return std::nullopt;
            // Drops a winner sent along with noResult: winner 1 with noResult true is stored as
            // -1.
            if (s.noResult) s.winner = -1;
            return s;
        }
        case CmdModuleID::PLAY_SELECTHOLE: {
            PocketCalled c;
            f.Int("pocket", c.pocket, 0, kMaxPocket);
            if (!f.ok()) return std::nullopt;
            return c;
        }
        case CmdModuleID::PLAY_TALK: {
            TalkRelayed t;
            f.Int("messageId", t.messageId, 0, kMaxMessageId);
            if (!f.ok()) return std::nullopt;
            return t;
        }
        case CmdModuleID::PLAY_QUIT: {
            PlayerQuit q;
            f.Id("playerId", q.playerId);
            if (!f.ok()) return std::nullopt;
            return q;
        }
        case CmdModuleID::PLAY_OFFLINE: {
            PlayerOffline o;
            f.Id("playerId", o.playerId);
            if (!f.ok()) return std::nullopt;
            return o;
        }
        case CmdModuleID::PLAY_ONLINE: {
            PlayerOnline o;
            f.Id("playerId", o.playerId);
            if (!f.ok()) return std::nullopt;
            return o;
        }
        case CmdModuleID::PLAY_SYNCMAPTOOTHER: {
            // When both ball keys are present, `ballInfos` is the one read. Turn, clock and
            // breaker are taken from the top level in both layouts.
            TableSync s;
            // The balls as `ballInfos` (or `balls`); the turn's state flat, or in a `state` object
            // as the frame keeps it (ballInHand 0 none, 1 anywhere, 2 behind the head string).
            ReadBallsInto(f, p.contains("ballInfos") ? "ballInfos" : "balls", s.balls, true);
            f.Int("turn", s.turn.turn, 0, kMaxTurn);
            f.Int("clockMs", s.turn.clockMs, 0, kMaxClockMs, false);
            f.Int("breaker", s.breaker, 0, 1, false);
            if (const json* state = f.Object("state", false)) {
                std::string nested;
                Fields sf(*state, nested);
                // In the `state` layout one number carries two flags: 1 sets ballInHand alone, 2
                // sets behindHeadString as well, 0 clears both.
                int inHand = 0;
                sf.Int("shooter", s.turn.shooter, 0, 1);
                sf.Int("ballInHand", inHand, 0, 2, false);
                sf.Groups("groups", s.turn.groups);
                sf.Bool("isBreak", s.isBreak);
                sf.Bool("onEight", s.turn.onEight);
                sf.Int("calledPocket", s.calledPocket, -1, kMaxPocket, false);
                s.turn.ballInHand = inHand != 0;
                s.turn.behindHeadString = inHand == 2;
                if (!sf.ok()) f.FailNested("state", nested);
            } else {
                // The flat layout, where ballInHand is a flag and a 2 is refused. A `state` that
                // is not an object also lands here, but f has failed by then and these reads do
                // nothing.
                f.Int("shooter", s.turn.shooter, 0, 1);
                f.Bool("ballInHand", s.turn.ballInHand);
                f.Bool("behindHeadString", s.turn.behindHeadString);
                f.Bool("onEight", s.turn.onEight);
                f.Groups("groups", s.turn.groups);
                f.Bool("isBreak", s.isBreak);
                f.Int("calledPocket", s.calledPocket, -1, kMaxPocket, false);
            }
            if (!f.ok()) return std::nullopt;
            return s;
        }
        case CmdModuleID::MATCH_MATCHERROR: {
            MatchError e;
            f.Text("reason", e.reason, false);
            if (!f.ok()) return std::nullopt;
            return e;
        }
        case CmdModuleID::PLAY_FORCEFINISHTURN: {
            TurnForced t;
            f.Int("turn", t.turn, 0, kMaxTurn);
            if (!f.ok()) return std::nullopt;
            return t;
        }
        default:
            // Written straight to `error`, since no member is at fault.
            error = std::string("'") + std::string(RouteOf(route)) + "' is not a route of the match";
            return std::nullopt;
    }
}

}  // namespace

// The client adds a listener for each route listed here. A new push needs an entry here and a case
// in Read: without the entry it is not listened for, without the case it is refused as unknown.
// The list is built once, so the reference stays valid.
const std::vector<CmdModuleID>& MatchPushRoutes() {
    static const std::vector<CmdModuleID> routes = {
        CmdModuleID::MATCH_SUCCESS,
        CmdModuleID::MATCH_MATCHERROR,
        CmdModuleID::PLAY_READY,
        CmdModuleID::PLAY_PREPARESTARTTURN,
        CmdModuleID::PLAY_STARTTURN,
        CmdModuleID::PLAY_HIT,
        CmdModuleID::PLAY_FOUL,
        CmdModuleID::PLAY_FREEBALL,
        CmdModuleID::PLAY_TURNOVER,
        CmdModuleID::PLAY_WIN,
        CmdModuleID::PLAY_LOSE,
        CmdModuleID::PLAY_SETTLE,
        CmdModuleID::PLAY_SELECTHOLE,
        CmdModuleID::PLAY_TALK,
        CmdModuleID::PLAY_QUIT,
        CmdModuleID::PLAY_OFFLINE,
        CmdModuleID::PLAY_ONLINE,
        CmdModuleID::PLAY_SYNCMAPTOOTHER,
        CmdModuleID::PLAY_FORCEFINISHTURN,
    };
    return routes;
}

std::optional<MatchPush> ReadMatchPush(CmdModuleID route, const nlohmann::json& payload, std::string& error) {
    // An error left from an earlier call must not survive a successful read.
    error.clear();
    return Read(route, payload, error);
}

// Reads a list of balls in whatever order they come. Indices may be skipped but not repeated, and
// one bad ball refuses the whole list.
std::optional<std::vector<WireBall>> ReadBalls(const nlohmann::json& list, std::string& error) {
    if (!list.is_array() || list.empty() || list.size() > kMaxBalls) {
        error = "is not a list of 1 to " + std::to_string(kMaxBalls) + " balls";
        return std::nullopt;
    }
    std::vector<WireBall> balls;
    std::bitset<kMaxBalls> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        WireBall ball;
        std::string nested;
        Fields f(list[i], nested);
        f.Int("idx", ball.idx, 0, kMaxBalls - 1);
        f.Int("alive", ball.alive, 0, 1, false);
        f.Int("posx", ball.posx, -kMaxCoordinate, kMaxCoordinate);
        f.Int("posy", ball.posy, -kMaxCoordinate, kMaxCoordinate);
        // f.ok() has to come first: it guarantees that idx lies within the bitset, whose test()
        // throws beyond its size.
        if (f.ok() && seen.test(static_cast<std::size_t>(ball.idx)))
            f.Fail("idx", std::to_string(ball.idx) + " comes twice");
        if (!f.ok()) {
            // Gives the ball's place in the list, which need not be its idx. A third entry that
            // repeats idx 5 reads: ball 2: 'idx' 5 comes twice.
            error = "ball " + std::to_string(i) + ": " + nested;
            return std::nullopt;
        }
        seen.set(static_cast<std::size_t>(ball.idx));
        balls.push_back(ball);
    }
    return balls;
}

}  // namespace banked::net::match
