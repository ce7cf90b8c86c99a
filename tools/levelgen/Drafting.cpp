#include "tools/levelgen/Drafting.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/model/TouchAim.h"
#include "engine/data/JsonMapping.h"
#include "engine/resources/Resources.h"
#include "levels/model/LevelFile.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/ShotGrid.h"
#include "tools/common/Progress.h"
#include "tools/levelgen/ShippedSet.h"
#include "tools/levelgen/Staging.h"
#include "tools/levelgen/Templates.h"

namespace banked::levelgen {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDraftId = "draft";
constexpr int kTipNeeded = 12000;  // a cue-tip height beyond this is draw or follow

levels::SolveOptions SearchOptions(int threads) {
    levels::SolveOptions options;
    options.threads = threads;
    options.measure = false;
    options.maxRounds = 3;
    return options;
}

}  // namespace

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
            if (id != kDraftId && id != ShotProbe::kProbeId) shipped_.push_back(std::move(level));
        }
    }
}

std::vector<levels::PVEPoolInfo> Drafting::StagedOf(const std::string& kind) const {
    std::vector<levels::PVEPoolInfo> levels;
    for (auto& draft : ReadStagedDrafts(staging_, kind).drafts) levels.push_back(std::move(draft.level));
    return levels;
}

bool Drafting::NearlyRepeats(const levels::PVEPoolInfo& level) const {
    auto spots = [](const levels::PVEPoolInfo& l) {
        std::vector<Vec> s;
        for (const auto& b : l.ballInfos) {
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

std::optional<std::string> Drafting::Reject(const Blueprint& bp, const levels::SolveResult& solved) const {
    if (!solved.solved) return "unsolved (" + solved.failure + ")";
    if (static_cast<int>(solved.rounds.size()) < bp.minShots)
        return "won in fewer shots than it is built for";
    for (const auto& round : solved.rounds) {
        if (!core::TouchAim::Reachable({round.hitInfo.aimx, round.hitInfo.aimy}))
            return "round " + std::to_string(round.roundCount) + " is aimed where no touch reaches";
    }
    const core::HitInfo& first = solved.rounds[0].hitInfo;
    switch (bp.spin) {
        case SpinNeed::Draw:
            if (first.spiny < kTipNeeded) return "won without draw";
            break;
        case SpinNeed::Follow:
            if (first.spiny > -kTipNeeded) return "won without follow";
            break;
        case SpinNeed::Stun:
            if (std::abs(first.spiny) >= kTipNeeded) return "won with draw or follow";
            break;
        case SpinNeed::Any:
            break;
    }
    if (!bp.potKinds.empty()) {
        levels::RulerMgr_G rules;
        if (!rules.Initialize(kDraftId)) return "does not load";
        rules.RoundHit(first);
        levels::ShotKind kind = levels::ClassifyPot(rules.dataFactory->previewInfo, first, bp.potBall);
        rules.Clear();
        if (std::find(bp.potKinds.begin(), bp.potKinds.end(), kind) == bp.potKinds.end()) {
            return std::string("won by a ") + levels::ShotKindName(kind) + " instead";
        }
    }
    return std::nullopt;
}

int Drafting::Fill(const KindPlan& plan, unsigned seed, int attempts, tools::Progress& progress) {
    int held = static_cast<int>(StagedOf(plan.kind).size());
    // Each kind draws its own sequence: one seed for all would give two kinds the same layouts.
    Random random(seed ^ static_cast<unsigned>(std::hash<std::string>{}(plan.kind)));
    auto say = [&progress](const char* format, auto... values) {
        progress.Clear();
        std::printf(format, values...);
        std::fflush(stdout);
    };
    for (int attempt = 0; attempt < attempts && held < plan.wanted; ++attempt, progress.Advance()) {
        progress.SetNote(std::to_string(held) + " of " + std::to_string(plan.wanted) + " kept");
        auto bp = LayOut(plan, random);
        if (!bp) continue;
        if (NearlyRepeats(bp->level)) {
            say("  %s #%d: dropped, nearly repeats a kept draft or a shipped level\n", plan.kind, attempt);
            continue;
        }
        if (!levels::WriteLevelFile(kDraftId, bp->level)) return held;
        levels::SolveResult solved = search_.Solve(kDraftId);
        if (auto why = Reject(*bp, solved)) {
            say("  %s #%d: dropped, %s\n", plan.kind, attempt, why->c_str());
            continue;
        }
        std::vector<core::HitInfo> played;
        for (const auto& r : solved.rounds) played.push_back(r.hitInfo);
        bp->level.roundInfos = solved.rounds;
        bp->level.roundWinShares = measure_.MeasureRounds(kDraftId, played);
        bp->level.winShare = 1.0;
        for (double s : bp->level.roundWinShares) bp->level.winShare *= s;
        if (bp->level.winShare <= 0.0) {
            say("  %s #%d: dropped, a round is won only between the grid's shots\n", plan.kind, attempt);
            continue;
        }
        char name[96];
        std::snprintf(name, sizeof name, "%s_%u_%03d.json", plan.kind, seed, attempt);
        levels::WriteJsonFile(staging_ / name, ToJsonText(bp->level));
        ++held;
        say("  %s #%d: kept (%zu shot(s), difficulty %.2f), %d of %d\n", plan.kind, attempt,
            solved.rounds.size(), levels::DifficultyOf(bp->level.winShare), held, plan.wanted);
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
