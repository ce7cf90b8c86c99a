#pragma once
// The properties of one analytics event: an ordered map from key to a typed value. Order is
// kept as inserted because the receiving side reads the base properties first.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace banked::platform {

using AnalyticsValue = std::variant<std::string, int32_t, int64_t, double, bool>;

class AnalyticsProperties {
  public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // Sets a key; a key already present keeps its place and takes the new value.
    void Set(const std::string& key, AnalyticsValue value);
    // Text literals would otherwise pick the bool alternative.
    void Set(const std::string& key, const char* value) { Set(key, AnalyticsValue(std::string(value))); }

    const AnalyticsValue* Find(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;

    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    nlohmann::ordered_json ToJson() const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace banked::platform
