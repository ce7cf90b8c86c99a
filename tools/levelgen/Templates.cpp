#include "tools/levelgen/Templates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "core/model/PoolConfig.h"
#include "core/model/PoolDefine.h"

namespace banked::levelgen {
namespace {

using levels::PVELevelType;
using levels::PVETargetType;
using levels::ShotKind;

// The standard table is loaded once and cloned for each level, because the builders then change
// its balls in place. Every ball starts off the table (alive 0), so a layout holds only what its
// builder puts down.
levels::PVEPoolInfo Blank(PVELevelType type) {
    static const auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    levels::PVEPoolInfo level(*table->CloneInfo());
    for (auto& b : level.ballInfos) b->alive = 0;
    level.SetLevelType(type);
    level.totalRoundCount = 1;
    return level;
}

// The index is the list size before the push, so targets number 0, 1, 2 in the order they are
// added. For a pot, a `target` of -1 names no pocket and leaves the choice to the player.
void AddTarget(levels::PVEPoolInfo& level, PVETargetType type, int ball, int target, int round) {
    auto t = std::make_shared<levels::PVETargetInfo>();
    t->idx = static_cast<int>(level.targetInfos.size());
    t->SetTargetType(type);
    t->ballIdx = ball;
    t->targetIdx = target;
    t->roundCount = round;
    level.targetInfos.push_back(t);
}

// Closes one pocket for one round; a pocket shut for longer needs an entry per round.
void Seal(levels::PVEPoolInfo& level, int pocket, int round) {
    auto seal = std::make_shared<levels::PVEHoleCloseInfo>();
    seal->idx = pocket;
    seal->roundCount = round;
    level.holeCloseInfos.push_back(seal);
}

void AddCircle(levels::PVEPoolInfo& level, Vec centre, int outerRing, int round) {
    auto circle = std::make_shared<levels::PVEBallCircleInfo>();
    circle->idx = static_cast<int>(level.ballCircleInfos.size());
    circle->ballIdx = 0;
    circle->roundCount = round;
    circle->posx = static_cast<int>(std::lround(centre.x));
    circle->posy = static_cast<int>(std::lround(centre.y));
    // The third value falls by 10 per ring outwards: with outerRing 2, rings 0, 1 and 2 get 30, 20
    // and 10. The loop includes outerRing itself, so there is one entry more than its number.
    for (int r = 0; r <= outerRing; ++r) circle->details.push_back({r, 1.0f, 10 * (outerRing + 1 - r)});
    level.ballCircleInfos.push_back(circle);
}

// The object ball lined up on a pocket, `distance` from its mouth, and the ghost-ball spot.
struct Line {
    int pocket;
    Vec along;  // from the pocket into the table
    Vec object, ghost;
};

// Picks the pocket at random unless the caller names one, and puts the object ball down at once;
// nullopt means the spot was refused. The ghost spot is two radii further from the pocket on the
// same line: a cue ball centred there touches the object ball and drives it straight at the
// pocket.
std::optional<Line> LineUp(Table& table, int objectIdx, Random& random, double lo, double hi,
                           int pocket = -1) {
    if (pocket < 0) pocket = random.Int(0, table.PocketCount() - 1);
    bool side = pocket >= 4;
    Vec along = table.IntoTable(pocket, side ? 50 : 35, random);
    Vec object = table.Pocket(pocket) + along * random.Real(lo, hi);
    if (!table.Place(objectIdx, object)) return std::nullopt;
    return Line{pocket, along, object, object + along * (2.0 * table.Radius())};
}

// Bystanders placed off the given paths, so the layout is not bare but the shot stays open.
bool Bystanders(Table& table, std::vector<int>& balls, int count, Random& random,
                const std::vector<std::pair<Vec, Vec>>& paths) {
    // A ball leaves the list only once it is placed, so afterwards `balls` holds just the unused
    // ones. The result is false when the list runs out or a ball finds no spot; bystanders placed
    // before that stay down, so the caller must drop the layout.
    for (int i = 0; i < count; ++i) {
        if (balls.empty() || !table.PlaceAside(balls.back(), random, paths)) return false;
        balls.pop_back();
    }
    return true;
}

// Taking the ball off the list is what keeps it from getting two roles. The list must not be
// empty, since back() on an empty vector is undefined; the builders take at most three balls
// before they add bystanders.
int Take(std::vector<int>& balls) {
    int b = balls.back();
    balls.pop_back();
    return b;
}

// The cue ball placed `distance` behind the ghost spot, coming in at `cutDegrees` to the line
// of centres.
bool CueFor(Table& table, const Line& line, int objectIdx, double cutDegrees, double distance) {
    // `along` points out of the pocket, so its reverse is the way the object ball will go. At 0
    // degrees the cue ball stands straight behind the ghost spot; at 30 its travel meets the
    // pocket line at 30 degrees.
    Vec travel = (line.along * -1.0).Rotated(cutDegrees);
    // Placement has to come first, because the path check reads the cue ball's position back from
    // the table. Both balls are exempt from that check, as they belong to the ends of the path.
    return table.Place(0, line.ghost - travel * distance, 800) &&
           table.PathClear(table.Ball(0), line.ghost, {0, objectIdx});
}

// The cue ball stands near the object ball, so the pot has a wide aim, wider than any way round
// off a cushion; the object ball stands well back from its pocket, so the cut angles that pot
// it stay in the band the level names.
struct Span {
    double lo, hi;
};
std::optional<Blueprint> Cut(const KindPlan& plan, Random& random, double minCut, double maxCut,
                             std::vector<ShotKind> kinds, Span objectBack = {18000, 30000},
                             Span cueBack = {6000, 14000}) {
    Blueprint bp{Blank(plan.type), plan.kind, std::move(kinds)};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int object = Take(balls);
    auto line = LineUp(table, object, random, objectBack.lo, objectBack.hi);
    if (!line) return std::nullopt;
    double cut = random.Sign() * random.Real(minCut, maxCut);
    if (!CueFor(table, *line, object, cut, random.Real(cueBack.lo, cueBack.hi))) return std::nullopt;
    if (!Bystanders(table, balls, random.Int(1, 3), random,
                    {{table.Ball(0), line->ghost}, {line->object, table.Pocket(line->pocket)}})) {
        return std::nullopt;
    }
    AddTarget(bp.level, PVETargetType::InHole, object, line->pocket, 1);
    bp.potBall = object;
    return bp;
}

// Off a cushion: the direct line to the named pocket is blocked; the path via cushion c is open.
std::optional<Blueprint> Bank(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::Bank, ShotKind::DoubleBank}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int object = Take(balls);
    const auto& desk = *bp.level.deskInfo;
    Vec o{random.Real(desk.left * 0.7, desk.right * 0.7), random.Real(desk.bottom * 0.8, desk.top * 0.8)};
    if (!table.Place(object, o)) return std::nullopt;
    int pocket = random.Int(0, table.PocketCount() - 1);
    int cushion = random.Int(0, 3);
    Vec mouth = table.Pocket(pocket);
    Vec hit = table.CushionPoint(o, mouth, cushion);
    if (!table.Inside(hit, -1.0 - table.Radius()) || table.NearAPocket(hit, 14000)) return std::nullopt;
    if ((hit - o).Length() < 8000 || (mouth - hit).Length() < 12000) return std::nullopt;
    // The bank must turn the ball by a real angle, not graze the cushion.
    if (DegreesBetween(hit - o, mouth - hit) < 40) return std::nullopt;
    Vec toHit = (hit - o).Unit();
    Vec ghost = o - toHit * (2.0 * table.Radius());
    Vec travel = toHit.Rotated(random.Sign() * random.Real(0, 18));
    if (!table.Place(0, ghost - travel * random.Real(9000, 30000))) return std::nullopt;
    int blocker = Take(balls);
    if ((mouth - o).Length() < 15000 || !table.PlaceOnPath(blocker, o, mouth, random.Real(0.35, 0.6)))
        return std::nullopt;
    if (!table.PathClear(table.Ball(0), ghost, {0, object}) || !table.PathClear(o, hit, {object}) ||
        !table.PathClear(hit, mouth, {object})) {
        return std::nullopt;
    }
    if (!Bystanders(table, balls, random.Int(0, 2), random,
                    {{table.Ball(0), ghost}, {o, hit}, {hit, mouth}})) {
        return std::nullopt;
    }
    AddTarget(bp.level, PVETargetType::InHole, object, pocket, 1);
    bp.potBall = object;
    return bp;
}

// Off a cushion first: the cue ball's direct line to the ghost spot is blocked.
std::optional<Blueprint> Kick(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::Kick, ShotKind::KickBank}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int object = Take(balls);
    auto line = LineUp(table, object, random, 9000, 22000);
    if (!line) return std::nullopt;
    const auto& desk = *bp.level.deskInfo;
    Vec cue{random.Real(desk.left * 0.8, desk.right * 0.8), random.Real(desk.bottom * 0.85, desk.top * 0.85)};
    if (!table.Place(0, cue) || (cue - line->ghost).Length() < 20000) return std::nullopt;
    int cushion = random.Int(0, 3);
    Vec hit = table.CushionPoint(cue, line->ghost, cushion);
    if (!table.Inside(hit, -1.0 - table.Radius()) || table.NearAPocket(hit, 12000)) return std::nullopt;
    // The cue ball must arrive within a workable cut of the pocket line.
    if (DegreesBetween(line->ghost - hit, line->object - line->ghost) > 50) return std::nullopt;
    int blocker = Take(balls);
    if (!table.PlaceOnPath(blocker, cue, line->ghost, random.Real(0.4, 0.6))) return std::nullopt;
    if (!table.PathClear(cue, hit, {0}) || !table.PathClear(hit, line->ghost, {0, object}) ||
        !table.PathClear(line->object, table.Pocket(line->pocket), {object})) {
        return std::nullopt;
    }
    if (!Bystanders(table, balls, random.Int(0, 2), random, {{cue, hit}, {hit, line->ghost}}))
        return std::nullopt;
    AddTarget(bp.level, PVETargetType::InHole, object, line->pocket, 1);
    bp.potBall = object;
    return bp;
}

// Ball into ball into pocket: the second ball stands between the cue ball and the target.
std::optional<Blueprint> Combination(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::Combination, ShotKind::ThreeBallCombination}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int target = Take(balls), carrier = Take(balls);
    auto line = LineUp(table, target, random, 8000, 20000);
    if (!line) return std::nullopt;
    Vec push = line->along.Rotated(random.Sign() * random.Real(0, 22));
    Vec carrierAt = line->ghost + push * random.Real(3000, 14000);
    if (!table.Place(carrier, carrierAt, 300)) return std::nullopt;
    Vec carrierGhost = carrierAt + push * (2.0 * table.Radius());
    Vec travel = (push * -1.0).Rotated(random.Sign() * random.Real(0, 15));
    if (!table.Place(0, carrierGhost - travel * random.Real(8000, 26000))) return std::nullopt;
    if (!table.PathClear(table.Ball(0), carrierGhost, {0, carrier})) return std::nullopt;
    // The target must not be open to the cue ball by itself.
    if (table.PathClear(table.Ball(0), line->ghost, {0, target})) return std::nullopt;
    if (!Bystanders(table, balls, random.Int(0, 2), random,
                    {{table.Ball(0), carrierGhost},
                     {carrierAt, line->ghost},
                     {line->object, table.Pocket(line->pocket)}})) {
        return std::nullopt;
    }
    AddTarget(bp.level, PVETargetType::InHole, target, line->pocket, 1);
    bp.potBall = target;
    return bp;
}

// A glance off a ball at `stand`: the moving ball's centre at contact and where it leaves to.
struct Glance {
    Vec contact, exit, arrival;
};
// Rests on the rule that a ball without spin leaves a glancing contact along the tangent, at right
// angles to the line of centres. The contact centre therefore lies `reach` from `stand`, where a
// line from the goal just touches that circle. In the result `contact` is a point, while `exit`
// and `arrival` are directions of travel.
std::optional<Glance> GlanceOff(Vec stand, Vec goal, double reach, double arriveDegrees, Random& random) {
    Vec toGoal = goal - stand;
    // From inside the circle there is no tangent, and acos would get an argument above 1. The
    // factor 1.5 keeps the ratio under 2/3, so the turn stays above about 48 degrees.
    if (toGoal.Length() <= reach * 1.5) return std::nullopt;
    // The right angle sits at the contact, so cos(turn) is reach over distance: with a reach of 1
    // and a goal 2 away, the turn is 60 degrees. The random sign then picks one of the two
    // tangents.
    double turn = std::acos(reach / toGoal.Length()) * 180.0 / 3.141592653589793;
    Vec n = toGoal.Unit().Rotated(random.Sign() * turn);
    Vec contact = stand + n * reach;
    Vec exit = (goal - contact).Unit();
    // Arriving between the exit line and the ball it glances off.
    double side = exit.Rotated(90).Dot(n * -1.0) > 0 ? 1.0 : -1.0;
    Vec arrival = exit.Rotated(side * arriveDegrees);
    return Glance{contact, exit, arrival};
}

// The target glances off a second ball into the named pocket; the direct line is blocked.
std::optional<Blueprint> Kiss(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::Kiss}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int target = Take(balls), kisser = Take(balls), blocker = Take(balls);
    int pocket = random.Int(0, table.PocketCount() - 1);
    Vec mouth = table.Pocket(pocket);
    // Built back from the pocket: the kisser first, then the contact that sends the target to the
    // mouth, then the target on its arrival line, and last the cue ball behind the target.
    Vec stand = mouth + table.IntoTable(pocket, 40, random) * random.Real(12000, 30000);
    if (!table.Place(kisser, stand)) return std::nullopt;
    auto glance = GlanceOff(stand, mouth, 2.0 * table.Radius(), random.Real(30, 50), random);
    if (!glance) return std::nullopt;
    Vec targetAt = glance->contact - glance->arrival * random.Real(6000, 14000);
    if (!table.Place(target, targetAt)) return std::nullopt;
    Vec ghost = targetAt - glance->arrival * (2.0 * table.Radius());
    Vec travel = glance->arrival.Rotated(random.Sign() * random.Real(0, 10));
    if (!table.Place(0, ghost - travel * random.Real(8000, 24000))) return std::nullopt;
    if (!table.PlaceOnPath(blocker, targetAt, mouth, 0.5)) return std::nullopt;
    // The kisser is exempt on both legs of the target's path, because the target touches it where
    // they meet. It is not exempt on the cue ball's run, and the blocker is exempt nowhere, so
    // either one in the way ends the attempt.
    if (!table.PathClear(table.Ball(0), ghost, {0, target}) ||
        !table.PathClear(targetAt, glance->contact, {target, kisser}) ||
        !table.PathClear(glance->contact, mouth, {target, kisser})) {
        return std::nullopt;
    }
    AddTarget(bp.level, PVETargetType::InHole, target, pocket, 1);
    bp.potBall = target;
    return bp;
}

// The cue ball glances off a second ball onto the target; its direct line is blocked.
std::optional<Blueprint> Carom(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::Carom}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int target = Take(balls), glancer = Take(balls), blocker = Take(balls);
    auto line = LineUp(table, target, random, 8000, 18000);
    if (!line) return std::nullopt;
    Vec stand =
        line->ghost + line->along.Rotated(random.Sign() * random.Real(15, 50)) * random.Real(9000, 18000);
    if (!table.Place(glancer, stand)) return std::nullopt;
    auto glance = GlanceOff(stand, line->ghost, 2.0 * table.Radius(), random.Real(25, 40), random);
    if (!glance) return std::nullopt;
    if (DegreesBetween(glance->exit, line->along * -1.0) > 55) return std::nullopt;
    Vec cue = glance->contact - glance->arrival * random.Real(8000, 20000);
    if (!table.Place(0, cue)) return std::nullopt;
    if (!table.PlaceOnPath(blocker, cue, line->ghost, 0.5)) return std::nullopt;
    if (!table.PathClear(cue, glance->contact, {0, glancer}) ||
        !table.PathClear(glance->contact, line->ghost, {0, glancer, target})) {
        return std::nullopt;
    }
    // The ways round off one cushion onto the target are blocked, each by a ball off the
    // carom's own paths; those off two cushions are long and narrow.
    const std::vector<std::pair<Vec, Vec>> open = {
        {cue, glance->contact}, {glance->contact, line->ghost}, {line->object, table.Pocket(line->pocket)}};
    for (int c = 0; c < 4; ++c) {
        Vec hit = table.CushionPoint(cue, line->ghost, c);
        if (!table.Inside(hit, -1.0 - table.Radius()) || !table.PathClear(cue, hit, {0}) ||
            !table.PathClear(hit, line->ghost, {0, target})) {
            continue;
        }
        bool blocked = false;
        for (double share : {0.5, 0.35, 0.65, 0.2, 0.8}) {
            for (auto [from, to] : {std::pair{hit, line->ghost}, std::pair{cue, hit}}) {
                if (blocked || balls.empty()) continue;
                Vec at = from + (to - from) * share;
                bool clear = true;
                for (const auto& [a, b] : open)
                    clear = clear && SegmentDistance(a, b, at) > 2 * table.Radius() + 1200;
                if (clear && table.Place(balls.back(), at, 300)) {
                    balls.pop_back();
                    blocked = true;
                }
            }
        }
        if (!blocked) return std::nullopt;
    }
    if (!Bystanders(table, balls, random.Int(0, 2), random, open)) return std::nullopt;
    AddTarget(bp.level, PVETargetType::InHole, target, line->pocket, 1);
    bp.potBall = target;
    return bp;
}

// Two cushions before the pocket: the target's path is the pocket mirrored in the second
// cushion, then in the first; the direct line and the nearer single bank are blocked.
std::optional<Blueprint> DoubleBank(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::DoubleBank}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int object = Take(balls);
    const auto& desk = *bp.level.deskInfo;
    Vec o{random.Real(desk.left * 0.7, desk.right * 0.7), random.Real(desk.bottom * 0.8, desk.top * 0.8)};
    if (!table.Place(object, o)) return std::nullopt;
    int pocket = random.Int(0, table.PocketCount() - 1);
    int first = random.Int(0, 3), second = random.Int(0, 3);
    if (first == second) return std::nullopt;
    Vec mouth = table.Pocket(pocket);
    Vec secondImage = table.Mirror(mouth, second);
    Vec hit1 = table.CushionPoint(o, secondImage, first);
    Vec hit2 = table.CushionPoint(hit1, mouth, second);
    for (Vec hit : {hit1, hit2}) {
        if (!table.Inside(hit, -1.0 - table.Radius()) || table.NearAPocket(hit, 14000)) return std::nullopt;
    }
    if ((hit1 - o).Length() < 8000 || (hit2 - hit1).Length() < 12000 || (mouth - hit2).Length() < 12000)
        return std::nullopt;
    Vec toHit = (hit1 - o).Unit();
    Vec ghost = o - toHit * (2.0 * table.Radius());
    Vec travel = toHit.Rotated(random.Sign() * random.Real(0, 12));
    if (!table.Place(0, ghost - travel * random.Real(9000, 26000))) return std::nullopt;
    if (!table.PathClear(table.Ball(0), ghost, {0, object}) || !table.PathClear(o, hit1, {object}) ||
        !table.PathClear(hit1, hit2, {object}) || !table.PathClear(hit2, mouth, {object})) {
        return std::nullopt;
    }
    // The direct line and each single bank that would reach the pocket are blocked off.
    std::vector<std::pair<Vec, Vec>> open = {{table.Ball(0), ghost}, {o, hit1}, {hit1, hit2}, {hit2, mouth}};
    auto blockOff = [&](Vec from, Vec to) {
        if (balls.empty()) return false;
        int blocker = balls.back();
        for (double share : {0.5, 0.4, 0.6, 0.3, 0.7}) {
            Vec at = from + (to - from) * share;
            bool clear = true;
            for (const auto& [a, b] : open)
                clear = clear && SegmentDistance(a, b, at) > 2 * table.Radius() + 1200;
            if (clear && table.Place(blocker, at, 300)) {
                balls.pop_back();
                return true;
            }
        }
        return false;
    };
    if ((mouth - o).Length() > 12000 && !blockOff(o, mouth)) return std::nullopt;
    for (int c = 0; c < 4; ++c) {
        Vec single = table.CushionPoint(o, mouth, c);
        if (!table.Inside(single, -1.0 - table.Radius()) || !table.PathClear(o, single, {object}) ||
            !table.PathClear(single, mouth, {object})) {
            continue;
        }
        if (!blockOff(single, mouth) && !blockOff(o, single)) return std::nullopt;
    }
    AddTarget(bp.level, PVETargetType::InHole, object, pocket, 1);
    bp.potBall = object;
    return bp;
}

// Off a cushion with the cue ball, then off a cushion with the target: the cue ball's line to
// the ghost spot and the target's line to the pocket are both blocked.
std::optional<Blueprint> KickBank(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::KickBank}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int object = Take(balls);
    const auto& desk = *bp.level.deskInfo;
    Vec o{random.Real(desk.left * 0.7, desk.right * 0.7), random.Real(desk.bottom * 0.8, desk.top * 0.8)};
    if (!table.Place(object, o)) return std::nullopt;
    int pocket = random.Int(0, table.PocketCount() - 1);
    Vec mouth = table.Pocket(pocket);
    Vec bank = table.CushionPoint(o, mouth, random.Int(0, 3));
    if (!table.Inside(bank, -1.0 - table.Radius()) || table.NearAPocket(bank, 14000)) return std::nullopt;
    if ((bank - o).Length() < 8000 || (mouth - bank).Length() < 12000) return std::nullopt;
    if (DegreesBetween(bank - o, mouth - bank) < 40) return std::nullopt;
    Vec ghost = o - (bank - o).Unit() * (2.0 * table.Radius());
    Vec cue{random.Real(desk.left * 0.8, desk.right * 0.8), random.Real(desk.bottom * 0.85, desk.top * 0.85)};
    if (!table.Place(0, cue) || (cue - ghost).Length() < 20000) return std::nullopt;
    Vec kick = table.CushionPoint(cue, ghost, random.Int(0, 3));
    if (!table.Inside(kick, -1.0 - table.Radius()) || table.NearAPocket(kick, 12000)) return std::nullopt;
    if (DegreesBetween(ghost - kick, bank - o) > 40) return std::nullopt;
    int cueBlocker = Take(balls), objectBlocker = Take(balls);
    if (!table.PlaceOnPath(cueBlocker, cue, ghost, random.Real(0.4, 0.6))) return std::nullopt;
    if ((mouth - o).Length() < 15000 || !table.PlaceOnPath(objectBlocker, o, mouth, random.Real(0.35, 0.6)))
        return std::nullopt;
    if (!table.PathClear(cue, kick, {0}) || !table.PathClear(kick, ghost, {0, object}) ||
        !table.PathClear(o, bank, {object}) || !table.PathClear(bank, mouth, {object})) {
        return std::nullopt;
    }
    AddTarget(bp.level, PVETargetType::InHole, object, pocket, 1);
    bp.potBall = object;
    return bp;
}

// Cue ball into the first ball, into the second, into the target: each carrier stands on the
// line of the next, and neither the target nor the second ball is open to the cue ball.
std::optional<Blueprint> CombinationThree(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {ShotKind::ThreeBallCombination}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int target = Take(balls), near = Take(balls), far = Take(balls);
    auto line = LineUp(table, target, random, 8000, 18000);
    if (!line) return std::nullopt;
    Vec push2 = line->along.Rotated(random.Sign() * random.Real(0, 10));
    Vec farAt = line->ghost + push2 * random.Real(2500, 7000);
    if (!table.Place(far, farAt, 200)) return std::nullopt;
    Vec farGhost = farAt + push2 * (2.0 * table.Radius());
    Vec push1 = push2.Rotated(random.Sign() * random.Real(0, 10));
    Vec nearAt = farGhost + push1 * random.Real(2500, 7000);
    if (!table.Place(near, nearAt, 200)) return std::nullopt;
    Vec nearGhost = nearAt + push1 * (2.0 * table.Radius());
    Vec travel = (push1 * -1.0).Rotated(random.Sign() * random.Real(0, 8));
    if (!table.Place(0, nearGhost - travel * random.Real(7000, 20000))) return std::nullopt;
    if (!table.PathClear(table.Ball(0), nearGhost, {0, near}) ||
        !table.PathClear(line->object, table.Pocket(line->pocket), {target})) {
        return std::nullopt;
    }
    if (table.PathClear(table.Ball(0), line->ghost, {0, target}) ||
        table.PathClear(table.Ball(0), farGhost, {0, far})) {
        return std::nullopt;
    }
    if (!Bystanders(table, balls, random.Int(0, 2), random,
                    {{table.Ball(0), nearGhost},
                     {nearAt, farGhost},
                     {farAt, line->ghost},
                     {line->object, table.Pocket(line->pocket)}})) {
        return std::nullopt;
    }
    AddTarget(bp.level, PVETargetType::InHole, target, line->pocket, 1);
    bp.potBall = target;
    return bp;
}

constexpr int kDrawTip = 40000, kFollowTip = -40000, kSideTip = 40000;

// A pot that must leave the cue ball in a circle drawn where only this cue tip sends it.
std::optional<Blueprint> Position(const KindPlan& plan, Random& random, SpinNeed need, bool nextShot) {
    Blueprint bp{Blank(plan.type), plan.kind, {}};
    bp.spin = need;
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int object = Take(balls);
    auto line = LineUp(table, object, random, 10000, 32000);
    if (!line) return std::nullopt;
    // A cut sends the cue ball off along a line that each cue tip bends its own way: the
    // centre ball along the tangent, draw back from it, follow forward, side spin off the next
    // cushion at its own angle. Their circles then lie apart.
    double cut = need == SpinNeed::Stun || need == SpinNeed::Side ? random.Sign() * random.Real(15, 40)
                                                                  : random.Sign() * random.Real(8, 32);
    if (!CueFor(table, *line, object, cut, random.Real(8000, 26000))) return std::nullopt;
    if (!Bystanders(table, balls, random.Int(0, 2), random,
                    {{table.Ball(0), line->ghost}, {line->object, table.Pocket(line->pocket)}})) {
        return std::nullopt;
    }
    struct CueTip {
        int spinx, spiny;
    };
    const int side = random.Sign() > 0 ? kSideTip : -kSideTip;
    const CueTip tip = need == SpinNeed::Draw     ? CueTip{0, kDrawTip}
                       : need == SpinNeed::Follow ? CueTip{0, kFollowTip}
                       : need == SpinNeed::Side   ? CueTip{side, 0}
                                                  : CueTip{0, 0};
    auto wanted = ShotProbe::Pots(bp.level, object, line->pocket, tip.spiny, tip.spinx);
    if (wanted.empty()) return std::nullopt;
    const auto& pick = wanted[static_cast<std::size_t>(random.Int(0, static_cast<int>(wanted.size()) - 1))];
    Vec centre = pick.cueRest + Vec{random.Real(-1200, 1200), random.Real(-1200, 1200)};
    int ring = random.Int(1, 2);
    double reach = core::PoolDefine::BALLCIRCLERADIUS[static_cast<std::size_t>(ring)];
    if (!table.Inside(centre, -1500.0 - table.Radius())) return std::nullopt;
    // The other cue tips must not reach the circle with any force.
    const CueTip others[] = {{0, kDrawTip}, {0, kFollowTip}, {0, 0}, {kSideTip, 0}, {-kSideTip, 0}};
    for (const CueTip& other : others) {
        if (other.spinx == tip.spinx && other.spiny == tip.spiny) continue;
        for (const auto& trial : ShotProbe::Pots(bp.level, object, line->pocket, other.spiny, other.spinx)) {
            if ((trial.cueRest - centre).Length() < reach + table.Radius()) return std::nullopt;
        }
    }
    AddCircle(bp.level, centre, ring, 1);
    AddTarget(bp.level, PVETargetType::InHole, object, line->pocket, 1);
    AddTarget(bp.level, PVETargetType::InCircle, 0, 0, 1);
    bp.potBall = object;
    bp.potKinds = {ShotKind::StraightPot, ShotKind::ThickCut, ShotKind::HalfBallCut, ShotKind::ThinCut};
    if (nextShot) {
        // The next ball sits where the circle gives a straight-in pot.
        int next = Take(balls);
        bool placed = false;
        for (int tries = 0; tries < 40 && !placed; ++tries) {
            int q = random.Int(0, table.PocketCount() - 1);
            Vec at = table.Pocket(q) + table.IntoTable(q, 40, random) * random.Real(9000, 24000);
            Vec ghost = at + (at - table.Pocket(q)).Unit() * (2.0 * table.Radius());
            if ((ghost - centre).Length() < 9000 || (ghost - centre).Length() > 34000) continue;
            if (DegreesBetween(ghost - centre, table.Pocket(q) - at) > 20) continue;
            if (SegmentDistance(table.Ball(0), line->ghost, at) < 6000 ||
                SegmentDistance(line->object, table.Pocket(line->pocket), at) < 6000 ||
                SegmentDistance(line->ghost, centre, at) < 6000) {
                continue;
            }
            placed = table.Place(next, at) && table.PathClear(centre, ghost, {0, next});
            if (!placed) bp.level.ballInfos[static_cast<std::size_t>(next)]->alive = 0;
        }
        if (!placed) return std::nullopt;
        AddTarget(bp.level, PVETargetType::InHole, next, -1, 2);
        bp.level.totalRoundCount = 2;
        bp.minShots = 2;
    }
    return bp;
}

// Two or three balls near different pockets, cleared one per shot in the order the targets'
// rounds give (in any order, one shot nearly always finds a double and the level is no
// clearance), among bystanders that the cue ball must find its way around.
std::optional<Blueprint> Clearance(const KindPlan& plan, Random& random, int count) {
    Blueprint bp{Blank(plan.type), plan.kind, {}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    std::vector<int> pockets = {0, 1, 2, 3, 4, 5};
    std::shuffle(pockets.begin(), pockets.end(), random.Engine());
    std::vector<std::pair<Vec, Vec>> paths;
    for (int i = 0; i < count; ++i) {
        int ball = Take(balls);
        // Each ball gets its own entry of the shuffled list, so no two are lined up on the same
        // pocket; `count` must not exceed the six pockets listed.
        auto line = LineUp(table, ball, random, 8000, 30000, pockets[static_cast<std::size_t>(i)]);
        if (!line) return std::nullopt;
        paths.push_back({line->object, table.Pocket(line->pocket)});
        AddTarget(bp.level, PVETargetType::InHole, ball, -1, i + 1);
    }
    const auto& desk = *bp.level.deskInfo;
    bool cuePlaced = false;
    for (int tries = 0; tries < 50 && !cuePlaced; ++tries) {
        cuePlaced = table.Place(
            0,
            {random.Real(desk.left * 0.8, desk.right * 0.8), random.Real(desk.bottom * 0.8, desk.top * 0.8)},
            2500);
    }
    // `paths` holds only the runs from ball to pocket. The cue ball's own lines are not protected,
    // so a bystander may stand in one of them.
    if (!cuePlaced || !Bystanders(table, balls, random.Int(1, 3), random, paths)) return std::nullopt;
    // There are as many rounds as balls, so no shot is to spare.
    bp.level.totalRoundCount = count;
    bp.minShots = count;
    return bp;
}

// Balls frozen together: each new one touches one already in the group, as a cluster does
// after a break. False when the group does not fit where it is put.
bool Cluster(Table& table, std::vector<int>& balls, int count, Vec at, Random& random) {
    std::vector<Vec> group;
    for (int i = 0; i < count && !balls.empty(); ++i) {
        bool placed = false;
        for (int tries = 0; tries < 30 && !placed; ++tries) {
            Vec spot =
                group.empty()
                    ? at
                    : group[static_cast<std::size_t>(random.Int(0, static_cast<int>(group.size()) - 1))] +
                          Vec{1, 0}.Rotated(random.Real(0, 360)) * (2.0 * table.Radius() + 2);
            placed = table.Place(balls.back(), spot, group.empty() ? 1500 : 1);
            if (placed) group.push_back(spot);
        }
        if (!placed) return false;
        balls.pop_back();
    }
    return true;
}

// A run-out: the marked balls go in any order, into any pocket, with one shot to spare, so
// the order and where each shot leaves the cue ball are the player's to plan, and a shot that
// meets nothing can be taken back. Some layouts carry a frozen cluster to play around or open.
std::optional<Blueprint> RunOut(const KindPlan& plan, Random& random, int count, bool cluster) {
    Blueprint bp{Blank(plan.type), plan.kind, {}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    std::vector<int> pockets = {0, 1, 2, 3, 4, 5};
    std::shuffle(pockets.begin(), pockets.end(), random.Engine());
    std::vector<std::pair<Vec, Vec>> paths;
    for (int i = 0; i < count; ++i) {
        int ball = Take(balls);
        auto line = LineUp(table, ball, random, 9000, 34000, pockets[static_cast<std::size_t>(i % 6)]);
        if (!line) return std::nullopt;
        paths.push_back({line->object, table.Pocket(line->pocket)});
        AddTarget(bp.level, PVETargetType::InHole, ball, -1, -1);
    }
    const auto& desk = *bp.level.deskInfo;
    bool cuePlaced = false;
    for (int tries = 0; tries < 50 && !cuePlaced; ++tries) {
        cuePlaced = table.Place(
            0,
            {random.Real(desk.left * 0.8, desk.right * 0.8), random.Real(desk.bottom * 0.8, desk.top * 0.8)},
            2500);
    }
    if (!cuePlaced) return std::nullopt;
    if (cluster) {
        bool placed = false;
        for (int tries = 0; tries < 20 && !placed; ++tries) {
            Vec at{random.Real(desk.left * 0.6, desk.right * 0.6),
                   random.Real(desk.bottom * 0.7, desk.top * 0.7)};
            bool clear = true;
            for (const auto& [a, b] : paths)
                clear = clear && SegmentDistance(a, b, at) > 4 * table.Radius() + 1500;
            placed = clear && Cluster(table, balls, random.Int(3, 4), at, random);
        }
        if (!placed) return std::nullopt;
    }
    // Up to ten balls on the table in all.
    const int onTable = 1 + count + (cluster ? 4 : 0);
    if (!Bystanders(table, balls, random.Int(1, std::max(1, std::min(3, 10 - onTable))), random, paths))
        return std::nullopt;
    bp.level.totalRoundCount = count + 1;
    bp.minShots = count - 1;
    return bp;
}

// The pocket the ball is lined up on is sealed (and with `more`, the next nearest too): the
// ball must go by a bank or into another pocket.
std::optional<Blueprint> Sealed(const KindPlan& plan, Random& random, bool more) {
    Blueprint bp{Blank(plan.type), plan.kind, {}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    int object = Take(balls);
    auto line = LineUp(table, object, random, 7000, 26000);
    if (!line) return std::nullopt;
    if (!CueFor(table, *line, object, random.Sign() * random.Real(0, 25), random.Real(9000, 30000)))
        return std::nullopt;
    // The lines above set up an easy pot, and this seal takes it away for the only round.
    Seal(bp.level, line->pocket, 1);
    if (more) {
        int second = -1;
        for (int i = 0; i < table.PocketCount(); ++i) {
            if (i == line->pocket) continue;
            // The first pocket left open starts as the nearest, and a later one replaces it only
            // when strictly closer, so a tie keeps the lower number.
            if (second < 0 ||
                (table.Pocket(i) - line->object).Length() < (table.Pocket(second) - line->object).Length())
                second = i;
        }
        Seal(bp.level, second, 1);
    }
    // Only the cue ball's run to the ghost spot is kept open; the way to the sealed pocket is no
    // use, so a bystander may stand there.
    if (!Bystanders(table, balls, random.Int(1, 3), random, {{table.Ball(0), line->ghost}}))
        return std::nullopt;
    AddTarget(bp.level, PVETargetType::InHole, object, -1, 1);
    bp.potBall = object;
    return bp;
}

// Two shots with a pocket sealed in each: round 1's ball must avoid the pocket nearest it,
// round 2's ball the one nearest it, from wherever round 1 left the cue ball.
std::optional<Blueprint> SealedSequence(const KindPlan& plan, Random& random) {
    Blueprint bp{Blank(plan.type), plan.kind, {}};
    Table table(bp.level);
    auto balls = ShuffledBalls(random);
    const auto& desk = *bp.level.deskInfo;
    int first = Take(balls), second = Take(balls);
    for (int ball : {first, second}) {
        bool placed = false;
        for (int tries = 0; tries < 60 && !placed; ++tries) {
            placed = table.Place(ball,
                                 {random.Real(desk.left * 0.75, desk.right * 0.75),
                                  random.Real(desk.bottom * 0.8, desk.top * 0.8)},
                                 4000);
        }
        if (!placed) return std::nullopt;
    }
    bool cuePlaced = false;
    for (int tries = 0; tries < 50 && !cuePlaced; ++tries) {
        cuePlaced = table.Place(
            0,
            {random.Real(desk.left * 0.8, desk.right * 0.8), random.Real(desk.bottom * 0.8, desk.top * 0.8)},
            3000);
    }
    if (!cuePlaced) return std::nullopt;
    // Both balls must be down by now, because the nearest pockets are worked out from where they
    // lie. A seal holds for its own round, so a pocket shut in round 1 is open in round 2 unless
    // it is also the one nearest the second ball.
    Seal(bp.level, table.NearestPocket(table.Ball(first)), 1);
    Seal(bp.level, table.NearestPocket(table.Ball(second)), 2);
    if (!Bystanders(table, balls, random.Int(1, 3), random, {})) return std::nullopt;
    AddTarget(bp.level, PVETargetType::InHole, first, -1, 1);
    AddTarget(bp.level, PVETargetType::InHole, second, -1, 2);
    bp.level.totalRoundCount = 2;
    bp.minShots = 2;
    return bp;
}

}  // namespace

const std::vector<KindPlan>& KindPlans() {
    static const std::vector<KindPlan> plans = {
        {"StraightPot", PVELevelType::PerfectHit, 5},
        {"ThickCut", PVELevelType::PerfectHit, 5},
        {"HalfBallCut", PVELevelType::PerfectHit, 5},
        {"ThinCut", PVELevelType::PerfectHit, 5},
        {"Bank", PVELevelType::PerfectHit, 6},
        {"Kick", PVELevelType::PerfectHit, 5},
        {"Combination", PVELevelType::PerfectHit, 5},
        {"Kiss", PVELevelType::PerfectHit, 5},
        {"Carom", PVELevelType::PerfectHit, 6},
        {"DoubleBank", PVELevelType::PerfectHit, 3},
        {"KickBank", PVELevelType::PerfectHit, 3},
        {"CombinationThree", PVELevelType::PerfectHit, 5},
        {"PositionDraw", PVELevelType::MasterRoad, 6},
        {"PositionFollow", PVELevelType::MasterRoad, 6},
        {"PositionStun", PVELevelType::MasterRoad, 6},
        {"PositionSide", PVELevelType::MasterRoad, 5},
        {"PositionNext", PVELevelType::MasterRoad, 18},
        {"ClearTwo", PVELevelType::NormalHit, 18},
        {"ClearThree", PVELevelType::NormalHit, 18},
        {"RunOut", PVELevelType::NormalHit, 7},
        {"RunOutCluster", PVELevelType::NormalHit, 7},
        {"SealedOtherPocket", PVELevelType::NormalHitSeal, 10},
        {"SealedTwoPockets", PVELevelType::NormalHitSeal, 8},
        {"SealedSequence", PVELevelType::NormalHitSeal, 18},
    };
    return plans;
}

std::optional<Blueprint> LayOut(const KindPlan& plan, Random& random) {
    static const std::map<std::string, std::function<std::optional<Blueprint>(const KindPlan&, Random&)>>
        makers = {
            {"StraightPot",
             [](const KindPlan& p, Random& r) {
                 return Cut(p, r, 0, 2, {ShotKind::StraightPot}, {24000, 36000}, {5000, 10000});
             }},
            {"ThickCut",
             [](const KindPlan& p, Random& r) { return Cut(p, r, 12, 21, {ShotKind::ThickCut}); }},
            {"HalfBallCut",
             [](const KindPlan& p, Random& r) { return Cut(p, r, 34, 41, {ShotKind::HalfBallCut}); }},
            {"ThinCut", [](const KindPlan& p, Random& r) { return Cut(p, r, 50, 62, {ShotKind::ThinCut}); }},
            {"Bank", Bank},
            {"Kick", Kick},
            {"Combination", Combination},
            {"Kiss", Kiss},
            {"Carom", Carom},
            {"DoubleBank", DoubleBank},
            {"KickBank", KickBank},
            {"CombinationThree", CombinationThree},
            {"PositionDraw",
             [](const KindPlan& p, Random& r) { return Position(p, r, SpinNeed::Draw, false); }},
            {"PositionFollow",
             [](const KindPlan& p, Random& r) { return Position(p, r, SpinNeed::Follow, false); }},
            {"PositionStun",
             [](const KindPlan& p, Random& r) { return Position(p, r, SpinNeed::Stun, false); }},
            {"PositionSide",
             [](const KindPlan& p, Random& r) { return Position(p, r, SpinNeed::Side, false); }},
            {"PositionNext",
             [](const KindPlan& p, Random& r) {
                 SpinNeed needs[] = {SpinNeed::Draw, SpinNeed::Follow, SpinNeed::Stun};
                 return Position(p, r, needs[r.Int(0, 2)], true);
             }},
            {"ClearTwo", [](const KindPlan& p, Random& r) { return Clearance(p, r, 2); }},
            {"ClearThree", [](const KindPlan& p, Random& r) { return Clearance(p, r, 3); }},
            {"RunOut", [](const KindPlan& p, Random& r) { return RunOut(p, r, r.Int(3, 4), false); }},
            {"RunOutCluster", [](const KindPlan& p, Random& r) { return RunOut(p, r, 3, true); }},
            {"SealedOtherPocket", [](const KindPlan& p, Random& r) { return Sealed(p, r, false); }},
            {"SealedTwoPockets", [](const KindPlan& p, Random& r) { return Sealed(p, r, true); }},
            {"SealedSequence", SealedSequence},
        };
    auto maker = makers.find(plan.kind);
    if (maker == makers.end()) return std::nullopt;
    auto bp = maker->second(plan, random);
    if (bp) {
        bp->level.shotKind = plan.kind;
        // The first levels a player meets are gentle pots.
        bp->soft = plan.kind == std::string("StraightPot") || plan.kind == std::string("ThickCut");
    }
    return bp;
}

}  // namespace banked::levelgen
