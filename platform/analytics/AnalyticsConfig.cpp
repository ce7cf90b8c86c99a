#include "platform/analytics/AnalyticsConfig.h"

#include <cctype>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Analytics";

// Settings are a few hundred bytes.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, bool mustExist) {
    FileRead read = ReadRegularFile(path.string(), kMaxSettingsBytes);
    if (read.status == FileRead::Status::Missing) {
        if (mustExist) LogError(kTag, "analytics settings not found: " + path.string());
        return std::nullopt;
    }
    if (!read.Ok()) {
        LogError(kTag,
                 "analytics settings " + path.string() + " cannot be read (" + read.reason + "); ignored");
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(read.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        LogError(kTag, "analytics settings are not a JSON object: " + path.string());
        return std::nullopt;
    }
    return json;
}

template <typename T>
void ReadMember(const nlohmann::json& json, const char* name, T& field) {
    auto it = json.find(name);
    // null counts as absent, so an override cannot blank a setting with it.
    if (it == json.end() || it->is_null()) return;
    try {
        // get throws before the assignment, so a mismatch such as "50" in quotes for batchSize
        // keeps the earlier value. A fraction does convert: 2.5 is read as 2.
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        LogWarning(kTag, std::string("analytics setting has the wrong type: ") + name);
    }
}

bool IsHex(const std::string& text, bool lowercaseOnly) {
    // Also refuses the empty default, so settings that never received an id or token fail
    // validation.
    if (text.size() != 32) return false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool lower = c >= 'a' && c <= 'f';
        const bool upper = c >= 'A' && c <= 'F';
        if (!digit && !lower && !(upper && !lowercaseOnly)) return false;
    }
    return true;
}

}  // namespace

void ApplyAnalyticsConfigJson(AnalyticsConfig& config, const nlohmann::json& json) {
    if (!json.is_object()) return;
    ReadMember(json, "appId", config.appId);
    ReadMember(json, "token", config.token);
    ReadMember(json, "serverUrl", config.serverUrl);
    ReadMember(json, "batchSize", config.batchSize);
    ReadMember(json, "lingerMs", config.lingerMs);
    ReadMember(json, "fsyncEvery", config.fsyncEvery);
    ReadMember(json, "initialBackoffMs", config.initialBackoffMs);
    ReadMember(json, "maxBackoffMs", config.maxBackoffMs);
    ReadMember(json, "connectTimeoutMs", config.connectTimeoutMs);
    ReadMember(json, "requestTimeoutMs", config.requestTimeoutMs);
    ReadMember(json, "maxQueuedEvents", config.maxQueuedEvents);
}

AnalyticsConfig LoadAnalyticsConfig(const std::filesystem::path& resourcesDir,
                                    const std::string& dataFolder) {
    AnalyticsConfig config;
    if (auto json = ReadJsonFile(resourcesDir / (std::string(kAnalyticsConfigResource) + ".json"), true)) {
        ApplyAnalyticsConfigJson(config, *json);
    }
    // Joined as text: the override name starts with a slash.
    if (auto json = ReadJsonFile(dataFolder + kAnalyticsConfigOverrideFile, false)) {
        ApplyAnalyticsConfigJson(config, *json);
    }
    return config;
}

// Reports the first failing rule only; later ones show up once it is fixed.
std::optional<std::string> ValidateAnalyticsConfig(const AnalyticsConfig& config) {
    if (!IsHex(config.appId, false)) return "app id must be 32 hexadecimal digits";
    if (!IsHex(config.token, true)) return "token must be 32 lowercase hexadecimal digits";
    if (!IsAllowedAnalyticsUrl(config.serverUrl)) return "server address must be https (or http on loopback)";
    if (config.batchSize < 1) return "batchSize must be at least 1";
    if (config.lingerMs < 0) return "lingerMs must not be negative";
    if (config.fsyncEvery < 1) return "fsyncEvery must be at least 1";
    // Equal waits pass, but a first wait of 1000 with a ceiling of 500 does not.
    if (config.initialBackoffMs < 1 || config.maxBackoffMs < config.initialBackoffMs) {
        return "backoff must be positive and the ceiling at least the first wait";
    }
    if (config.connectTimeoutMs < 1 || config.requestTimeoutMs < 1) return "timeouts must be positive";
    if (config.maxQueuedEvents < 1) return "maxQueuedEvents must be at least 1";
    return std::nullopt;
}

bool IsPlaceholderAnalyticsUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const size_t start = scheme + 3;
    size_t end = url.find_first_of(":/?#", start);
    if (end == std::string::npos) end = url.size();
    std::string host = url.substr(start, end - start);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty() && host.back() == '.') host.pop_back();
    auto endsWith = [&host](std::string_view suffix) {
        return host.size() >= suffix.size() &&
               host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    auto isOrUnder = [&](std::string_view domain) {
        return host == domain || endsWith(std::string(".") + std::string(domain));
    };
    for (std::string_view reserved :
         {"example", "invalid", "test", "example.com", "example.net", "example.org"})
        if (isOrUnder(reserved)) return true;
    return false;
}

bool IsAllowedAnalyticsUrl(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        // Something must follow the prefix, so a bare scheme is refused.
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            // Only the URL is lowercased, so the prefixes must be written in lowercase.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (startsWith("https://")) return true;
    // Plain http only where nothing leaves the machine.
    for (std::string_view host : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:",
                                  "http://localhost/", "http://[::1]:", "http://[::1]/"}) {
        // Each prefix ends in a colon or slash, so a longer host name that merely begins with
        // "localhost" does not match.
        if (startsWith(host)) return true;
    }
    return false;
}

}  // namespace banked::platform
