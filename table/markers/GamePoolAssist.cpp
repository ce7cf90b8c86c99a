/*
 * Puts a level's visual aids on the table and takes them off again, keeping track of the markers
 * that are up. Markers come from MonoPool, are bound to their data and then shown; removal unbinds
 * those that listen or hold data before Clear gives them up. Circles and closed-pocket markers can
 * animate, and report through a shared countdown that calls onFinish once. Target effects and
 * trails are only added to, while pocket marks and closed pockets are matched to the list passed
 * in.
 */
#include "table/markers/GamePoolAssist.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/MonoPool.h"
#include "table/markers/GameBallTargetEffect.h"
#include "table/markers/GameBallTrail.h"

namespace banked::table {

namespace {
// Runs `done` once, when the last of `count` parts has reported.
std::function<void()> Countdown(int count, std::function<void()> done) {
    // The counter is shared because std::function is copied into each part; separate counters
    // would never reach zero. With a count of 3 the third report calls `done`, and a later one
    // takes the counter below zero and does nothing. A count of 0 would never fire, so callers
    // handle empty input themselves.
    auto left = std::make_shared<int>(count);
    auto call = std::make_shared<std::function<void()>>(std::move(done));
    return [left, call] {
        if (--*left == 0 && *call) (*call)();
    };
}
}  // namespace

// Forgets the listed markers without unbinding or clearing them, so any still on the table should
// go through Clear first.
void GamePoolAssist::Initialize() {
    circles.clear();
    dicTargetEffects.clear();
    dicBallTrail.clear();
    dicBagClose.clear();
    bagCloses.clear();
    if (arrowLine) {
        arrowLine->Initialize();
        // The arrow line keeps this callback, so it holds a handle that yields null once the
        // assist is gone.
        engine::Handle<GamePoolAssist> self(this);
        arrowLine->SetOneArrowFinish([self](int ballIdx) {
            if (auto* a = self.Get()) a->BallCircleMinFlush(ballIdx);
        });
    }
}

void GamePoolAssist::ShowLine(const std::map<int, BallArrowMark>& dicArrowInfo) {
    // An empty map leaves arrows that are already running as they are; HideLine is what stops
    // them.
    if (dicArrowInfo.empty() || !arrowLine) return;
    arrowLine->Binding(dicArrowInfo);
    arrowLine->StartLoopDoPath();
}

void GamePoolAssist::HideLine() {
    if (arrowLine) arrowLine->CancelDoPath();
}

void GamePoolAssist::ShowCircles(const std::map<int, BallCircleMark>& dicCircleInfo,
                                 std::function<void()> onFinish, bool isAni) {
    if (dicCircleInfo.empty()) {
        if (onFinish) onFinish();
        return;
    }
    auto done = Countdown(static_cast<int>(dicCircleInfo.size()), std::move(onFinish));
    for (const auto& [key, info] : dicCircleInfo) {
        if (circles.count(key)) {
            // The previous circle under this key was never hidden: replace it rather than leak it.
            LogWarning("table", "a target circle is already shown under key " + std::to_string(key));
            GameBallCircle* old = circles[key];
            old->Unbinding();
            old->Clear();
            // Erased at once, so that if the allocation below fails, no pointer to the cleared
            // circle stays in the map.
            circles.erase(key);
        }
        auto* circle = engine::MonoPool::Allocate<GameBallCircle>(
            ballCirclePrefab, ballCircleContent ? ballCircleContent : &GetGameObject());
        if (!circle) {
            // A circle that could not be made must still report, or the countdown would never
            // finish and onFinish would be lost.
            done();
            continue;
        }
        circle->Initialize();
        circle->Binding(info);
        // Registered before Show, because without animation Show reports at once and onFinish may
        // already look for this circle.
        circles[key] = circle;
        circle->Show(done, isAni);
    }
}

void GamePoolAssist::HideCircles(std::function<void()> onFinish) {
    if (circles.empty()) {
        if (onFinish) onFinish();
        return;
    }
    auto done = Countdown(static_cast<int>(circles.size()), std::move(onFinish));
    // The map is emptied before any Hide starts. A circle with no active rings finishes
    // immediately, and onFinish may then show new circles under the same keys without clashing
    // with the old ones.
    auto hiding = std::move(circles);
    circles.clear();
    for (auto& [key, circle] : hiding) {
        // Stops ball updates first, so a ring that is shrinking away cannot start a shake.
        circle->Unbinding();
        engine::Handle<GameBallCircle> handle(circle);
        circle->Hide([handle, done] {
            if (auto* c = handle.Get()) c->Clear();
            done();
        });
    }
}

void GamePoolAssist::ShowTargetEffects(const std::vector<std::shared_ptr<core::BallInfo>>& ballInfos) {
    for (const auto& b : ballInfos) {
        // A ball that already has an effect keeps it; null entries are passed over.
        if (!b || dicTargetEffects.count(b->idx)) continue;
        auto* fx = engine::MonoPool::Allocate<GameBallTargetEffect>(ballTargetEffectPrefab, &GetGameObject());
        if (!fx) continue;
        // Resets isSetColor, so a reused effect can be coloured for its new ball.
        fx->Initialize();
        fx->Binding(b);
        fx->Show();
        dicTargetEffects[b->idx] = fx;
    }
}

void GamePoolAssist::HideTargetEffects() {
    for (auto& [idx, fx] : dicTargetEffects) {
        fx->Unbinding();
        fx->Hide();
        fx->Clear();
    }
    dicTargetEffects.clear();
}

// Makes the marks match the list. With pockets 1 and 2 marked and 2 and 5 asked for, 1 is cleared,
// 2 keeps pulsing undisturbed and 5 is added; an empty list removes them all.
void GamePoolAssist::ShowPocketMarks(const std::vector<PocketMark>& pockets) {
    for (auto it = dicPocketMarks.begin(); it != dicPocketMarks.end();) {
        const bool wanted = std::any_of(pockets.begin(), pockets.end(),
                                        [&](const PocketMark& p) { return p.idx == it->first; });
        if (wanted) {
            ++it;
            continue;
        }
        it->second->Clear();
        // erase returns the next entry, which keeps the loop valid while it removes.
        it = dicPocketMarks.erase(it);
    }
    for (const PocketMark& pocket : pockets) {
        if (dicPocketMarks.count(pocket.idx)) continue;
        auto* mark = engine::MonoPool::Allocate<GamePocketMark>(pocketMarkPrefab, &GetGameObject());
        if (!mark) continue;
        mark->Place(pocket);
        mark->GetGameObject().SetActive(true);
        dicPocketMarks[pocket.idx] = mark;
    }
}

void GamePoolAssist::HidePocketMarks() {
    for (auto& [idx, mark] : dicPocketMarks) mark->Clear();
    dicPocketMarks.clear();
}

void GamePoolAssist::ShowBallTrails(const std::vector<std::shared_ptr<core::BallInfo>>& ballInfos) {
    for (const auto& b : ballInfos) {
        if (!b || dicBallTrail.count(b->idx)) continue;
        auto* trail = engine::MonoPool::Allocate<GameBallTrail>(ballTrailPrefab, &GetGameObject());
        if (!trail) continue;
        trail->Binding(b);
        trail->Show();
        dicBallTrail[b->idx] = trail;
    }
}

void GamePoolAssist::HideBallTrails() {
    for (auto& [idx, trail] : dicBallTrail) {
        trail->Unbinding();
        trail->Hide();
        trail->Clear();
    }
    dicBallTrail.clear();
}

void GamePoolAssist::ShowBagCloses(const std::vector<HoleCloseMark>& holeCloseInfos,
                                   std::function<void()> onFinish, bool isAni) {
    // Splits the request in two: `kept` holds markers already up, and `fresh` those made here.
    // With 1 and 2 sealed and 2, 4, 4 asked for, 2 is kept, 4 is made once and 1 shrinks away.
    std::vector<GameBagClose*> kept, fresh;
    std::vector<HoleCloseMark> freshInfos;
    for (const auto& info : holeCloseInfos) {
        auto it = std::find_if(bagCloses.begin(), bagCloses.end(),
                               [&](GameBagClose* m) { return m->Equals(info.idx); });
        if (it != bagCloses.end()) {
            if (std::find(kept.begin(), kept.end(), *it) == kept.end()) kept.push_back(*it);
        } else if (std::none_of(freshInfos.begin(), freshInfos.end(),
                                [&](const HoleCloseMark& f) { return f.idx == info.idx; })) {
            freshInfos.push_back(info);
        }
    }
    for (GameBagClose* m : bagCloses) {
        if (std::find(kept.begin(), kept.end(), m) != kept.end()) continue;
        m->Unbinding();
        // Once out of bagCloses, the marker is reached only through this handle, which clears it
        // when the shrinking ends. Asking for the same pocket meanwhile makes a new marker.
        engine::Handle<GameBagClose> handle(m);
        m->Hide([handle] {
            if (auto* c = handle.Get()) c->Clear();
        });
    }
    // Only new markers are counted; onFinish does not wait for the old ones to shrink. It is
    // copied rather than moved, as the direct call below still needs it when nothing is new.
    std::function<void()> done =
        freshInfos.empty() ? nullptr : Countdown(static_cast<int>(freshInfos.size()), onFinish);
    bagCloses = kept;
    for (const auto& info : freshInfos) {
        auto* marker = engine::MonoPool::Allocate<GameBagClose>(bagClosePrefab, &GetGameObject());
        if (!marker) {
            done();
            continue;
        }
        marker->Initialize();
        marker->Binding(info);
        bagCloses.push_back(marker);
        fresh.push_back(marker);
    }
    dicBagClose.clear();
    for (GameBagClose* m : bagCloses) dicBagClose[m->GetIdx()] = m;
    if (freshInfos.empty()) {
        if (onFinish) onFinish();
        return;
    }
    // Shown last, so that a completion arriving during Show finds bagCloses and dicBagClose up to
    // date.
    for (GameBagClose* m : fresh) m->Show(done, isAni);
}

void GamePoolAssist::BallCircleMinFlush(int ballIdx) {
    // Looks the circle up by ball index, so the flush works only when the map given to ShowCircles
    // is keyed by that index.
    auto it = circles.find(ballIdx);
    if (it != circles.end()) it->second->MinCircleFlush();
}

// Takes everything off at once, without the shrinking animations or an onFinish of its own.
void GamePoolAssist::Clear() {
    HideLine();
    for (auto& [key, circle] : circles) {
        circle->Unbinding();
        circle->Clear();
    }
    circles.clear();
    for (GameBagClose* m : bagCloses) {
        m->Unbinding();
        m->Clear();
    }
    bagCloses.clear();
    dicBagClose.clear();
    HideTargetEffects();
    HideBallTrails();
    HidePocketMarks();
}

}  // namespace banked::table
