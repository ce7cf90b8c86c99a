/*
 * Holds shared handles to top-level tweens and advances them with one scaled time step. Update and
 * the kill and complete calls walk copies of the list, because callbacks may add or kill tweens on
 * the way. Killed tweens stay listed until the next Update prunes them, unless Remove or KillAll
 * drops them first.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace banked::engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(const TweenPtr& tween) {
    // A nested tween gets its time from its parent and would run twice if listed here.
    if (tween && !tween->IsNested()) tweens_.push_back(tween);
}

void TweenManager::Remove(const Tween* tween) {
    std::erase_if(tweens_, [tween](const TweenPtr& t) { return t.get() == tween; });
}

void TweenManager::Update(float dt) {
    // A snapshot: callbacks may create or kill tweens while we walk the list.
    const std::vector<TweenPtr> snapshot = tweens_;
    const float step = dt * timeScale;
    for (const auto& tween : snapshot) {
        // Checked at each turn, since an earlier callback in this pass may have killed or nested
        // this tween.
        if (tween->IsActive() && !tween->IsNested()) tween->Advance(step);
    }
    // Works on the live list, so tweens added during the walk are kept and first advance on the
    // next Update.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

int TweenManager::Kill(const void* target, bool complete) {
    int count = 0;
    for (const auto& tween : TweensOf(target)) {
        tween->Kill(complete);
        ++count;
    }
    return count;
}

int TweenManager::KillById(std::string_view id, bool complete) {
    const std::vector<TweenPtr> snapshot = tweens_;
    int count = 0;
    for (const auto& tween : snapshot) {
        if (tween->IsActive() && tween->Id() == id) {
            tween->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::Complete(const void* target) {
    int count = 0;
    for (const auto& tween : TweensOf(target)) {
        tween->Complete();
        ++count;
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    const std::vector<TweenPtr> snapshot = tweens_;
    for (const auto& tween : snapshot) tween->Kill(complete);
    tweens_.clear();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->IsActive(); }));
}

std::vector<TweenPtr> TweenManager::TweensOf(const void* target) const {
    std::vector<TweenPtr> found;
    // Tweens without a target store null, so a null query would otherwise match all of them.
    if (!target) return found;
    for (const auto& tween : tweens_) {
        if (tween->IsActive() && tween->Target() == target) found.push_back(tween);
    }
    return found;
}

}  // namespace banked::engine
