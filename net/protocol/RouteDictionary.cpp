/*
 * Turns the handshake's JSON table into a two-way lookup between route names and codes, with Add
 * writing both maps for each accepted entry and a missing or malformed table giving an empty
 * dictionary, not an error.
 */
#include "net/protocol/RouteDictionary.h"

namespace banked::net::pomelo {

RouteDictionary RouteDictionary::FromHandshake(const nlohmann::json& sys) {
    RouteDictionary dict;
    if (!sys.is_object()) return dict;
    auto it = sys.find("routeToCode");
    // The fallback also applies when "routeToCode" is present but not an object.
    if (it == sys.end() || !it->is_object()) it = sys.find("dict");
    if (it == sys.end() || !it->is_object()) return dict;
    for (const auto& [route, code] : it->items()) {
        if (!code.is_number_integer()) continue;
        const auto value = code.get<std::int64_t>();
        // Tested at 64 bits, before the narrowing cast: 65537 would otherwise wrap to code 1.
        if (value < 1 || value > 0xffff || route.empty()) continue;
        dict.Add(route, static_cast<std::uint16_t>(value));
    }
    return dict;
}

void RouteDictionary::Add(const std::string& route, std::uint16_t code) {
    toCode_[route] = code;
    toRoute_[code] = route;
}

std::optional<std::uint16_t> RouteDictionary::CodeOf(const std::string& route) const {
    auto it = toCode_.find(route);
    if (it == toCode_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> RouteDictionary::RouteOf(std::uint16_t code) const {
    auto it = toRoute_.find(code);
    if (it == toRoute_.end()) return std::nullopt;
    return it->second;
}

}  // namespace banked::net::pomelo
