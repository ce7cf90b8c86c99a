/*
 * Watches the earliest of a record's refill times with a repeating timer that cancels itself.
 * Rebuild copies the times, so it has to run before Start and again whenever the record's rewards
 * change. Start and Tick then look only at the front of that sorted copy, through Remaining, and
 * neither removes a refill that has come due.
 */
#include "progression/LifeRefillCountdown.h"

#include <algorithm>
#include <cstdio>

namespace banked::progression {

LifeRefillCountdown::LifeRefillCountdown(const platform::UtcClock& clock) : clock_(clock) {}

void LifeRefillCountdown::Rebuild(const PlayerInfo& info) {
    refills_.clear();
    if (info.rewardInfos) {
        for (const auto& r : *info.rewardInfos) {
            if (r.IsLifeRefill()) refills_.push_back(r.getTime);
        }
    }
    std::sort(refills_.begin(), refills_.end());
}

std::optional<DateTime::Ticks> LifeRefillCountdown::Remaining() const {
    if (refills_.empty()) return std::nullopt;
    return refills_.front().time - clock_.UtcNow().time;
}

std::string LifeRefillCountdown::FormatRemaining(DateTime::Ticks remaining) {
    using namespace std::chrono;
    // Truncation makes 179.9 s show as "02:59", and the last second before a refill shows "00:00"
    // while the wait is still positive.
    const int64_t totalSeconds = std::max<int64_t>(0, duration_cast<seconds>(remaining).count());
    char text[8];
    std::snprintf(text, sizeof(text), "%02d:%02d", static_cast<int>((totalSeconds / 60) % 60),
                  static_cast<int>(totalSeconds % 60));
    return text;
}

void LifeRefillCountdown::Start(engine::Component& host, std::function<void(const std::string&)> onTick,
                                std::function<void()> onFinish) {
    // This must come before host_ is replaced, or a timer on the previous host would keep calling
    // into this object.
    Stop();
    host_ = engine::Handle<engine::Component>(&host);
    onTick_ = std::move(onTick);
    onFinish_ = std::move(onFinish);
    auto remaining = Remaining();
    if (!remaining) return;
    if (remaining->count() > 0) {
        Tick();
        host.InvokeRepeating(
            kTimerName, [this] { Tick(); }, kTickSeconds, kTickSeconds);
    } else if (onFinish_) {
        // The callback may start the countdown again, replacing onFinish_ while it runs.
        auto finish = onFinish_;
        finish();
    }
}

void LifeRefillCountdown::Stop() {
    if (engine::Component* host = host_.Get()) host->CancelInvoke(kTimerName);
}

void LifeRefillCountdown::Tick() {
    auto remaining = Remaining();
    if (!remaining) {
        Stop();
        return;
    }
    if (remaining->count() > 0) {
        lifeCDTime_ = FormatRemaining(*remaining);
        if (onTick_) onTick_(lifeCDTime_);
        return;
    }
    // Stopping after the callback instead would cancel the timer that a new Start has just set.
    Stop();
    // The callback may start the countdown again; take it out first.
    auto finish = onFinish_;
    if (finish) finish();
}

}  // namespace banked::progression
