/*
 * Turns random layouts into finished levels in the staging folder, one attempt at a time. Fill
 * draws a layout, drops it if it resembles a known level, then writes it under one scratch id,
 * from which the solver, the rules and the grid measurements load it. A sampled look at the grid
 * comes before solving, and Harden then swaps the solver's path for a roomier one and judges that
 * again. Checks answer with a reason for dropping the draft, or with nothing when it may go on.
 * Only a draft that passes them all has its rounds and win shares stored and is staged.
 */
#include "tools/levelgen/Drafting.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/model/PoolDefine.h"
#include "core/model/TouchAim.h"
#include "engine/data/JsonMapping.h"
#include "engine/resources/Resources.h"
#include "levels/model/LevelFile.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/ShotGrid.h"
#include "tools/common/Progress.h"
#include "tools/levelgen/GridShares.h"
#include "tools/levelgen/HandWindow.h"
#include "tools/levelgen/KindDemand.h"
#include "tools/levelgen/PotShape.h"
#include "tools/levelgen/ShippedSet.h"
#include "tools/levelgen/Staging.h"
#include "tools/levelgen/Templates.h"

namespace banked::levelgen {
namespace fs = std::filesystem;

namespace {

// Every check below loads the layout by this id, so the file must hold the blueprint being judged,
// and two runs on one resources root would overwrite each other's draft.
constexpr const char* kDraftId = "draft";

levels::SolveOptions SearchOptions(int threads, int maxRounds = 3) {
    levels::SolveOptions options;
    options.threads = threads;
    options.measure = false;
    options.maxRounds = maxRounds;
    return options;
}

// Keeps only the shots of the rounds, the form in which RobustPath takes a recorded path.
std::vector<core::HitInfo> Shots(const std::vector<levels::PVERoundInfo>& rounds) {
    std::vector<core::HitInfo> shots;
    for (const auto& r : rounds) shots.push_back(r.hitInfo);
    return shots;
}

// The rounds of a path as the rules play it, each with its balls before and after.
std::vector<levels::PVERoundInfo> Record(const std::string& id, const std::vector<core::HitInfo>& path) {
    // Stays empty when the level does not load; Reject then turns the draft down for having too
    // few shots.
    std::vector<levels::PVERoundInfo> rounds;
    levels::RulerMgr_G rules;
    if (!rules.Initialize(id)) return rounds;
    for (const auto& shot : path) {
        levels::PVERoundInfo record;
        // The round number and the starting balls are read before RoundHit plays the shot, the
        // finishing balls from its result afterwards.
        record.roundCount = rules.info.roundCount;
        for (const auto& b : rules.info.roundInfo.ballInfos) record.startBallInfos.push_back(b->CloneInfo());
        record.hitInfo = shot;
        rules.RoundHit(shot);
        for (const auto& b : rules.resultInfo.ballInfos) record.finishBallInfos.push_back(b->CloneInfo());
        rounds.push_back(std::move(record));
    }
    rules.Clear();
    return rounds;
}

// What a first lesson may ask: half power at most, and the cue ball off one cushion at most.
bool Gentle(const std::string& id, const core::HitInfo& shot) {
    if (shot.force > core::PoolDefine::MAXPOWER / 2) return false;
    levels::RulerMgr_G rules;
    if (!rules.Initialize(id)) return false;
    rules.RoundHit(shot);
    int cushions = 0;
    // Contacts are counted, not different cushions: the cue ball, index 0, touching the same
    // cushion twice makes two. The preview is read before Clear.
    for (const auto& c : rules.dataFactory->previewInfo.ball2walls) cushions += c->idxA == 0;
    rules.Clear();
    return cushions <= 1;
}

}  // namespace

// Two solvers share the same search settings: search_ skips measuring and serves the trials, while
// measure_ has it switched on and runs only for drafts about to be kept.
Drafting::Drafting(int threads, fs::path staging)
    : search_(SearchOptions(threads)),
      measure_([&] {
          auto o = SearchOptions(threads);
          o.measure = true;
          return o;
      }()),
      staging_(std::move(staging)) {
    fs::create_directories(staging_);
    // Assembling keeps the shipped levels, so a new draft must not repeat one of them either.
    std::string unread;
    if (auto set = ReadShippedSet(engine::Resources::Instance().Root(), unread)) {
        for (auto& [id, level] : set->levels) {
            // Scratch files left in the resources are not shipped levels; counted here, an old
            // draft could get a new layout dropped as a repeat.
            if (id != kDraftId && id != ShotProbe::kProbeId) shipped_.push_back(std::move(level));
        }
    }
}

// Reads the folder anew on each call, so a draft staged a moment ago already counts for the next
// attempt.
std::vector<levels::PVEPoolInfo> Drafting::StagedOf(const std::string& kind) const {
    std::vector<levels::PVEPoolInfo> levels;
    for (auto& draft : ReadStagedDrafts(staging_, kind).drafts) levels.push_back(std::move(draft.level));
    return levels;
}

bool Drafting::NearlyRepeats(const levels::PVEPoolInfo& level) const {
    auto spots = [](const levels::PVEPoolInfo& l) {
        std::vector<Vec> s;
        for (const auto& b : l.ballInfos) {
            // Only balls on the table make up the picture. Their numbers are left out, so the same
            // layout in other colours still counts as a repeat.
            if (b->alive == 1) s.push_back({double(b->posx), double(b->posy)});
        }
        return s;
    };
    auto mine = spots(level);
    // Against every kept draft, whatever its kind (two templates can draw the same picture),
    // and every shipped level.
    auto others = StagedOf("");
    others.insert(others.end(), shipped_.begin(), shipped_.end());
    for (const auto& other : others) {
        auto theirs = spots(other);
        // The smaller layout is looked for inside the larger, so a few extra balls do not hide a
        // repeat. Four fifths of its balls must lie within 6000 of some ball there: 4 of 5 are
        // enough, but with 4 balls all must match, since 3 * 5 is less than 4 * 4.
        const auto& fewer = mine.size() <= theirs.size() ? mine : theirs;
        const auto& more = mine.size() <= theirs.size() ? theirs : mine;
        std::size_t near = 0;
        for (Vec p : fewer) {
            bool close = false;
            for (Vec q : more) close |= (p - q).Length() < 6000;
            near += close;
        }
        // Most balls where the other layout has them: the same picture.
        if (near * 5 >= fewer.size() * 4) return true;
    }
    return false;
}

// Gives the first reason the recorded solution fails its blueprint, or nothing when it fits.
// Harden calls it on the re-recorded path, whose length and first shot may differ from the
// solver's.
std::optional<std::string> Drafting::Reject(const Blueprint& bp, const levels::SolveResult& solved) const {
    if (!solved.solved) return "unsolved (" + solved.failure + ")";
    // With minShots at 1 or more this also turns away an empty recording, which the reading of
    // rounds[0] below relies on.
    if (static_cast<int>(solved.rounds.size()) < bp.minShots)
        return "won in fewer shots than it is built for";
    for (const auto& round : solved.rounds) {
        if (!core::TouchAim::Reachable({round.hitInfo.aimx, round.hitInfo.aimy}))
            return "round " + std::to_string(round.roundCount) + " is aimed where no touch reaches";
    }
    const core::HitInfo& first = solved.rounds[0].hitInfo;
    // Draw is positive spiny and follow negative, and an offset of exactly kTipNeeded is enough
    // for either. Stun allows a smaller height but no side offset at all.
    switch (bp.spin) {
        case SpinNeed::Draw:
            if (first.spiny < kTipNeeded) return "won without draw";
            break;
        case SpinNeed::Follow:
            if (first.spiny > -kTipNeeded) return "won without follow";
            break;
        case SpinNeed::Stun:
            if (std::abs(first.spiny) >= kTipNeeded || first.spinx != 0) return "won with spin";
            break;
        case SpinNeed::Side:
            if (std::abs(first.spinx) < kTipNeeded) return "won without side spin";
            break;
        case SpinNeed::Any:
            break;
    }
    if (!bp.potKinds.empty()) {
        // The pot's shape is worked out from the preview of the shot, so the shot is played again
        // here and the shape taken before Clear.
        levels::RulerMgr_G rules;
        if (!rules.Initialize(kDraftId)) return "does not load";
        rules.RoundHit(first);
        const PotShape shape = ShapeOfPot(rules.dataFactory->previewInfo, first, bp.potBall);
        rules.Clear();
        if (std::find(bp.potKinds.begin(), bp.potKinds.end(), shape.kind) == bp.potKinds.end()) {
            return std::string("won by a ") + levels::ShotKindName(shape.kind) + " instead";
        }
        // An allowed kind is not enough when the demand lists shapes: the pot's shape name must be
        // on that list as well.
        const auto demand = DemandOf(bp.kind);
        const std::string name = ShapeName(shape);
        if (!demand.shapes.empty() &&
            std::find(demand.shapes.begin(), demand.shapes.end(), name) == demand.shapes.end())
            return "recorded as a " + name + " instead";
    }
    return std::nullopt;
}

std::optional<std::string> Drafting::QuickDemandCheck(const Blueprint& bp) const {
    const auto demand = DemandOf(bp.kind);
    // A kind that asks for neither a shape nor a tip has nothing to measure, which saves playing
    // the grid.
    if (demand.shapes.empty() && demand.tip == TipNeed::Any) return std::nullopt;
    // Every seventh grid shot: each aim at one force and cue tip in turn, a fair sample.
    auto quick = MeasureGridShares(search_, kDraftId, {}, bp.potBall, bp.minShots == 1, 7);
    // Too few wins in the sample to judge shares by: the whole grid judges after solving.
    constexpr int kJudgedWins = 30;
    // From 1 to 29 wins the sample decides nothing and the draft goes on. No win at all is not
    // excused and goes to UnmetDemand like a full sample.
    if (quick.wins > 0 && quick.wins < kJudgedWins) return std::nullopt;
    if (auto unmet = UnmetDemand(demand, quick)) return "at a first look, " + *unmet;
    return std::nullopt;
}

// Replaces solved.rounds with the roomier path, so after success the caller must store these
// rounds and not the solver's.
std::optional<std::string> Drafting::Harden(const Blueprint& bp, levels::SolveResult& solved) const {
    if (!solved.solved) return "unsolved (" + solved.failure + ")";
    const auto demand = DemandOf(bp.kind);
    const bool soft = bp.soft;
    // Round 1 is re-recorded only with a shot of the kind the level names, played as it asks.
    auto fits = [&](const core::HitInfo& shot) {
        // The tests on tip and force come first because they need no play; the pot's shape costs
        // loading the level and playing the shot.
        if (!TipFits(demand, shot) || (soft && shot.force > core::PoolDefine::MAXPOWER / 2)) return false;
        if (bp.potKinds.empty()) return true;
        levels::RulerMgr_G rules;
        if (!rules.Initialize(kDraftId)) return false;
        rules.RoundHit(shot);
        const PotShape shape = ShapeOfPot(rules.dataFactory->previewInfo, shot, bp.potBall);
        rules.Clear();
        const std::string name = ShapeName(shape);
        return std::find(bp.potKinds.begin(), bp.potKinds.end(), shape.kind) != bp.potKinds.end() &&
               (demand.shapes.empty() ||
                std::find(demand.shapes.begin(), demand.shapes.end(), name) != demand.shapes.end());
    };
    // A level with a shot to spare may use it where the recorded path's shot has no room.
    const int rounds = std::max(static_cast<int>(solved.rounds.size()), bp.level.totalRoundCount);
    // With a one-shot solution in a level of two rounds, rounds is 2, so the new path may take a
    // second shot.
    auto path = RobustPath(search_, kDraftId, Shots(solved.rounds), fits, rounds);
    if (!path) return std::string("no recorded path leaves room for a human hand");
    solved.rounds = Record(kDraftId, *path);
    // The filter passed to RobustPath looks neither at bp.spin nor at the number of shots, so the
    // new path goes through the whole check again.
    if (auto why = Reject(bp, solved)) return "re-recorded, " + *why;
    // The filter has already held the force to half; the cushions are counted only here, on the
    // path finally chosen.
    if (soft && !Gentle(kDraftId, path->front()))
        return std::string("the gentle shot runs off more than one cushion");
    if (demand.shapes.empty() && demand.tip == TipNeed::Any) return std::nullopt;
    // The whole grid this time. Whether round 1 must win outright now follows from the re-recorded
    // path's length, not from minShots as in the quick check.
    const auto shares = MeasureGridShares(search_, kDraftId, {}, bp.potBall, solved.rounds.size() == 1);
    if (auto unmet = UnmetDemand(demand, shares)) return *unmet;
    return std::nullopt;
}

int Drafting::Fill(const KindPlan& plan, unsigned seed, int attempts, tools::Progress& progress) {
    return Fill(plan, plan.wanted, seed, attempts, progress);
}

int Drafting::Fill(const KindPlan& plan, int wanted, unsigned seed, int attempts, tools::Progress& progress) {
    // Drafts from earlier runs count towards the wanted number and towards the returned one.
    int held = static_cast<int>(StagedOf(plan.kind).size());
    // Each kind draws its own sequence: one seed for all would give two kinds the same layouts.
    Random random(seed ^ static_cast<unsigned>(std::hash<std::string>{}(plan.kind)));
    auto say = [&progress](const char* format, auto... values) {
        progress.Clear();
        std::printf(format, values...);
        std::fflush(stdout);
    };
    // Progress advances in the loop's own step, so an attempt dropped by continue still moves it.
    for (int attempt = 0; attempt < attempts && held < wanted; ++attempt, progress.Advance()) {
        progress.SetNote(std::to_string(held) + " of " + std::to_string(wanted) + " kept");
        auto bp = LayOut(plan, random);
        if (!bp) continue;
        if (NearlyRepeats(bp->level)) {
            say("  %s #%d: dropped, nearly repeats a kept draft or a shipped level\n", plan.kind, attempt);
            continue;
        }
        // Must come before the checks, which all read the layout from this file. A failed write
        // ends the filling at once.
        if (!levels::WriteLevelFile(kDraftId, bp->level)) return held;
        if (auto why = QuickDemandCheck(*bp)) {
            say("  %s #%d: dropped, %s\n", plan.kind, attempt, why->c_str());
            continue;
        }
        // The round limit is fixed when a solver is built, so each draft gets its own: minShots of
        // 1 gives 3 rounds, 3 gives 4.
        const levels::LevelSolver search(SearchOptions(search_.Threads(), std::max(3, bp->minShots + 1)));
        levels::SolveResult solved = search.Solve(kDraftId);
        auto why = Harden(*bp, solved);
        if (why) {
            say("  %s #%d: dropped, %s\n", plan.kind, attempt, why->c_str());
            continue;
        }
        std::vector<core::HitInfo> played;
        for (const auto& r : solved.rounds) played.push_back(r.hitInfo);
        bp->level.roundInfos = solved.rounds;
        // Measured along the re-recorded shots, so each round's share belongs to the position the
        // stored solution reaches.
        bp->level.roundWinShares = measure_.MeasureRounds(kDraftId, played);
        bp->level.winShare = 1.0;
        // The level's share is the product of its rounds: 0.5 and 0.2 give 0.1. One round with no
        // winning grid shot makes it zero, and the draft is dropped below.
        for (double s : bp->level.roundWinShares) bp->level.winShare *= s;
        if (bp->level.winShare <= 0.0) {
            say("  %s #%d: dropped, a round is won only between the grid's shots\n", plan.kind, attempt);
            continue;
        }
        char name[96];
        // Seed and attempt keep runs of different seeds apart: seed 7, attempt 12 ends in
        // _7_012.json.
        std::snprintf(name, sizeof name, "%s_%u_%03d.json", plan.kind, seed, attempt);
        levels::WriteJsonFile(staging_ / name, ToJsonText(bp->level));
        ++held;
        say("  %s #%d: kept (%zu shot(s), difficulty %.2f), %d of %d\n", plan.kind, attempt,
            solved.rounds.size(), levels::DifficultyOf(bp->level.winShare), held, wanted);
    }
    // The scratch levels of the solver and of the templates' trial shots go with the drafting.
    std::error_code ignored;
    for (const char* scratch : {kDraftId, ShotProbe::kProbeId}) {
        fs::remove(engine::Resources::Instance().Root() /
                       (std::string(levels::PVEPoolInfo::RESOURCE_PREFIX) + scratch + ".json"),
                   ignored);
    }
    return held;
}

}  // namespace banked::levelgen
