#pragma once
// The route dictionary a Pomelo server hands out in its handshake: routes it knows by a
// 2-byte code, so requests and pushes on them travel compressed.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace banked::net::pomelo {

class RouteDictionary {
  public:
    // Reads "routeToCode" (or the older "dict") of the handshake's "sys" object; entries that
    // are not a code in 1-65535 are skipped.
    static RouteDictionary FromHandshake(const nlohmann::json& sys);

    void Add(const std::string& route, std::uint16_t code);
    std::optional<std::uint16_t> CodeOf(const std::string& route) const;
    std::optional<std::string> RouteOf(std::uint16_t code) const;
    bool Empty() const { return toCode_.empty(); }
    std::size_t Size() const { return toCode_.size(); }

  private:
    std::unordered_map<std::string, std::uint16_t> toCode_;
    std::unordered_map<std::uint16_t, std::string> toRoute_;
};

}  // namespace banked::net::pomelo
