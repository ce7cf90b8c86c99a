#pragma once
// The background thread that empties the event queue: it POSTs batches to the receiving
// server, removes them from the queue only once the server acknowledges them, and after a
// failure waits with exponential backoff so a down or failing server is never hammered.
//
// What the receiving server sees: POST <serverUrl> with "Content-Type: application/json",
// "Authorization: Bearer <token>" and the body {"#app_id":"<app id>","data":[record, ...]},
// records oldest first, each as AnalyticsSDK writes it ("#type", "#uuid", "#time",
// "#distinct_id", "#account_id" when logged in, "#event_name" for tracked events, and
// "properties" in their order). The server acknowledges with status 200 and a JSON body whose
// "code" is 0; anything else (another status, another code, no answer) leaves the batch
// queued for the next try. A batch whose acknowledgement was lost is sent again, so the
// server drops repeats by "#uuid".
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/analytics/AnalyticsConfig.h"
#include "platform/analytics/EventQueue.h"

namespace banked::platform {

class HttpPoster;

class AnalyticsSender {
  public:
    // The queue must outlive the sender. The thread starts at once.
    AnalyticsSender(EventQueue& queue, AnalyticsConfig config);
    ~AnalyticsSender();  // stops and joins
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    // Something was appended: send once a batch is full or the linger time has passed.
    void Notify();
    // Send what is queued without waiting for the linger time (a pause, a shutdown).
    void Flush();
    // Appended events are due for an fsync; the sender's thread does it.
    void RequestSync();
    // Stops the thread; an in-flight request is aborted, its events stay queued.
    void Stop();

    uint64_t Attempts() const { return attempts_.load(); }
    uint64_t Acknowledged() const { return acknowledged_.load(); }
    uint64_t Failures() const { return failures_.load(); }

    // The wait after `consecutiveFailures` failed sends, before jitter.
    static std::chrono::milliseconds BackoffFor(const AnalyticsConfig& config, int consecutiveFailures);

    // A server acknowledges a batch with status 200 and a JSON body whose "code" is 0.
    static bool IsAcknowledgement(long status, const std::string& body);

  private:
    void Run();
    bool SendBatch(HttpPoster& poster);
    void WaitBackoff(int consecutiveFailures);
    // Waits for work; false when stopping.
    bool WaitForEvents(std::unique_lock<std::mutex>& lock);
    // Runs a requested fsync with the sender's lock released.
    void ServiceSync(std::unique_lock<std::mutex>& lock);

    EventQueue& queue_;
    const AnalyticsConfig config_;
    std::mutex mutex_;
    std::condition_variable wake_;
    uint64_t notifications_ = 0;
    bool flushRequested_ = false;
    bool syncRequested_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> attempts_{0};
    std::atomic<uint64_t> acknowledged_{0};
    std::atomic<uint64_t> failures_{0};
    std::thread thread_;
};

}  // namespace banked::platform
