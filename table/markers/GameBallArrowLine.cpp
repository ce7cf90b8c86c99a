/*
 * Moves pooled arrow objects along sampled curves, starting with the path stored under ball 0.
 * StartGroup queues a group's arrows with staggered delays, and Update advances them by distance,
 * returns finished ones to the pool and runs the group's callback after its last arrow. Lead
 * arrows report the path points they pass, and OnPointChange uses these to start the groups of
 * struck balls. Arrows point into dicArrowInfo, so its entries must outlive them.
 */
#include "table/markers/GameBallArrowLine.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/MonoPool.h"

namespace banked::table {

namespace {

constexpr int kResolution = 10;  // curve samples between two path points

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend, so the curve passes through
// the path points.
engine::Vec3 CatmullRom(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

// The curve sampled densely, with the path point index each sample belongs to.
void Sample(const std::vector<engine::Vec3>& pts, std::vector<engine::Vec3>& out, std::vector<int>& segment) {
    out.clear();
    segment.clear();
    if (pts.empty()) return;
    if (pts.size() == 1) {
        out.push_back(pts[0]);
        segment.push_back(0);
        return;
    }
    const int n = static_cast<int>(pts.size());
    for (int i = 0; i + 1 < n; ++i) {
        // The first and last points have no outer neighbour, so they stand in for it themselves.
        const engine::Vec3 p0 = pts[static_cast<size_t>(i > 0 ? i - 1 : 0)];
        const engine::Vec3 p3 = pts[static_cast<size_t>(i + 2 < n ? i + 2 : n - 1)];
        // Stops short of t = 1, because the next segment begins with that point; the final one is
        // added after the loop. Three points give 2 * 10 + 1 = 21 samples.
        for (int k = 0; k < kResolution; ++k) {
            out.push_back(CatmullRom(p0, pts[static_cast<size_t>(i)], pts[static_cast<size_t>(i + 1)], p3,
                                     static_cast<float>(k) / kResolution));
            segment.push_back(i);
        }
    }
    out.push_back(pts.back());
    segment.push_back(n - 1);
}

}  // namespace

engine::Vec3 GameBallArrowLine::PointAlong(const std::vector<engine::Vec3>& points, float along, int& passed,
                                           engine::Vec3& ahead) {
    std::vector<engine::Vec3> s;
    std::vector<int> seg;
    Sample(points, s, seg);
    passed = -1;
    ahead = {};
    if (s.empty()) return {};
    float left = along;
    // Walks the straight pieces between samples and uses up the distance. With pieces of 0.3 and a
    // distance of 0.7, 0.1 is left in the third piece, so the result lies a third of the way along
    // it.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const engine::Vec3 d = s[i + 1] - s[i];
        const float len = d.Length();
        passed = seg[i];
        if (left <= len) {
            // Coinciding samples have zero length, so they give no direction instead of a division
            // by zero.
            ahead = len > 0 ? d / len : engine::Vec3{};
            return s[i] + (len > 0 ? d * (left / len) : engine::Vec3{});
        }
        left -= len;
    }
    // Past the end the last point is returned with a zero direction, and only here does a path of
    // several points report its last index.
    passed = seg.back();
    return s.back();
}

void GameBallArrowLine::StartOnceDoPath(std::function<void()> onFinish) {
    StartDoPath(0, std::move(onFinish));
}

void GameBallArrowLine::StartLoopDoPath() {
    engine::Handle<GameBallArrowLine> self(this);
    StartDoPath(0, [self] {
        // The line may be destroyed or disabled when the group ends, and either one stops the
        // loop. Only ball 0's group is waited for; groups it set off may still be running.
        if (auto* line = self.Get(); line && line->IsActiveAndEnabled()) line->StartLoopDoPath();
    });
}

void GameBallArrowLine::StartDoPath(int ballIdx, std::function<void()> onFinish) {
    auto it = dicArrowInfo.find(ballIdx);
    if (it == dicArrowInfo.end()) {
        // A loop over a path that does not exist would never end; refuse it.
        LogWarning("table", "no arrow path for ball " + std::to_string(ballIdx));
        // The callback is not run here, so a caller waiting for it hears nothing.
        return;
    }
    StartGroup(it->second, std::move(onFinish));
}

void GameBallArrowLine::StartGroup(const BallArrowMark& info, std::function<void()> onFinish) {
    if (info.count <= 0 || info.positions.empty() || info.speed <= 0) {
        if (onFinish) onFinish();
        return;
    }
    // The arrows share one counter, and the one that brings it to zero runs the callback. Arrows
    // that could not be allocated count down too, or the group would never finish.
    auto left = std::make_shared<int>(info.count);
    auto done = std::make_shared<std::function<void()>>([left, f = std::move(onFinish)] {
        if (--*left == 0 && f) f();
    });
    for (int i = 0; i < info.count; ++i) {
        const auto& prefab = info.typeNumber == 0 ? arrowBluePrefab : arrowYellowPrefab;
        engine::GameObject* o =
            engine::MonoPool::Allocate(prefab, arrowContent ? arrowContent : &GetGameObject());
        if (!o) {
            (*done)();
            continue;
        }
        o->GetTransform().SetPosition(info.positions.front());
        o->SetActive(false);
        Arrow a;
        a.object = o;
        a.info = &info;
        // With distance 0.5 and speed 2, the third arrow waits 0.5 / 2 * 2 = 0.5 seconds. It stays
        // inactive until then.
        a.delay = info.distance / info.speed * static_cast<float>(i);
        a.lead = i == 0;
        a.groupDone = done;
        arrows.push_back(std::move(a));
    }
}

void GameBallArrowLine::OnPointChange(const BallArrowMark& info, int point) {
    auto it = info.dicCollisionInfos.find(point);
    if (it == info.dicCollisionInfos.end()) return;
    for (const auto& c : it->second) {
        // Only hits in which this ball is the first of the pair count, so the struck ball is
        // always idxB. Each match starts a group, even if that ball's arrows are already running.
        if (c.idxA != info.ballIdx || c.collisionType != core::CollisionInfo::BallBall) continue;
        auto other = dicArrowInfo.find(c.idxB);
        if (other != dicArrowInfo.end()) StartGroup(other->second, {});
    }
}

void GameBallArrowLine::Update(float dt) {
    // By index: a finishing group may start others, which appends to the list.
    for (size_t i = 0; i < arrows.size(); ++i) {
        Arrow& a = arrows[i];
        engine::GameObject* o = a.object.Get();
        if (!o || !a.info) continue;
        a.time += dt;
        if (a.time < a.delay) continue;
        if (!o->ActiveSelf()) o->SetActive(true);
        int passed = -1;
        engine::Vec3 ahead;
        const float along = (a.time - a.delay) * a.info->speed;
        const engine::Vec3 p = PointAlong(a.info->positions, along, passed, ahead);
        o->GetTransform().SetPosition(p);
        // At the end of the path there is no direction, so the arrow keeps its last heading.
        // Otherwise the yaw is in degrees: 0 along +z, 90 along +x.
        if (ahead.x != 0 || ahead.z != 0)
            o->GetTransform().SetEulerAngles({0, std::atan2(ahead.x, ahead.z) * 57.29578f, 0});
        // Copied out before OnPointChange, since appending arrows may move the array and leave the
        // reference a dangling.
        const BallArrowMark* info = a.info;
        const bool lead = a.lead;
        const int last = a.lastPoint;
        a.lastPoint = passed;
        if (lead)
            for (int k = last + 1; k <= passed; ++k) OnPointChange(*info, k);
        Arrow& again = arrows[i];  // the list may have grown
        // The arrow is done when it is past the last point and going slightly further no longer
        // moves it.
        const bool ended = passed >= static_cast<int>(info->positions.size()) - 1 && along > 0 &&
                           PointAlong(info->positions, along + 1e-4f, passed, ahead) == p;
        if (!ended) continue;
        o->SetActive(false);
        engine::ExtentionFun::Push(o);
        // The slot is emptied before the callbacks run, and the group callback is kept in a copy,
        // because a callback may start new arrows and move the array.
        auto done = again.groupDone;
        again.object = nullptr;
        again.info = nullptr;
        if (onOneArrowFinish) onOneArrowFinish(info->ballIdx);
        if (done) (*done)();
    }
    // Finished slots are removed only after the loop, so the indexes stay valid while it runs.
    std::erase_if(arrows, [](const Arrow& a) { return a.info == nullptr; });
}

// Drops the arrows without running their group callbacks, so cancelling also ends a loop.
void GameBallArrowLine::CancelDoPath() {
    for (auto& a : arrows) {
        if (auto* o = a.object.Get()) {
            o->SetActive(false);
            engine::ExtentionFun::Push(o);
        }
    }
    arrows.clear();
}

}  // namespace banked::table
