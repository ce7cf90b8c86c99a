#pragma once
// Settings of the analytics sender. They ship as a JSON resource and can be overridden member
// by member by a JSON file in the data folder (a test build or a staging server points the
// game elsewhere without a rebuild). Nothing here has a built-in server, app id or token.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace banked::platform {

struct AnalyticsConfig {
    std::string appId;            // 32 hexadecimal digits
    std::string token;            // 32 lowercase hexadecimal digits, sent as a bearer token
    std::string serverUrl;        // the receiving endpoint; https, or http on loopback only
    int batchSize = 50;           // events per POST
    int lingerMs = 1000;          // wait this long for a batch to fill before sending a partial one
    int fsyncEvery = 16;          // appended events between two fsyncs of the queue
    int initialBackoffMs = 1000;  // first wait after a failed send; doubles per failure
    int maxBackoffMs = 60000;     // ceiling of the doubling
    int connectTimeoutMs = 5000;
    int requestTimeoutMs = 15000;
    int maxQueuedEvents = 20000;  // oldest events are dropped (and logged) beyond this
};

// Where the override lives in the data folder.
inline constexpr const char* kAnalyticsConfigOverrideFile = "/AnalyticsConfig.json";
// The shipped settings, a resource path under resources/ without extension.
inline constexpr const char* kAnalyticsConfigResource = "Configs/Analytics/AnalyticsConfig";

// Reads members present in `json` over `config`; unknown members are ignored and members of
// the wrong type are logged and skipped.
void ApplyAnalyticsConfigJson(AnalyticsConfig& config, const nlohmann::json& json);

// The resource file, then the override in the data folder if there is one. A missing or broken
// resource gives an empty config (which Validate refuses), logged.
AnalyticsConfig LoadAnalyticsConfig(const std::filesystem::path& resourcesDir, const std::string& dataFolder);

// Empty when the settings are usable, otherwise the reason.
std::optional<std::string> ValidateAnalyticsConfig(const AnalyticsConfig& config);

// True when the URL's host is a reserved name that no real server has (example.com, *.example,
// *.invalid, *.test): the shipped settings name one until a real collector exists.
bool IsPlaceholderAnalyticsUrl(const std::string& url);

// True for https URLs and for plain http to a loopback host (tests, a local collector).
bool IsAllowedAnalyticsUrl(const std::string& url);

}  // namespace banked::platform
