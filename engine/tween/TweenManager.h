#pragma once
// Runs every playing tween once per frame. New tweens add themselves and play at once (they
// capture their start values on their first update). The scene's frame loop calls Update;
// tests may call it directly with any step.
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace banked::engine {

class TweenManager {
  public:
    static TweenManager& Instance();

    void Add(const TweenPtr& tween);
    void Remove(const Tween* tween);

    // Advances every top-level tween by dt × timeScale; killed tweens are dropped.
    void Update(float dt);

    // Kill every tween with this target (or id); returns how many were alive.
    int Kill(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int Complete(const void* target);
    void KillAll(bool complete = false);

    // Tweens still active (playing or paused).
    size_t ActiveCount() const;
    std::vector<TweenPtr> TweensOf(const void* target) const;

    float timeScale = 1.0f;

  private:
    std::vector<TweenPtr> tweens_;
};

}  // namespace banked::engine
