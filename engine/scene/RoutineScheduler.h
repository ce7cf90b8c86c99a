#pragma once
// Runs the routines and named timers of one scene, in the order they were started, once per
// frame after the updates. An entry is dropped as soon as its host is destroyed or its host's
// object is deactivated, so a pending handler never runs on a dead or hidden host.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TimeInfo.h"

namespace banked::engine {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine that waits `first`, then runs `step` until it returns nothing.
    RoutineId Start(Component& host, Wait first, RoutineStep step, std::string name, const TimeInfo& now);
    // Starts a coroutine: it runs at once up to its first co_await.
    RoutineId Start(Component& host, Routine routine, const TimeInfo& now);
    // A named timer: `action` runs `delay` seconds from now and then every `interval` seconds
    // of game time, or once when interval < 0. Times are absolute, so a repeating timer does
    // not drift with the frame rate.
    RoutineId StartTimer(Component& host, std::string name, std::function<void()> action, double delay,
                         double interval, const TimeInfo& now);

    void Stop(RoutineId id);
    void StopAll(const Component* host);
    void StopNamed(const Component* host, std::string_view name);
    bool IsRunning(RoutineId id) const;
    bool HasNamed(const Component* host, std::string_view name) const;
    size_t Count() const;

    // Resumes every routine whose wait is over (never one started in this same frame).
    void Run(const TimeInfo& now);

  private:
    struct Entry;
    void Resume(Entry& entry, const TimeInfo& now);
    bool IsDue(Entry& entry, const TimeInfo& now) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    bool running_ = false;
};

}  // namespace banked::engine
