#pragma once
// ConfigReader: typed records from the game's JSON resources ("Configs/Pool/BilliardsConfig").
// An empty path gives nothing; a path that names no resource, or a resource that is not a
// valid record, is logged with its path and gives nothing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/JsonMapping.h"

namespace banked::data {

class ConfigReader {
  public:
    template <typename T>
    static std::optional<T> ReadyJson(std::string_view path) {
        if (path.empty()) return std::nullopt;
        auto text = LoadText(path);
        if (!text) return std::nullopt;
        return FromJsonText<T>(*text, "resource '" + std::string(path) + "'");
    }

  private:
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace banked::data
