/*
 * Holds event properties in a vector scanned from the front, which keeps insertion order and makes
 * each lookup linear.
 */
#include "platform/analytics/AnalyticsProperties.h"

namespace banked::platform {

void AnalyticsProperties::Set(const std::string& key, AnalyticsValue value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

// The pointer refers into the vector, so a later Set that adds a key may invalidate it.
const AnalyticsValue* AnalyticsProperties::Find(const std::string& key) const {
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// A value of another type gives the same empty result as a missing key.
std::optional<std::string> AnalyticsProperties::GetString(const std::string& key) const {
    const AnalyticsValue* value = Find(key);
    if (value == nullptr) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    return std::nullopt;
}

nlohmann::ordered_json AnalyticsProperties::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : entries_) {
        const std::string& key = entry.first;
        // Visiting keeps the stored type, so true stays a JSON boolean.
        std::visit([&out, &key](const auto& v) { out[key] = v; }, entry.second);
    }
    return out;
}

}  // namespace banked::platform
