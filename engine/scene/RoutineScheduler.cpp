/*
 * Keeps a list of waiting work for components, each entry holding a Wait and one of three things
 * to run: a step function, a coroutine or a timer action. The two Start functions and StartTimer
 * append entries stamped with the current time and frame. Run walks them in that order, drops
 * those whose host is gone or inactive, asks IsDue whether the wait is over and lets Resume do the
 * work and store the next wait. Stopping only sets a flag; Compact erases flagged entries when Run
 * is not active, so a handler can start or stop entries while the list is being walked.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace banked::engine {

namespace {
// Game times are sums of frame steps; 0.5 s at 60 fps must fire on frame 30, not 31.
constexpr double kTimeSlack = 1e-7;
}  // namespace

struct RoutineScheduler::Entry {
    RoutineId id = 0;
    Handle<Component> host;
    // Compared by address only and not dereferenced here, so entries can still be matched once the
    // handle has turned empty.
    const Component* hostKey = nullptr;
    std::string name;
    bool timer = false;
    Wait wait;
    double waitStart = 0;      // game time when the wait began
    double waitStartReal = 0;  // unscaled time when the wait began
    uint64_t waitFrame = 0;    // frame in which the wait began: never resumed in it
    RoutineStep step;
    Routine coroutine;
    // Timers.
    std::function<void()> action;
    // Negative means the timer fires once; zero makes it due again on each following frame.
    double interval = -1;
    bool stopped = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineId RoutineScheduler::Start(Component& host, Wait first, RoutineStep step, std::string name,
                                  const TimeInfo& now) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->host = &host;
    e->hostKey = &host;
    e->name = std::move(name);
    e->wait = std::move(first);
    e->waitStart = now.time;
    e->waitStartReal = now.unscaledTime;
    e->waitFrame = now.frameCount;
    e->step = std::move(step);
    RoutineId id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

RoutineId RoutineScheduler::Start(Component& host, Routine routine, const TimeInfo& now) {
    // Ids count up from 1, so 0 can mean that nothing was started or nothing is left to wait for.
    if (!routine.Valid()) return 0;
    // Run to the first co_await now, as a started routine does.
    std::optional<Wait> first;
    try {
        first = routine.Resume();
    } catch (const std::exception& ex) {
        LogError("routine", std::string("routine failed: ") + ex.what());
        return 0;
    }
    if (routine.Failed()) {
        LogError("routine", "routine on '" + host.GetGameObject().Name() + "' failed with an exception");
        return 0;
    }
    if (!first) return 0;  // finished without waiting
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->host = &host;
    e->hostKey = &host;
    e->wait = std::move(*first);
    e->waitStart = now.time;
    e->waitStartReal = now.unscaledTime;
    e->waitFrame = now.frameCount;
    e->coroutine = std::move(routine);
    RoutineId id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

RoutineId RoutineScheduler::StartTimer(Component& host, std::string name, std::function<void()> action,
                                       double delay, double interval, const TimeInfo& now) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->host = &host;
    e->hostKey = &host;
    e->name = std::move(name);
    e->timer = true;
    // The due time is absolute: a delay of 2 s at game time 10 gives 12. A negative delay counts
    // as 0, which still means the next frame at the earliest, because IsDue refuses the frame the
    // timer was started in.
    e->wait = Wait{Wait::Kind::AtTime, now.time + std::max(delay, 0.0), {}};
    e->waitStart = now.time;
    e->waitStartReal = now.unscaledTime;
    e->waitFrame = now.frameCount;
    e->action = std::move(action);
    e->interval = interval;
    RoutineId id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

// Flags the entry and lets Compact erase it. When called from a handler during Run, the erase is
// put off to the end of Run, and the flag alone keeps the entry from being resumed.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id == id) e->stopped = true;
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
    for (auto& e : entries_) {
        if (e->hostKey == host) e->stopped = true;
    }
    Compact();
}

void RoutineScheduler::StopNamed(const Component* host, std::string_view name) {
    for (auto& e : entries_) {
        // An empty name matches all timers of the host. Steps and coroutines are left alone even
        // when their name matches.
        if (e->hostKey == host && e->timer && (name.empty() || e->name == name)) e->stopped = true;
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e->id == id && !e->stopped; });
}

bool RoutineScheduler::HasNamed(const Component* host, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) {
        return !e->stopped && e->timer && e->hostKey == host && (name.empty() || e->name == name);
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::IsDue(Entry& e, const TimeInfo& now) const {
    // Without this check, a zero-length wait, or a routine started in Update, would be resumed in
    // the very frame in which it began to wait.
    if (now.frameCount <= e.waitFrame) return false;
    switch (e.wait.kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Seconds:
            // With a wait of 0.5 s begun at time 0, thirty steps of 1/60 s may sum to a hair under
            // 0.5; the slack still makes it due on that frame.
            return now.time - e.waitStart + kTimeSlack >= e.wait.seconds;
        case Wait::Kind::RealSeconds:
            return now.unscaledTime - e.waitStartReal + kTimeSlack >= e.wait.seconds;
        case Wait::Kind::AtTime:
            return now.time + kTimeSlack >= e.wait.seconds;
        case Wait::Kind::Until:
            // A missing predicate counts as already fulfilled; calling an empty std::function
            // would throw.
            return !e.wait.until || e.wait.until();
    }
    return true;
}

// Runs one piece of work and turns its result into the next wait. No result, whether from a normal
// end or an exception, marks the entry stopped, so a routine that throws is not tried again.
void RoutineScheduler::Resume(Entry& e, const TimeInfo& now) {
    std::optional<Wait> next;
    // Named only when something goes wrong; the host may be gone by then.
    auto hostName = [&e] {
        return e.host ? e.host->GetGameObject().Name() : std::string("a destroyed host");
    };
    try {
        if (e.timer) {
            if (e.action) e.action();
            // The action may have stopped its own timer, in which case no further firing is
            // planned.
            if (!e.stopped && e.interval >= 0) {
                // Counted from the previous due time, not from now: a timer due at 2.0 with
                // interval 0.5 that fires at 2.01 is next due at 2.5, not 2.51.
                double due = e.wait.seconds + e.interval;
                // A timer far behind (a stalled frame) fires once per frame until it catches up.
                next = Wait{Wait::Kind::AtTime, due, {}};
            }
        } else if (e.coroutine.Valid()) {
            next = e.coroutine.Resume();
            if (e.coroutine.Failed()) {
                LogError("routine", "routine on '" + hostName() + "' failed with an exception");
                next.reset();
            }
        } else if (e.step) {
            next = e.step();
        }
    } catch (const std::exception& ex) {
        LogError("routine", "routine on '" + hostName() + "' failed: " + ex.what());
        next.reset();
    } catch (...) {
        LogError("routine", "routine on '" + hostName() + "' failed with an exception");
        next.reset();
    }
    // A stop made from inside the work wins over any wait the work returned.
    if (e.stopped) return;
    if (!next) {
        e.stopped = true;
        return;
    }
    e.wait = std::move(*next);
    e.waitStart = now.time;
    e.waitStartReal = now.unscaledTime;
    e.waitFrame = now.frameCount;
}

void RoutineScheduler::Run(const TimeInfo& now) {
    // A handler that calls Run again gets nothing; a nested pass could resume the entry that is
    // already executing.
    if (running_) return;
    running_ = true;
    // Entries started while running are appended and wait for a later frame anyway.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The entry lives on the heap, so this reference survives a handler that starts another
        // routine and makes the vector reallocate. The loop uses an index for the same reason.
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Component* host = e.host.Get();
        // An inactive host ends the entry for good instead of pausing it; activating the object
        // again does not bring it back.
        if (!host || host->IsDestroyRequested() || !host->GetGameObject().ActiveInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (!IsDue(e, now)) continue;
        Resume(e, now);
    }
    running_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    // Entries are only removed outside Run, so references held by Run stay valid.
    if (running_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->stopped; }),
                   entries_.end());
}

}  // namespace banked::engine
