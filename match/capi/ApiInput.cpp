/*
 * Turns the request text of the C interface into the match types, throwing BadInput at the first
 * thing that does not fit. CheckedText bounds the text's length and nesting, ParseObject makes an
 * object of it, and the Read functions take their numbers and flags out of that through IntField
 * and BoolField. Those two share Member, so an absent field and an explicit null are treated
 * alike. Nothing is kept between calls.
 */
#include "match/capi/ApiInput.h"

#include <cstring>
#include <string_view>

#include "engine/data/JsonNesting.h"
#include "match/frame/Frame.h"
#include "match/rules/BallGroup.h"

namespace banked::match::capi {
namespace {

const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

// The view returned points into the caller's text, so it is valid just as long as that buffer.
std::string_view CheckedText(const char* text, std::size_t maxBytes) {
    if (text == nullptr) throw BadInput("no request text");
    // Looks at most one byte past the limit, so an overlong text is recognised without being read
    // to its end.
    const std::size_t length = strnlen(text, maxBytes + 1);
    if (length > maxBytes)
        throw BadInput("the request is longer than " + std::to_string(maxBytes) + " bytes");
    const std::string_view view(text, length);
    // Measured on the raw text, so a request nested too deep is refused before the parser builds
    // anything from it.
    if (engine::JsonNestingDepth(view, kMaxDepth) > kMaxDepth)
        throw BadInput("the request nests deeper than " + std::to_string(kMaxDepth) + " levels");
    return view;
}

nlohmann::json ParseObject(const char* text) {
    const std::string_view view = CheckedText(text, kMaxRequestBytes);
    // The false turns parse exceptions off: broken JSON comes back as a discarded value, which the
    // next line turns into a BadInput.
    nlohmann::json parsed = nlohmann::json::parse(view, nullptr, false);
    if (parsed.is_discarded()) throw BadInput("the request is not JSON");
    if (!parsed.is_object()) throw BadInput("the request is not a JSON object");
    return parsed;
}

int IntField(const nlohmann::json& object, const char* name, long long lo, long long hi,
             std::optional<int> fallback) {
    const nlohmann::json* value = Member(object, name);
    if (!value) {
        if (fallback) return *fallback;
        throw BadInput(std::string(name) + " is missing");
    }
    long long n = 0;
    // The parser stores a non-negative whole number as unsigned and a negative one as signed, so
    // both kinds are read; 5.0 is a float and is refused.
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        n = value->get<long long>();
    } else if (value->is_number_unsigned()) {
        const auto u = value->get<unsigned long long>();
        // Compared while still unsigned: 18446744073709551615 converted first would become -1,
        // which aimx, for one, accepts. As hi + 1 it fails the range check below.
        if (u > static_cast<unsigned long long>(hi))
            n = hi + 1;  // out of range either way
        else
            n = static_cast<long long>(u);
    } else {
        throw BadInput(std::string(name) + " is not a whole number");
    }
    if (n < lo || n > hi)
        throw BadInput(std::string(name) + " " + value->dump() + " is outside " + std::to_string(lo) + ".." +
                       std::to_string(hi));
    return static_cast<int>(n);
}

bool BoolField(const nlohmann::json& object, const char* name, bool fallback) {
    const nlohmann::json* value = Member(object, name);
    if (!value) return fallback;
    if (!value->is_boolean()) throw BadInput(std::string(name) + " is not true or false");
    return value->get<bool>();
}

core::HitInfo ReadHitInfo(const nlohmann::json& shot) {
    const nlohmann::json* hit = Member(shot, "hitInfo");
    if (!hit) throw BadInput("hitInfo is missing");
    if (!hit->is_object()) throw BadInput("hitInfo is not an object");
    constexpr long long one = core::PoolDefine::ONE;
    core::HitInfo info;
    info.force = IntField(*hit, "force", 1, one);
    info.aimx = IntField(*hit, "aimx", -one, one);
    info.aimy = IntField(*hit, "aimy", -one, one);
    info.spinx = IntField(*hit, "spinx", -one, one, 0);
    info.spiny = IntField(*hit, "spiny", -one, one, 0);
    // Either part may be 0 alone, but together they give no direction to shoot in.
    if (info.aimx == 0 && info.aimy == 0) throw BadInput("hitInfo aims nowhere (aimx and aimy are 0)");
    return info;
}

std::optional<CuePlacement> ReadPlacement(const nlohmann::json& shot) {
    const nlohmann::json* at = Member(shot, "cuePlacement");
    if (!at) return std::nullopt;
    if (!at->is_object()) throw BadInput("cuePlacement is not an object");
    constexpr long long limit = POOL_MAX_COORD;
    return CuePlacement{IntField(*at, "posx", -limit, limit), IntField(*at, "posy", -limit, limit)};
}

int ReadCalledPocket(const nlohmann::json& shot, int pockets) {
    return IntField(shot, "calledPocket", kNoPocket, pockets - 1, kNoPocket);
}

MatchState ReadState(const nlohmann::json& state) {
    if (!state.is_object()) throw BadInput("position.state is not an object");
    MatchState s;
    s.shooter = IntField(state, "shooter", 0, 1);
    const nlohmann::json* groups = Member(state, "groups");
    if (groups) {
        if (!groups->is_array() || groups->size() != 2) throw BadInput("groups is not a list of two");
        for (int i = 0; i < 2; ++i) {
            // Wrapped in an object so that IntField can check a list element as it does a named
            // field; a null element counts as missing.
            const nlohmann::json one{{"group", (*groups)[static_cast<std::size_t>(i)]}};
            s.groups[static_cast<std::size_t>(i)] = static_cast<BallGroup>(IntField(one, "group", 0, 2));
        }
    }
    const bool bothOpen = s.groups[0] == BallGroup::Open && s.groups[1] == BallGroup::Open;
    if (!bothOpen && s.groups[1] != OtherGroup(s.groups[0]))
        throw BadInput("groups must be both open or one solids and one stripes");
    s.isBreak = BoolField(state, "isBreak", false);
    s.ballInHand = static_cast<BallInHand>(IntField(state, "ballInHand", 0, 2, 0));
    // These two are not taken from the text: a position starts with no pocket called and no
    // winner.
    s.calledPocket = kNoPocket;
    s.winner = kNoPlayer;
    return s;
}

core::BallInfoList ReadBalls(const nlohmann::json& balls, const core::BallInfoList& rack,
                             const TableMarks& marks) {
    if (!balls.is_array()) throw BadInput("position.ballInfos is not a list");
    if (balls.size() > rack.size()) throw BadInput("position.ballInfos lists more balls than the rack holds");
    // The rack supplies what an entry does not set, such as the radius; a ball's idx is used as
    // its place in this list.
    core::BallInfoList out = CopyBalls(rack);
    for (auto& b : out) b->alive = 0;
    std::vector<bool> seen(out.size(), false);
    for (const auto& entry : balls) {
        if (!entry.is_object()) throw BadInput("a ball of position.ballInfos is not an object");
        const int idx = IntField(entry, "idx", 0, static_cast<long long>(out.size()) - 1);
        if (seen[static_cast<std::size_t>(idx)])
            throw BadInput("ball " + std::to_string(idx) + " is listed twice");
        seen[static_cast<std::size_t>(idx)] = true;
        auto& ball = *out[static_cast<std::size_t>(idx)];
        ball.alive = IntField(entry, "alive", 0, 1, 1);
        ball.stop = 1;
        // Required and range-checked even for a ball with alive 0, though the edge check below
        // skips it.
        ball.posx = IntField(entry, "posx", marks.left, marks.right);
        ball.posy = IntField(entry, "posy", marks.bottom, marks.top);
        const long long r = ball.radius;
        // The whole ball must fit: with radius 10 and left at 0, posx 10 passes and 9 is refused.
        if (ball.alive == 1 && (ball.posx - r < marks.left || ball.posx + r > marks.right ||
                                ball.posy - r < marks.bottom || ball.posy + r > marks.top))
            throw BadInput("ball " + std::to_string(idx) + " is not on the bed");
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (std::size_t k = i + 1; k < out.size(); ++k) {
            const auto& a = *out[i];
            const auto& b = *out[k];
            if (a.alive != 1 || b.alive != 1) continue;
            // Distances are compared squared, which needs no root, and in long long so that the
            // squares do not overflow an int. Touching balls pass: two radii of 10 give reach 20,
            // and dx 12 with dy 16 gives 400, not below 400; dy 15 gives 369 and is refused.
            const long long dx = a.posx - b.posx, dy = a.posy - b.posy, reach = a.radius + b.radius;
            if (dx * dx + dy * dy < reach * reach)
                throw BadInput("balls " + std::to_string(a.idx) + " and " + std::to_string(b.idx) +
                               " overlap");
        }
    }
    return out;
}

}  // namespace banked::match::capi
