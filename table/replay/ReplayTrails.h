#pragma once
// The fading streaks a replay draws behind each ball: the cue ball's white, every object ball's
// in its own colour. They follow the positions the replay shows, not the balls' views, so a
// streak never jumps when the views go back to the table as it stands.
#include <span>
#include <vector>

#include "core/model/BallSnapshot.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace banked::table {

class ReplayTrails {
  public:
    // Seconds a streak's point lasts at normal speed; a slower replay keeps them longer.
    static constexpr float kSeconds = 1.6f;

    // One streak per ball of the frame, under `parent`, each starting where its ball stands.
    void Start(engine::GameObject& parent, std::span<const core::BallSnapshot> frame, float speed);
    // Moves each streak's head to its ball (balls off the table leave theirs where they went down).
    void Follow(std::span<const core::BallSnapshot> frame);
    // Keeps the drawn streaks fading at the new speed.
    void SetSpeed(float speed);
    // The streaks stop growing and fade out.
    void Stop();
    // Lets go of the streak objects without touching them (their scene takes them down).
    void Forget() { streaks_.clear(); }

    // The streak of ball idx, or nullptr.
    engine::TrailRenderer* Of(int idx) const;

  private:
    struct Streak {
        int idx = 0;
        engine::Handle<engine::GameObject> object;
        engine::TrailRenderer* trail = nullptr;
    };
    Streak& StreakFor(engine::GameObject& parent, int idx);
    std::vector<Streak> streaks_;
};

}  // namespace banked::table
