#include "match/bot/StrengthBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "core/model/PoolDefine.h"
#include "match/bot/PotLines.h"
#include "match/rules/Referee.h"
#include "match/shot/ShotPlay.h"

namespace banked::match {
namespace {

// The touch grid around each pot's ghost-ball aim, in the order a margin is read along.
constexpr std::array<double, 9> kAimOffsetsDegrees{-2.0, -1.2, -0.6, -0.25, 0.0, 0.25, 0.6, 1.2, 2.0};
constexpr std::array<int, 4> kPotForces{14000, 24000, 36000, 52000};
// Cue-tip offsets (spinx, spiny): centre, follow, draw.
constexpr std::array<std::array<int, 2>, 3> kSpins{{{0, 0}, {0, -36000}, {0, 36000}}};
// Safe touches: where on the object ball the cue ball is sent, in radii from its centre
// across the line of aim, and how hard.
constexpr std::array<double, 7> kSafeOffsetsRadii{-1.8, -1.2, -0.6, 0.0, 0.6, 1.2, 1.8};
constexpr std::array<int, 4> kSafeForces{8000, 14000, 22000, 32000};
constexpr int kFirmForce = 22000;
constexpr int kBreakForce = core::PoolDefine::MAXPOWER;
// Pots searched from one cue position, thickest cuts first.
constexpr std::size_t kPotsSearched = 6;
// Ball in hand: the grid of places scored, and how many of the best are searched.
constexpr int kPlaceColumns = 7;
constexpr int kPlaceRows = 12;
constexpr std::size_t kPlacesSearched = 3;

constexpr double kWinScore = 100.0;

struct Played {
    RefereeDecision decision;
    BallSpots after;
};

struct Choice {
    ShotInput input;
    double score = 0.0;
};

void KeepBetter(std::optional<Choice>& best, Choice c) {
    if (!best || c.score > best->score) best = std::move(c);
}

core::HitInfo AimAt(double fromx, double fromy, double tox, double toy, double offsetDegrees, int force,
                    std::array<int, 2> spin) {
    const double angle = std::atan2(toy - fromy, tox - fromx) + offsetDegrees * std::numbers::pi / 180.0;
    core::HitInfo hit;
    hit.force = force;
    hit.aimx = static_cast<int>(std::lround(std::cos(angle) * core::PoolDefine::ONE));
    hit.aimy = static_cast<int>(std::lround(std::sin(angle) * core::PoolDefine::ONE));
    hit.spinx = spin[0];
    hit.spiny = spin[1];
    return hit;
}

// One decision's search: the frame, the balls it starts from and the previews it may still play.
class Search {
  public:
    Search(const Frame& frame, core::PoolPreview& preview, BotStrength strength)
        : frame_(frame), preview_(preview), strength_(strength), shooter_(frame.State().shooter) {}

    bool BudgetLeft() const { return previews_ < StrengthBot::kPreviewBudget; }

    Played Play(const core::BallInfoList& before, const ShotInput& input) {
        ++previews_;
        MatchState state = frame_.State();
        state.calledPocket = input.calledPocket;
        // The head string is read from the cue ball's path only when the ball in hand is behind it.
        const auto ticks =
            state.ballInHand == BallInHand::BehindHeadString ? core::TickBalls::Keep : core::TickBalls::Skip;
        core::PreviewInfo seen = preview_.Preview(before, input.hitInfo, ticks);
        Played played;
        played.decision = Judge(TableOf(before), EventsOf(seen, before, frame_.Marks()), state);
        played.after = BallSpots::Of(seen.ballInfos);
        played.after.radius = BallSpots::Of(before).radius;
        preview_.Reclaim(std::move(seen));
        return played;
    }

    // How good the table is for this player to shoot at next.
    double ChanceFor(int player, const Played& p) const {
        const auto targets = TargetsOf(p.decision.groups[static_cast<std::size_t>(player)], p.after.Table());
        return PotChance(p.after, targets, frame_.Layout()->holeInfos);
    }

    // The best pot from this cue position, if any shot of the grid makes one: the straight
    // pots first, and the one-cushion banks only when none of those goes.
    std::optional<Choice> BestPot(const core::BallInfoList& before, std::optional<CuePlacement> placement) {
        const BallSpots spots = BallSpots::Of(before);
        const auto targets =
            TargetsOf(frame_.State().groups[static_cast<std::size_t>(shooter_)], spots.Table());
        const auto& holes = frame_.Layout()->holeInfos;
        if (auto best = BestOf(ClearPots(spots, targets, holes), spots, before, placement)) return best;
        return BestOf(ClearBanks(spots, targets, holes, frame_.Marks()), spots, before, placement);
    }

    // The best of the touch grid around each of the lines' ghost-ball aims, thickest first.
    std::optional<Choice> BestOf(std::vector<PotLine> lines, const BallSpots& spots,
                                 const core::BallInfoList& before, std::optional<CuePlacement> placement) {
        if (lines.size() > kPotsSearched) lines.resize(kPotsSearched);
        const auto& cue = spots.spot[kCueBall];
        std::optional<Choice> best;
        for (const auto& line : lines) {
            const int called = line.ball == kEightBall ? line.pocket : kNoPocket;
            for (const auto& spin : kSpins) {
                for (int force : kPotForces) {
                    // Each aim's score, nothing for a shot that loses the table.
                    std::array<std::optional<Choice>, kAimOffsetsDegrees.size()> row;
                    for (std::size_t a = 0; a < row.size() && BudgetLeft(); ++a) {
                        ShotInput input{placement, called,
                                        AimAt(cue.x, cue.y, line.ghostx, line.ghosty, kAimOffsetsDegrees[a],
                                              force, spin)};
                        const Played p = Play(before, input);
                        if (!p.decision.Legal()) continue;
                        if (p.decision.winner == shooter_) {
                            row[a] = Choice{input, kWinScore};
                        } else if (p.decision.turnKept) {
                            row[a] = Choice{input, KeptScore(p, kAimOffsetsDegrees[a])};
                        }
                    }
                    for (std::size_t a = 0; a < row.size(); ++a) {
                        if (!row[a]) continue;
                        // A shot whose neighbours also pot survives a small miss.
                        const double margin = (a > 0 && row[a - 1] ? 0.25 : 0.0) +
                                              (a + 1 < row.size() && row[a + 1] ? 0.25 : 0.0);
                        KeepBetter(best, Choice{row[a]->input, row[a]->score + margin});
                    }
                }
            }
        }
        return best;
    }

    // The best legal touch that does not lose the frame: the one leaving the opponent the worst
    // pot (a ball that drops as well, keeping the table, scores as a pot).
    std::optional<Choice> BestSafe(const core::BallInfoList& before, std::optional<CuePlacement> placement) {
        const BallSpots spots = BallSpots::Of(before);
        const auto targets =
            TargetsOf(frame_.State().groups[static_cast<std::size_t>(shooter_)], spots.Table());
        const auto& cue = spots.spot[kCueBall];
        std::optional<Choice> best;
        for (int idx : targets) {
            const auto& ball = spots.spot[static_cast<std::size_t>(idx)];
            const double dx = ball.x - cue.x, dy = ball.y - cue.y, len = std::hypot(dx, dy);
            if (len <= 0.0) continue;
            for (double across : kSafeOffsetsRadii) {
                const double tx = ball.x - dy / len * across * spots.radius;
                const double ty = ball.y + dx / len * across * spots.radius;
                for (int force : kSafeForces) {
                    if (!BudgetLeft()) return best;
                    ShotInput input{placement, kNoPocket, AimAt(cue.x, cue.y, tx, ty, 0.0, force, kSpins[0])};
                    const Played p = Play(before, input);
                    if (!p.decision.Legal() || p.decision.winner != kNoPlayer) continue;
                    const double score =
                        p.decision.turnKept ? KeptScore(p, 0.0) : -ChanceFor(1 - shooter_, p);
                    KeepBetter(best, Choice{input, score});
                }
            }
        }
        return best;
    }

  private:
    // A pot that keeps the table: the hard bot weighs the next shot it leaves, the others
    // prefer the plain aim.
    double KeptScore(const Played& p, double offsetDegrees) const {
        if (PlaysPosition(strength_)) return 1.0 + ChanceFor(shooter_, p);
        return 1.0 - 0.05 * std::abs(offsetDegrees);
    }

    const Frame& frame_;
    core::PoolPreview& preview_;
    BotStrength strength_;
    int shooter_;
    int previews_ = 0;
};

// The places the cue ball may go with ball in hand, best pots first.
std::vector<CuePlacement> RankedPlaces(const Frame& frame) {
    const TableMarks& m = frame.Marks();
    const bool behind = frame.State().ballInHand == BallInHand::BehindHeadString;
    const int r = frame.Balls()[kCueBall]->radius;
    const int top = behind ? m.headStringY - r : m.top - 2 * r;
    BallSpots spots = BallSpots::Of(frame.Balls());
    const auto targets =
        TargetsOf(frame.State().groups[static_cast<std::size_t>(frame.State().shooter)], spots.Table());
    std::vector<std::pair<double, CuePlacement>> scored;
    for (int row = 0; row < kPlaceRows; ++row) {
        for (int col = 0; col < kPlaceColumns; ++col) {
            const CuePlacement at{m.left + 2 * r + (m.right - m.left - 4 * r) * col / (kPlaceColumns - 1),
                                  m.bottom + 2 * r + (top - m.bottom - 2 * r) * row / (kPlaceRows - 1)};
            if (!frame.PlacementAllowed(at)) continue;
            spots.spot[kCueBall] = {static_cast<double>(at.posx), static_cast<double>(at.posy), true};
            scored.push_back({PotChance(spots, targets, frame.Layout()->holeInfos), at});
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<CuePlacement> places;
    for (const auto& s : scored) places.push_back(s.second);
    return places;
}

// A firm, plain shot at the first ball the shooter may strike: what is left when nothing the
// search tried is legal.
ShotInput Firm(const Frame& frame, std::optional<CuePlacement> placement) {
    const BallSpots spots =
        placement ? BallSpots::Of(WithCueAt(frame.Balls(), *placement)) : BallSpots::Of(frame.Balls());
    const auto targets =
        TargetsOf(frame.State().groups[static_cast<std::size_t>(frame.State().shooter)], spots.Table());
    const auto& cue = spots.spot[kCueBall];
    const auto& target = spots.spot[static_cast<std::size_t>(targets.empty() ? kEightBall : targets.front())];
    return {placement, kNoPocket, AimAt(cue.x, cue.y, target.x, target.y, 0.0, kFirmForce, kSpins[0])};
}

}  // namespace

double StrengthBot::Spread() {
    // The sum of four uniform draws, scaled to a spread of one: close enough to normal, and
    // built from the generator's raw output so that a seed gives the same errors everywhere.
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += static_cast<double>(random_()) / 4294967295.0 * 2.0 - 1.0;
    return sum / std::sqrt(4.0 / 3.0);
}

core::HitInfo StrengthBot::WithError(const core::HitInfo& chosen) {
    const ShotSpread spread = SpreadOf(strength_);
    if (spread.aimDegrees <= 0.0 && spread.forceShare <= 0.0) return chosen;
    const double turn = Spread() * spread.aimDegrees * std::numbers::pi / 180.0;
    const double scale = 1.0 + Spread() * spread.forceShare;
    core::HitInfo hit = chosen;
    const double ax = chosen.aimx, ay = chosen.aimy;
    hit.aimx = static_cast<int>(std::lround(ax * std::cos(turn) - ay * std::sin(turn)));
    hit.aimy = static_cast<int>(std::lround(ax * std::sin(turn) + ay * std::cos(turn)));
    hit.force =
        std::clamp(static_cast<int>(std::lround(chosen.force * scale)), 1000, core::PoolDefine::MAXPOWER);
    return hit;
}

ShotInput StrengthBot::Choose(const Frame& frame, core::PoolPreview& preview) {
    const MatchState& state = frame.State();
    if (state.isBreak) {
        // Full power at the head ball, a touch off its centre.
        const BallSpots spots = BallSpots::Of(frame.Balls());
        const auto& cue = spots.spot[kCueBall];
        const auto& apex = spots.spot[1];
        const double offset = (static_cast<double>(random_()) / 4294967295.0 - 0.5) * 0.8 * spots.radius;
        return {std::nullopt, kNoPocket,
                AimAt(cue.x, cue.y, apex.x + offset, apex.y, 0.0, kBreakForce, kSpins[0])};
    }
    Search search(frame, preview, strength_);
    std::optional<Choice> best;
    std::optional<CuePlacement> fallbackPlace;
    if (state.ballInHand == BallInHand::None) {
        best = search.BestPot(frame.Balls(), std::nullopt);
        if (!best) best = search.BestSafe(frame.Balls(), std::nullopt);
    } else {
        auto places = RankedPlaces(frame);
        if (places.size() > kPlacesSearched) places.resize(kPlacesSearched);
        for (const auto& at : places) {
            if (auto pot = search.BestPot(WithCueAt(frame.Balls(), at), at)) KeepBetter(best, *pot);
        }
        for (std::size_t i = 0; !best && i < places.size(); ++i)
            best = search.BestSafe(WithCueAt(frame.Balls(), places[i]), places[i]);
        if (!places.empty()) fallbackPlace = places.front();
    }
    ShotInput input = best ? best->input : Firm(frame, fallbackPlace);
    input.hitInfo = WithError(input.hitInfo);
    return input;
}

}  // namespace banked::match
