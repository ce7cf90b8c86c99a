/*
 * Turns staged drafts and removal requests into a plan of level files and progress tables, and
 * carries such a plan out on disk. Planning checks removals, then drafts, gives new levels an id
 * and tier, fills in derived fields, moves ids between pools, and finally settles which pool each
 * level number draws from. These steps share the planner's members, and each relies on what the
 * earlier ones left there. A refusal at any step ends planning with a reason and no plan. Applying
 * and recording ids work from the finished plan alone.
 */
#include "tools/levelgen/Assembly.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "core/model/TouchAim.h"
#include "engine/data/JsonMapping.h"
#include "levels/model/LevelFile.h"
#include "levels/model/PVEEnums.h"
#include "levels/solve/ShotGrid.h"
#include "tools/levelgen/LevelNumbers.h"
#include "tools/levelgen/ShippedSet.h"

namespace banked::levelgen {
namespace fs = std::filesystem;
using levels::PVELevelType;

namespace {

// PlaceNewLevels walks this list, while TakeDrafts accepts whatever type has a letter in Prefix.
// The two must agree: a type with a letter but no entry here would be accepted and then never
// given an id or a tier.
const PVELevelType kTypes[] = {PVELevelType::PerfectHit, PVELevelType::MasterRoad, PVELevelType::NormalHit,
                               PVELevelType::NormalHitSeal};
constexpr int kTiers = 3;

// The null result doubles as the test for a type the tables cannot hold: TakeDrafts refuses such a
// draft, so the later steps can use the letter without checking it.
const char* Prefix(PVELevelType type) {
    switch (type) {
        case PVELevelType::PerfectHit:
            return "P";
        case PVELevelType::MasterRoad:
            return "M";
        case PVELevelType::NormalHit:
            return "N";
        case PVELevelType::NormalHitSeal:
            return "S";
        default:
            return nullptr;
    }
}

std::string PoolName(const PoolKey& pool) {
    return std::string(levels::LevelTypeName(static_cast<PVELevelType>(pool.type))) +
           (pool.kind.empty() ? "" : " " + pool.kind) + " tier " + std::to_string(pool.tier);
}

// Takes its own copy because it sorts. An even count averages the middle two, so {1, 2, 3, 10}
// gives 2.5. An empty list gives 0, which is also a possible reading, so a caller that must tell
// the two apart has to check for emptiness first.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The number of an id of the form the assembly gives ("P2_36" -> 36 for "P"); 0 for any other.
int IdNumber(const std::string& id, const char* prefix) {
    const auto underscore = id.find('_');
    // The underscore has to leave room for at least one tier digit after the letter, so "P_36"
    // counts as no id of ours and gives 0.
    if (id.size() < 4 || id[0] != prefix[0] || underscore == std::string::npos || underscore < 2) return 0;
    const std::string tier = id.substr(1, underscore - 1), number = id.substr(underscore + 1);
    // At most six digits are accepted, which keeps std::stoi within the range of int and free of
    // exceptions.
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 6 &&
               std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    return digits(tier) && digits(number) ? std::stoi(number) : 0;
}

// Guided levels show the recorded path of the cue ball and the first target ball.
void AddArrows(levels::PVEPoolInfo& level) {
    // A draft may already carry arrows, as when a level is staged again, so the list is rebuilt
    // rather than extended.
    level.ballArrowInfos.clear();
    // Ball 0 is the cue ball and always gets an arrow. If no first-round target names another
    // ball, its arrow is the only one.
    std::vector<int> balls = {0};
    for (const auto& t : level.targetInfos) {
        if (t->ballIdx != 0 && t->roundCount == 1) {
            balls.push_back(t->ballIdx);
            break;
        }
    }
    for (int ball : balls) {
        auto arrow = std::make_shared<levels::PVEBallArrowInfo>();
        arrow->ballIdx = ball;
        arrow->roundCount = 1;
        arrow->SetArrowType(ball == 0 ? levels::PVEBallArrowType::CueBall
                                      : levels::PVEBallArrowType::TargetBall);
        arrow->speed = 3.0f;
        arrow->distance = 0.45f;
        arrow->count = 3;
        level.ballArrowInfos.push_back(arrow);
    }
}

// The pointer leads into vectors nested in the tables, so adding a type or a pool may leave it
// dangling.
std::vector<std::string>* FindPool(levels::PVEConfig_G& tables, const PoolKey& key) {
    for (auto& type : tables.initialPVEInfo.levelTypeInfos) {
        if (type.levelTypeNumber != key.type) continue;
        for (auto& pool : type.levelQualityInfos) {
            if (pool.quality == key.tier && pool.kind == key.kind) return &pool.levelIds;
        }
    }
    return nullptr;
}

// Finds the pool's id list or creates it, along with its type entry if that is absent too. Use the
// reference at once, since a later call that inserts a pool can move the list.
std::vector<std::string>& PoolIds(levels::PVEConfig_G& tables, const PoolKey& key) {
    if (auto* ids = FindPool(tables, key)) return *ids;
    auto& types = tables.initialPVEInfo.levelTypeInfos;
    auto type = std::find_if(types.begin(), types.end(),
                             [&](const auto& t) { return t.levelTypeNumber == key.type; });
    // Inserting may reallocate the vector, so the iterator is taken afresh from the result of
    // insert.
    if (type == types.end()) type = types.insert(types.end(), levels::PVELevelTypeInfo_G{key.type, {}});
    auto& pools = type->levelQualityInfos;
    // A new pool goes before the first one of a higher tier, which keeps ascending tiers
    // ascending: adding tier 2 to tiers 1 and 3 puts it between them. Beside pools of its own tier
    // it comes after them.
    auto at = std::find_if(pools.begin(), pools.end(), [&](const auto& p) { return p.quality > key.tier; });
    return pools.insert(at, levels::PVELevelQualityInfo_G{key.tier, {}, key.kind})->levelIds;
}

// Every pool of the tables with its level ids.
std::map<PoolKey, std::vector<std::string>> Pools(const levels::PVEConfig_G& tables) {
    std::map<PoolKey, std::vector<std::string>> pools;
    for (const auto& type : tables.initialPVEInfo.levelTypeInfos) {
        for (const auto& pool : type.levelQualityInfos) {
            // Indexing creates the entry even for a pool without ids, so empty pools appear in the
            // result. Pools that share type, tier and kind are merged into one list.
            auto& ids = pools[{type.levelTypeNumber, pool.quality, pool.kind}];
            ids.insert(ids.end(), pool.levelIds.begin(), pool.levelIds.end());
        }
    }
    return pools;
}

// A set, because many level numbers may draw from the same pool and callers only ask whether a
// pool is drawn at all.
std::set<PoolKey> DrawnPools(const levels::PVEConfig_G& tables) {
    std::set<PoolKey> drawn;
    for (const auto& entry : tables.levelRandomInfos)
        drawn.insert({entry.levelTypeNumber, entry.quality, entry.kind});
    return drawn;
}

// Tables laid out as a course name a kind of shot for each pool.
bool PoolsHaveKinds(const levels::PVEConfig_G& tables) {
    for (const auto& type : tables.initialPVEInfo.levelTypeInfos) {
        for (const auto& pool : type.levelQualityInfos) {
            if (!pool.kind.empty()) return true;
        }
    }
    return false;
}

// Compares the parsed form of what would be written, so two levels are equal when their files
// would hold the same content.
bool SameLevel(const levels::PVEPoolInfo& a, const levels::PVEPoolInfo& b) {
    return Json::parse(ToJsonText(a)) == Json::parse(ToJsonText(b));
}

// One staged draft on its way into the set.
struct Placement {
    // Points into the request's drafts, so the request has to outlive the placement. The level
    // beside it is a copy that the planner is free to change.
    const StagedDraft* draft = nullptr;
    levels::PVEPoolInfo level;  // as it will ship
    bool replaces = false;
};

// Good for a single plan: Plan moves the result out of plan_, and the other members keep the state
// of that run. before_ stays as the tables were read, while tables_ takes the edits, and comparing
// the two yields the change lines and the checks on what was drawn earlier.
class Planner {
  public:
    Planner(ShippedSet shipped, const AssemblyRequest& request)
        : shipped_(std::move(shipped)), request_(request) {}

    std::optional<AssemblyPlan> Plan(std::string& refusal);

  private:
    bool TakeRemovals();
    bool TakeDrafts();
    void PlaceNewLevels();
    void FinishLevels();
    void UpdatePools();
    bool UpdateLevelNumbers();
    void ListNumberChanges();
    PoolKey PoolOf(const levels::PVEPoolInfo& level) const;
    std::optional<double> WinShareOfId(const std::string& id) const;
    bool Refuse(std::string why) {
        refusal_ = std::move(why);
        return false;
    }

    ShippedSet shipped_;
    const AssemblyRequest& request_;
    std::set<std::string> removing_;
    std::vector<Placement> placements_;
    levels::PVEConfig_G before_, tables_;
    AssemblyPlan plan_;
    std::string refusal_;
};

// The order matters. TakeDrafts consults the removals, FinishLevels needs the ids and tiers that
// PlaceNewLevels assigns, and UpdateLevelNumbers judges the pools as UpdatePools left them.
std::optional<AssemblyPlan> Planner::Plan(std::string& refusal) {
    before_ = shipped_.tables.value_or(levels::PVEConfig_G{});
    tables_ = before_;
    if (!TakeRemovals() || !TakeDrafts()) {
        refusal = refusal_;
        return std::nullopt;
    }
    PlaceNewLevels();
    FinishLevels();
    UpdatePools();
    if (!UpdateLevelNumbers()) {
        refusal = refusal_;
        return std::nullopt;
    }
    plan_.tables = tables_;
    // A set without tables always counts as changed, so that its first tables get written even if
    // nothing else differs.
    plan_.tablesChanged =
        !shipped_.tables || Json::parse(ToJsonText(before_)) != Json::parse(ToJsonText(tables_));
    return std::move(plan_);
}

bool Planner::TakeRemovals() {
    for (const auto& id : request_.remove) {
        if (!shipped_.Has(id)) return Refuse("--remove " + id + ": there is no shipped level " + id);
        // An id listed twice is planned once, because only the first insertion succeeds.
        if (removing_.insert(id).second) {
            plan_.removed.push_back(id);
            plan_.changes.push_back("remove " + id);
        }
    }
    return true;
}

// Checks each draft and turns it into a placement. An empty id makes it a new level; any other id
// must name a shipped level that loads, is not being removed, is not replaced by another draft and
// has the same type. The first draft to break a rule refuses the whole request.
bool Planner::TakeDrafts() {
    std::map<std::string, fs::path> replacing;
    for (const auto& draft : request_.drafts) {
        const std::string name = draft.file.filename().string();
        const auto& level = draft.level;
        if (!Prefix(level.levelType()))
            return Refuse(name + ": a level of type " + std::to_string(level.typeNumber) +
                          ", which the progress tables do not hold");
        for (const auto& round : level.roundInfos) {
            if (!core::TouchAim::Reachable({round.hitInfo.aimx, round.hitInfo.aimy}))
                return Refuse(name + ": round " + std::to_string(round.roundCount) +
                              " is aimed where no touch reaches");
        }
        if (level.id.empty()) {
            placements_.push_back({&draft, level, false});
            continue;
        }
        auto shipped = shipped_.levels.find(level.id);
        if (shipped == shipped_.levels.end()) {
            return Refuse(name + " replaces level " + level.id + ", which is " +
                          (shipped_.Has(level.id) ? "a file that does not load"
                                                  : "not shipped; clear its id to add it as a new level"));
        }
        if (removing_.count(level.id))
            return Refuse(name + " replaces level " + level.id + ", which --remove takes out");
        if (auto [at, fresh] = replacing.emplace(level.id, draft.file); !fresh)
            return Refuse("both " + at->second.filename().string() + " and " + name + " replace level " +
                          level.id);
        // The replacement keeps its id, whose letter stands for the type, and its place in that
        // type's pools, so a change of type would make both untrue.
        if (shipped->second.typeNumber != level.typeNumber)
            return Refuse(name + " is a " + levels::LevelTypeName(level.levelType()) +
                          " level but replaces " + level.id + ", a " +
                          levels::LevelTypeName(shipped->second.levelType()) + " level");
        placements_.push_back({&draft, level, true});
    }
    return true;
}

// Each new level's tier is its third of its type's levels (those kept, the replacements and the
// new ones), easiest first; new ids follow the type's highest number, easiest first.
void Planner::PlaceNewLevels() {
    std::set<std::string> replaced;
    for (const auto& p : placements_) {
        if (p.replaces) replaced.insert(p.level.id);
    }
    for (PVELevelType type : kTypes) {
        struct Ranked {
            double winShare;
            Placement* added;  // null for a level that keeps its tier
        };
        std::vector<Ranked> ranking;
        // Replaced levels are skipped here because their replacements enter the ranking below with
        // their new win share. Counting both would shift the thirds.
        for (const auto& [id, level] : shipped_.levels) {
            if (level.levelType() == type && !removing_.count(id) && !replaced.count(id))
                ranking.push_back({level.winShare, nullptr});
        }
        for (auto& p : placements_) {
            // A replacement takes up a place in the ranking but gets a null pointer, so it
            // influences the tiers of new levels without receiving one itself.
            if (p.level.levelType() == type) ranking.push_back({p.level.winShare, p.replaces ? nullptr : &p});
        }
        // A higher win share means an easier level, hence the descending order. Ties keep shipped
        // levels ahead of drafts, and drafts in the order of the request, so the same input gives
        // the same ids.
        std::stable_sort(ranking.begin(), ranking.end(),
                         [](const Ranked& a, const Ranked& b) { return a.winShare > b.winShare; });
        const char* prefix = Prefix(type);
        int next = 0;
        // Numbers run across all tiers of a type: if the highest is P2_36, the next new level ends
        // in 37 whatever its tier. Ids being removed are counted as well, so a new level cannot
        // take over an id whose file ApplyAssembly deletes at the end.
        for (const auto& id : shipped_.ids) next = std::max(next, IdNumber(id, prefix));
        for (std::size_t i = 0; i < ranking.size(); ++i) {
            Placement* added = ranking[i].added;
            if (!added) continue;
            // Integer division cuts the ranking into thirds. With 7 levels, places 0 to 2 give
            // tier 1, places 3 and 4 give tier 2, and places 5 and 6 give tier 3. Multiplying
            // before dividing is what keeps the fraction from vanishing.
            const int tier = 1 + static_cast<int>(kTiers * i / ranking.size());
            char id[32];
            std::snprintf(id, sizeof id, "%s%d_%02d", prefix, tier, ++next);
            added->level.id = id;
            added->level.quality = tier;
        }
    }
}

// The texts, arrows and the "Easy" .. "Legendary" grade (quarters of the whole set's
// difficulty) of each level placed; a replacement keeps the tier of the level it replaces.
void Planner::FinishLevels() {
    std::vector<double> all;
    std::set<std::string> replaced;
    for (const auto& p : placements_) {
        all.push_back(levels::DifficultyOf(p.level.winShare));
        if (p.replaces) replaced.insert(p.level.id);
    }
    for (const auto& [id, level] : shipped_.levels) {
        if (!removing_.count(id) && !replaced.count(id)) all.push_back(levels::DifficultyOf(level.winShare));
    }
    std::sort(all.begin(), all.end());
    for (auto& p : placements_) {
        auto& level = p.level;
        const double difficulty = levels::DifficultyOf(level.winShare);
        // The rank is the number of levels strictly easier than this one, so equally difficult
        // levels share a grade. The level's own difficulty is in the list, so the list is not
        // empty and the rank stays below its size.
        const auto rank = std::lower_bound(all.begin(), all.end(), difficulty) - all.begin();
        if (p.replaces) level.quality = shipped_.levels.at(level.id).quality;
        // With 8 levels, rank 5 gives 20 / 8, which is grade 2, and rank 7 gives 28 / 8, which is
        // grade 3.
        level.defficulty =
            std::min<int>(3, static_cast<int>(4 * rank / static_cast<std::ptrdiff_t>(all.size())));
        level.itemName = "PVE/Kind/" + level.shotKind + "/Name";
        level.desc = "PVE/Kind/" + level.shotKind + "/Desc";
        level.totalTime = 0;
        // Relies on the tier being final: PlaceNewLevels set it for a new level, and the shipped
        // level supplied it for a replacement just above.
        if (level.levelType() == PVELevelType::MasterRoad && level.quality == 1) AddArrows(level);
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.2f", difficulty);
        const std::string where = PoolName(PoolOf(level)) + ", difficulty " + shown;
        const std::string from = " from " + p.draft->file.filename().string();
        if (!p.replaces) {
            plan_.added.push_back({p.draft->file, level.id});
            plan_.written.push_back(level);
            plan_.changes.push_back("add " + level.id + from + ": " + where);
        } else if (!SameLevel(level, shipped_.levels.at(level.id))) {
            plan_.written.push_back(level);
            plan_.changes.push_back("replace " + level.id + from + ": " + where);
        }
    }
}

// Removed ids leave every pool; new ones join the pool of their type and tier.
void Planner::UpdatePools() {
    for (auto& type : tables_.initialPVEInfo.levelTypeInfos) {
        for (auto& pool : type.levelQualityInfos) {
            std::erase_if(pool.levelIds, [&](const std::string& id) { return removing_.count(id) > 0; });
        }
    }
    // Replacements need no step here, as their ids already stand in the pools. PoolOf reads the
    // tables as they are being filled, so in a course a level added earlier can shift the median
    // that a later one is compared with.
    for (const auto& p : placements_) {
        if (!p.replaces) PoolIds(tables_, PoolOf(p.level)).push_back(p.level.id);
    }
    const auto before = Pools(before_);
    for (const auto& [key, ids] : Pools(tables_)) {
        auto old = before.find(key);
        const std::size_t was = old == before.end() ? 0 : old->second.size();
        if (ids.size() != was)
            plan_.changes.push_back("pool " + PoolName(key) + ": " + std::to_string(was) + " -> " +
                                    std::to_string(ids.size()) + " levels");
    }
}

void Planner::ListNumberChanges() {
    const auto& was = before_.levelRandomInfos;
    const auto& now = tables_.levelRandomInfos;
    auto name = [](const levels::PVELevelRandomInfo& e) {
        return PoolName({e.levelTypeNumber, e.quality, e.kind});
    };
    // Runs to the longer of the two lists, so numbers gained or lost show up against "none". Going
    // from 60 numbers to 40 lists 41 to 60 as changing to "none".
    for (std::size_t n = 0; n < std::max(was.size(), now.size()); ++n) {
        const std::string from = n < was.size() ? name(was[n]) : "none";
        const std::string to = n < now.size() ? name(now[n]) : "none";
        if (from != to)
            plan_.changes.push_back("level number " + std::to_string(n + 1) + ": " + from + " -> " + to);
    }
}

// In tables without kinds, the pool of the level's type and tier. In a course, the pool of its
// type and kind whose median difficulty is nearest its own, so it joins levels like it; a kind
// the course has no pool of yet gets a new pool, which no level number draws until one is laid.
PoolKey Planner::PoolOf(const levels::PVEPoolInfo& level) const {
    if (!PoolsHaveKinds(tables_)) return {level.typeNumber, level.quality, ""};
    const double difficulty = levels::DifficultyOf(level.winShare);
    std::optional<PoolKey> nearest;
    double distance = 0;
    for (const auto& [key, ids] : Pools(tables_)) {
        if (key.type != level.typeNumber || key.kind != level.shotKind) continue;
        std::vector<double> difficulties;
        for (const auto& id : ids) {
            if (auto share = WinShareOfId(id)) difficulties.push_back(levels::DifficultyOf(*share));
        }
        // A pool with no known win share is skipped, because Median would report 0 for it and it
        // would compete as if it were a real, very easy pool.
        if (difficulties.empty()) continue;
        const double d = std::abs(Median(difficulties) - difficulty);
        // With medians 0.30 and 0.60, a level of difficulty 0.42 is 0.12 and 0.18 away and joins
        // the first. On equal distance the pool that sorts first is kept.
        if (!nearest || d < distance) nearest = key, distance = d;
    }
    return nearest.value_or(PoolKey{level.typeNumber, level.quality, level.shotKind});
}

// Placements are searched first so that a replaced level counts with its new win share instead of
// the shipped one. An id that the tables name but no loaded level has gives nothing, and callers
// leave it out of their medians.
std::optional<double> Planner::WinShareOfId(const std::string& id) const {
    for (const auto& p : placements_) {
        if (p.level.id == id) return p.level.winShare;
    }
    auto shipped = shipped_.levels.find(id);
    if (shipped == shipped_.levels.end()) return std::nullopt;
    return shipped->second.winShare;
}

// Either lays the numbers out again, when asked to or when there are no tables, or keeps them and
// checks that they still work. The first way refuses if a pool that should be drawn gets no
// number; the second refuses if a number loses its last level, and otherwise only warns.
bool Planner::UpdateLevelNumbers() {
    const auto pools = Pools(tables_);
    const auto drawnBefore = DrawnPools(before_);
    if (request_.levelNumbers || !shipped_.tables) {
        const int count = request_.levelNumbers.value_or(kDefaultLevelNumbers);
        // A pool of one level cannot refresh, so a new one waits for a second level; a pool
        // that was drawn before stays drawn, or its levels would no longer be played.
        std::vector<RankedPool> ranked;
        for (const auto& [key, ids] : pools) {
            if (ids.empty()) continue;
            if (ids.size() < 2 && !drawnBefore.count(key)) {
                plan_.warnings.push_back("pool " + PoolName(key) +
                                         " has 1 level: too few to refresh; drawn by no level number");
                continue;
            }
            std::vector<double> difficulties;
            for (const auto& id : ids) {
                if (auto share = WinShareOfId(id)) difficulties.push_back(levels::DifficultyOf(*share));
            }
            ranked.push_back({Median(difficulties), key});
        }
        if (ranked.empty()) return Refuse("no pool has levels enough to draw level numbers from");
        tables_.levelRandomInfos = LayOutLevelNumbers(ranked, count);
        const auto drawn = DrawnPools(tables_);
        // Checks the finished layout, since a small count may not reach every pool. The refusal
        // suggests two numbers per pool, so 7 pools lead to a request for at least 14.
        for (const auto& pool : ranked) {
            if (!drawn.count(pool.pool))
                return Refuse(std::to_string(count) + " level numbers cannot draw from all " +
                              std::to_string(ranked.size()) + " pools (" + PoolName(pool.pool) +
                              " would be left out); ask for at least " + std::to_string(2 * ranked.size()));
        }
        ListNumberChanges();
        // Only fresh tables start at level 1. Tables that were read keep their current number
        // through the copy made in Plan.
        if (!shipped_.tables) tables_.initialPVEInfo.currentLevelNumber = 1;
        return true;
    }
    // The level numbers stay: each must still have a level to draw.
    const auto poolsBefore = Pools(before_);
    for (std::size_t n = 0; n < tables_.levelRandomInfos.size(); ++n) {
        const auto& entry = tables_.levelRandomInfos[n];
        const PoolKey key{entry.levelTypeNumber, entry.quality, entry.kind};
        auto now = pools.find(key);
        auto was = poolsBefore.find(key);
        // Refuses only when this plan empties the pool. A number whose pool was already empty or
        // absent beforehand does not block unrelated work.
        if ((now == pools.end() || now->second.empty()) && was != poolsBefore.end() && !was->second.empty())
            return Refuse("level number " + std::to_string(n + 1) + " draws from " + PoolName(key) +
                          ", which the removal would leave empty");
    }
    const auto drawn = DrawnPools(tables_);
    for (const auto& added : plan_.added) {
        // The search always finds a match, because FinishLevels took each added id from a
        // placement.
        const auto& level = *std::find_if(placements_.begin(), placements_.end(),
                                          [&](const Placement& p) { return p.level.id == added.id; });
        const PoolKey key = PoolOf(level.level);
        if (!drawn.count(key))
            plan_.warnings.push_back(
                "new level " + added.id + " is in " + PoolName(key) +
                ", which no level number draws from; --numbers N lays the numbers out again");
    }
    for (const auto& [key, ids] : pools) {
        if (drawn.count(key) && ids.size() == 1)
            plan_.warnings.push_back("pool " + PoolName(key) + " has 1 level left: it cannot refresh");
    }
    return true;
}

}  // namespace

// The request is held by reference, which is sound here because the planner lives only for this
// one expression.
std::optional<AssemblyPlan> PlanAssembly(const fs::path& root, const AssemblyRequest& request,
                                         std::string& refusal) {
    auto shipped = ReadShippedSet(root, refusal);
    if (!shipped) return std::nullopt;
    return Planner(std::move(*shipped), request).Plan(refusal);
}

bool ApplyAssembly(const fs::path& root, const AssemblyPlan& plan, std::string& failure) {
    // New levels first: until the tables name them, nothing reads them.
    for (const auto& level : plan.written) {
        if (!levels::WriteJsonFile(LevelFilePath(root, level.id), ToJsonText(level))) {
            failure = "cannot write level " + level.id + "; the progress tables are unchanged";
            return false;
        }
    }
    if (plan.tablesChanged && !levels::WriteJsonFile(TablesFilePath(root), ToJsonText(plan.tables))) {
        failure = "cannot write the progress tables; they are unchanged and name no new level";
        return false;
    }
    // The removed levels' files go last, once no table names them.
    for (const auto& id : plan.removed) {
        std::error_code error;
        // A file that is already gone is not an error for this overload, so applying the plan
        // again after a partial removal can carry on.
        fs::remove(LevelFilePath(root, id), error);
        if (error) {
            failure =
                "cannot remove level " + id + " (" + error.message() + "); the tables no longer name it";
            return false;
        }
    }
    return true;
}

// Meant to run after ApplyAssembly has succeeded: TakeDrafts would refuse a draft whose id names
// no shipped level. It stops at the first failure, leaving the ids recorded so far in their
// drafts.
bool RecordAssembledIds(const AssemblyPlan& plan, std::string& failure) {
    for (const auto& added : plan.added) {
        if (!RecordAssembledId(added.draft, added.id)) {
            failure = "cannot write id " + added.id + " into " + added.draft.string() +
                      ": assembling it again would add it a second time";
            return false;
        }
    }
    return true;
}

}  // namespace banked::levelgen
