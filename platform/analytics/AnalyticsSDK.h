#pragma once
// The event-analytics SDK: turns tracked events and user-property changes into records,
// appends them to the on-disk queue and lets the background sender deliver them. Delivery is
// at least once; every record carries a random "#uuid" by which the server can drop repeats.
#include <memory>
#include <mutex>
#include <string>

#include "platform/analytics/AnalyticsConfig.h"
#include "platform/analytics/AnalyticsProperties.h"
#include "platform/analytics/AnalyticsSender.h"
#include "platform/analytics/EventQueue.h"

namespace banked::platform {

// Where the queue lives in the data folder.
inline constexpr const char* kAnalyticsQueueFolder = "/Analytics";

class AnalyticsSDK {
  public:
    // Opens the queue under the data folder and, when the settings are valid, starts the
    // sender. With unusable settings events are still queued (and sent by a later start with
    // good settings); the reason is logged. `distinctId` names this device in every record.
    AnalyticsSDK(const AnalyticsConfig& config, const std::string& dataFolder, std::string distinctId);
    ~AnalyticsSDK();  // flushes the queue to disk and stops the sender
    AnalyticsSDK(const AnalyticsSDK&) = delete;
    AnalyticsSDK& operator=(const AnalyticsSDK&) = delete;

    // Each returns false (logged) when the record could not be queued.
    bool Track(const std::string& eventName, const AnalyticsProperties& properties);
    bool UserSet(const AnalyticsProperties& properties);
    bool UserSetOnce(const AnalyticsProperties& properties);
    bool UserAdd(const AnalyticsProperties& properties);

    // Later records carry "#account_id" until Logout.
    void Login(const std::string& accountId);
    void Logout();
    std::string AccountId() const;

    // Forces the queue to disk and asks the sender to send now.
    void Flush();

    bool IsSending() const { return sender_ != nullptr; }
    size_t QueuedCount() const { return queue_ ? queue_->Size() : 0; }
    const AnalyticsSender* Sender() const { return sender_.get(); }

  private:
    bool Enqueue(const char* type, const std::string* eventName, const AnalyticsProperties& properties);

    std::unique_ptr<EventQueue> queue_;
    std::unique_ptr<AnalyticsSender> sender_;
    const std::string distinctId_;
    mutable std::mutex accountMutex_;
    std::string accountId_;
};

// A random RFC 4122 version-4 id, lowercase with hyphens.
std::string NewUuid();

// Milliseconds-precision UTC time as 2024-03-01T08:15:30.500Z.
std::string UtcTimestampNow();

}  // namespace banked::platform
