#pragma once
// Typed tweens over any value reached through a getter and a setter:
//   TweenTo<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f);
// A value type needs `a + (b - a) * t` (or a TweenLerp overload found by lookup); speed-based
// tweens also need a TweenDistance(a, b) overload.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace banked::engine {

inline float TweenDistance(float a, float b) { return std::abs(b - a); }

template <class T>
T TweenLerpValue(const T& a, const T& b, float t) {
    if constexpr (requires { TweenLerp(a, b, t); }) {
        return TweenLerp(a, b, t);
    } else {
        return a + (b - a) * t;
    }
}

template <class T>
std::shared_ptr<Tweener> TweenTo(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                 float duration) {
    struct Range {
        T start{};
        T end{};
    };
    auto range = std::make_shared<Range>();
    range->end = end;
    auto setup = [getter, setter, range](Tweener& tween) -> float {
        T current = getter();
        T target = range->end;
        if constexpr (requires { current + target; }) {
            if (tween.IsRelative()) target = current + target;
        }
        if (tween.IsFrom()) {
            range->start = target;
            range->end = current;
            setter(range->start);
        } else {
            range->start = current;
            range->end = target;
        }
        if constexpr (requires { TweenDistance(range->start, range->end); }) {
            return TweenDistance(range->start, range->end);
        } else {
            return 0.0f;
        }
    };
    auto apply = [setter, range](float eased) { setter(TweenLerpValue(range->start, range->end, eased)); };
    auto tween = std::make_shared<Tweener>(duration, std::move(setup), std::move(apply));
    TweenManager::Instance().Add(tween);
    return tween;
}

// A tween of a plain number from `from` to `to`, handed to `onValue` on every update.
inline std::shared_ptr<Tweener> TweenFloat(float from, float to, float duration,
                                           std::function<void(float)> onValue) {
    auto apply = [from, to, onValue = std::move(onValue)](float eased) {
        onValue(from + (to - from) * eased);
    };
    auto setup = [from, to](Tweener&) { return std::abs(to - from); };
    auto tween = std::make_shared<Tweener>(duration, std::move(setup), std::move(apply));
    TweenManager::Instance().Add(tween);
    return tween;
}

// Calls `callback` after `seconds` (a tween with nothing to animate).
inline std::shared_ptr<Tweener> DelayedCall(float seconds, std::function<void()> callback) {
    auto tween = std::make_shared<Tweener>(seconds, nullptr, nullptr);
    tween->SetEase(Ease::Linear).OnComplete(std::move(callback));
    TweenManager::Instance().Add(tween);
    return tween;
}

}  // namespace banked::engine
