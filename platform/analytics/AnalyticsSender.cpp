#include "platform/analytics/AnalyticsSender.h"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/analytics/HttpPoster.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Analytics";

}  // namespace

AnalyticsSender::AnalyticsSender(EventQueue& queue, AnalyticsConfig config)
    : queue_(queue), config_(std::move(config)) {
    // Started in the constructor body, when every member the thread reads has been initialised.
    thread_ = std::thread([this] { Run(); });
}

AnalyticsSender::~AnalyticsSender() { Stop(); }

void AnalyticsSender::Notify() {
    {
        // The event is already in the queue, but the waiting thread tests the queue size under
        // this mutex. Taking it here keeps the signal from falling between that test and the
        // sleep, where it would be lost.
        std::lock_guard lock(mutex_);
        ++notifications_;
    }
    wake_.notify_all();
}

void AnalyticsSender::Flush() {
    {
        std::lock_guard lock(mutex_);
        // Stays set across batches until Run finds the queue empty after a successful send, so a
        // flush of 120 events with a batch size of 50 sends all three batches without lingering.
        flushRequested_ = true;
        ++notifications_;
    }
    wake_.notify_all();
}

void AnalyticsSender::RequestSync() {
    {
        std::lock_guard lock(mutex_);
        syncRequested_ = true;
    }
    wake_.notify_all();
}

void AnalyticsSender::ServiceSync(std::unique_lock<std::mutex>& lock) {
    if (!syncRequested_) return;
    // Cleared before the lock is released, so a request that arrives during the sync sets it again
    // and is served on the next pass. The caller gets the lock back held.
    syncRequested_ = false;
    lock.unlock();
    queue_.Sync();
    lock.lock();
}

bool AnalyticsSender::WaitForEvents(std::unique_lock<std::mutex>& lock) {
    const size_t batchSize = static_cast<size_t>(config_.batchSize);
    // Idle until there is something to send.
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || syncRequested_ || queue_.Size() > 0; });
        if (stop_) return false;
        ServiceSync(lock);
        if (queue_.Size() > 0) break;
    }
    // Let a batch fill, unless asked to send now.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.lingerMs);
    for (;;) {
        // The deadline is fixed before the loop, so serving a sync does not lengthen the linger.
        // With a batch size of 50, the 50th event ends the wait early, while a lone event goes out
        // when the deadline passes.
        wake_.wait_until(lock, deadline, [&] {
            return stop_.load() || flushRequested_ || syncRequested_ || queue_.Size() >= batchSize;
        });
        if (stop_) return false;
        if (!syncRequested_) return true;
        ServiceSync(lock);
    }
}

void AnalyticsSender::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a waiter cannot miss it, and atomic because Run and the
        // poster read it without the mutex.
        stop_ = true;
    }
    wake_.notify_all();
    // The joinable test makes a second call harmless; the SDK's destructor calls Stop and this
    // class's destructor calls it again.
    if (thread_.joinable()) thread_.join();
}

std::chrono::milliseconds AnalyticsSender::BackoffFor(const AnalyticsConfig& config,
                                                      int consecutiveFailures) {
    // With an initial wait of 1000 ms and a maximum of 60000, failures 1, 2 and 3 give 1000, 2000
    // and 4000; the seventh reaches 64000 and is cut to 60000. Doubling ends at the maximum, so a
    // long outage does not overflow the value.
    int64_t wait = config.initialBackoffMs;
    for (int i = 1; i < consecutiveFailures && wait < config.maxBackoffMs; ++i) wait *= 2;
    return std::chrono::milliseconds(std::min<int64_t>(wait, config.maxBackoffMs));
}

bool AnalyticsSender::IsAcknowledgement(long status, const std::string& body) {
    if (status != 200) return false;
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return false;
    auto code = json.find("code");
    // Only an integer 0 counts; "0" as a string or 0.0 does not.
    return code != json.end() && code->is_number_integer() && code->get<int64_t>() == 0;
}

void AnalyticsSender::Run() {
    HttpPoster poster;  // one per thread; keeps the connection between batches
    int consecutiveFailures = 0;
    while (!stop_) {
        {
            std::unique_lock lock(mutex_);
            if (!WaitForEvents(lock)) break;
        }
        if (SendBatch(poster)) {
            consecutiveFailures = 0;
            std::lock_guard lock(mutex_);
            if (queue_.Size() == 0) flushRequested_ = false;
        } else {
            ++consecutiveFailures;
            WaitBackoff(consecutiveFailures);
        }
    }
}

bool AnalyticsSender::SendBatch(HttpPoster& poster) {
    queue_.Sync();
    std::vector<QueuedEvent> batch = queue_.Peek(static_cast<size_t>(config_.batchSize));
    if (batch.empty()) return true;
    // The lines are already JSON; they are joined rather than parsed again.
    std::string body = "{\"#app_id\":" + nlohmann::json(config_.appId).dump() + ",\"data\":[";
    std::vector<std::string> ids;
    ids.reserve(batch.size());
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i > 0) body += ',';
        body += batch[i].line;
        ids.push_back(batch[i].id);
    }
    body += "]}";
    const std::vector<std::string> headers = {"Content-Type: application/json",
                                              "Authorization: Bearer " + config_.token};
    ++attempts_;
    HttpResult result = poster.Post(config_.serverUrl, body, headers, config_.connectTimeoutMs,
                                    config_.requestTimeoutMs, &stop_);
    if (result.transferred && IsAcknowledgement(result.status, result.body)) {
        size_t removed = queue_.Acknowledge(ids);
        acknowledged_ += removed;
        return true;
    }
    ++failures_;
    if (stop_) return false;
    if (result.transferred) {
        LogWarning(kTag, "server refused a batch of " + std::to_string(batch.size()) + " events: status " +
                             std::to_string(result.status));
    } else if (result.bodyTooLarge) {
        LogError(kTag, "the analytics server's answer to a batch of " + std::to_string(batch.size()) +
                           " events was cut off: " + result.error + "; the batch stays queued");
    } else {
        LogWarning(kTag, "cannot reach the analytics server: " + result.error);
    }
    return false;
}

void AnalyticsSender::WaitBackoff(int consecutiveFailures) {
    // A little positive jitter keeps many devices from retrying in step.
    static thread_local std::minstd_rand random(std::random_device{}());
    auto base = BackoffFor(config_, consecutiveFailures);
    // Adds up to an eighth of the base, so 8000 ms becomes 8000 to 9000.
    std::uniform_int_distribution<int64_t> jitter(0, base.count() / 8);
    auto wait = base + std::chrono::milliseconds(jitter(random));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::unique_lock lock(mutex_);
    // Only a stop ends the wait early: new events must not turn a backoff into a spin. A
    // requested fsync is done meanwhile, so offline events still reach the disk in batches.
    for (;;) {
        // Returns false only when the deadline has passed with no stop or sync pending. A sync
        // pending at the deadline is served first, and the next pass then ends the wait.
        const bool woken = wake_.wait_until(lock, deadline, [&] { return stop_.load() || syncRequested_; });
        if (!woken || stop_) return;
        ServiceSync(lock);
    }
}

}  // namespace banked::platform
