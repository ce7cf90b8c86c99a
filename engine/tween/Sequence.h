#pragma once
// A timeline of tweens and callbacks. Append puts a tween after everything so far, Join runs
// it together with the last appended one, Insert places it at a given time. The sequence
// itself loops, eases its clock as a whole is not supported (its own ease is ignored), and
// owns its children: they are no longer updated by the manager.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace banked::engine {

class Sequence : public Tween {
  public:
    Sequence();

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    Sequence& Prepend(const TweenPtr& tween);  // shifts everything so far by its duration
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

    size_t ItemCount() const { return items_.size(); }

  protected:
    void Render(float position, bool backward) override;
    void RewindChildren() override;
    void OnKilled() override;

  private:
    struct Item {
        float start = 0.0f;
        TweenPtr tween;          // null for a callback
        TweenCallback callback;  // fired when the playhead crosses `start`
        bool fired = false;
    };
    bool Adopt(const TweenPtr& tween);
    void Place(float start, const TweenPtr& tween);
    void Recompute();

    std::vector<Item> items_;
    float lastAppendStart_ = 0.0f;
    float end_ = 0.0f;
    float playhead_ = 0.0f;
};

std::shared_ptr<Sequence> NewSequence();

}  // namespace banked::engine
