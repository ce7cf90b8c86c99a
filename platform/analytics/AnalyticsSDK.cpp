/*
 * Builds one JSON record per tracked event or user-property change and hands it to the on-disk
 * queue, then wakes the sender. The public calls funnel into Enqueue, which stamps a fresh id, the
 * time, the device id and the current account. The queue is opened first and the sender is created
 * on top of it, so either may be null: without a queue nothing is recorded, and without a sender
 * records only pile up on disk. The account id has its own mutex because it can change between
 * records.
 */
#include "platform/analytics/AnalyticsSDK.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "engine/core/Log.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Analytics";

}  // namespace

// One generator is shared by all callers, so both halves are drawn under the mutex; unguarded
// draws from two threads would be a data race on its state.
std::string NewUuid() {
    static std::mutex mutex;
    static std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    uint64_t high, low;
    {
        std::lock_guard lock(mutex);
        high = random();
        low = random();
    }
    // Clears and sets bits 12 to 15, which print as the first digit of the third group, so that
    // digit is 4.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    // Forces the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;    // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating null make 37.
    char text[37];
    std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

std::string UtcTimestampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // For 1709280930500 ms this gives 1709280930 seconds, and the remainder 500 becomes the
    // fraction: 2024-03-01T08:15:30.500Z.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

AnalyticsSDK::AnalyticsSDK(const AnalyticsConfig& config, const std::string& dataFolder,
                           std::string distinctId)
    : distinctId_(std::move(distinctId)) {
    EventQueue::Options options;
    // Append divides by this value, so it must be at least 1. The limit below is raised before its
    // cast, as a negative number would turn into a huge size_t.
    options.fsyncEvery = std::max(1, config.fsyncEvery);
    options.maxEvents = static_cast<size_t>(std::max(1, config.maxQueuedEvents));
    queue_ = EventQueue::Open(dataFolder + kAnalyticsQueueFolder, options);
    if (!queue_) {
        LogError(kTag, "analytics disabled: the event queue cannot be opened");
        return;
    }
    if (auto problem = ValidateAnalyticsConfig(config)) {
        LogError(kTag, "analytics events are queued but not sent: " + *problem);
        return;
    }
    sender_ = std::make_unique<AnalyticsSender>(*queue_, config);
    // The lambda holds a raw pointer, so it must be cleared before the sender goes away; the
    // destructor does that first.
    queue_->SetSyncRequester([sender = sender_.get()] { sender->RequestSync(); });
}

AnalyticsSDK::~AnalyticsSDK() {
    if (queue_) queue_->SetSyncRequester(nullptr);
    if (sender_) sender_->Stop();
    if (queue_) queue_->Sync();
}

bool AnalyticsSDK::Track(const std::string& eventName, const AnalyticsProperties& properties) {
    return Enqueue("track", &eventName, properties);
}
bool AnalyticsSDK::UserSet(const AnalyticsProperties& properties) {
    return Enqueue("user_set", nullptr, properties);
}
bool AnalyticsSDK::UserSetOnce(const AnalyticsProperties& properties) {
    return Enqueue("user_setOnce", nullptr, properties);
}
bool AnalyticsSDK::UserAdd(const AnalyticsProperties& properties) {
    return Enqueue("user_add", nullptr, properties);
}

void AnalyticsSDK::Login(const std::string& accountId) {
    std::lock_guard lock(accountMutex_);
    accountId_ = accountId;
}

void AnalyticsSDK::Logout() {
    std::lock_guard lock(accountMutex_);
    accountId_.clear();
}

std::string AnalyticsSDK::AccountId() const {
    std::lock_guard lock(accountMutex_);
    return accountId_;
}

// The disk sync runs on the calling thread, while the send is only signalled and may still be
// under way on return.
void AnalyticsSDK::Flush() {
    if (queue_) queue_->Sync();
    if (sender_) sender_->Flush();
}

bool AnalyticsSDK::Enqueue(const char* type, const std::string* eventName,
                           const AnalyticsProperties& properties) {
    if (!queue_) return false;
    const std::string id = NewUuid();
    nlohmann::ordered_json record;
    record["#type"] = type;
    record["#uuid"] = id;
    record["#time"] = UtcTimestampNow();
    record["#distinct_id"] = distinctId_;
    if (std::string account = AccountId(); !account.empty()) record["#account_id"] = account;
    if (eventName != nullptr) record["#event_name"] = *eventName;
    record["properties"] = properties.ToJson();
    // Invalid UTF-8 in a property must not make the whole record unsendable.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The same id goes into the record and the queue because Acknowledge matches on it, also after
    // a reload. The dump escapes newlines inside strings, so the text meets Append's one-line
    // rule.
    if (!queue_->Append(id, line)) return false;
    if (sender_) sender_->Notify();
    return true;
}

}  // namespace banked::platform
