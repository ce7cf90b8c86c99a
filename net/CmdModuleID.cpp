/*
 * Expands the header's route list into one compile-time table and answers lookups from it. Lookups
 * by id index straight into the table, which works because a static assertion stops the build
 * unless each id equals its row. The lookup by route string scans a copy of the id and route
 * pairs, built on the first call.
 */
#include "net/CmdModuleID.h"

namespace banked::net {
namespace {

struct Entry {
    CmdModuleID id;
    std::string_view name;
    std::string_view route;
};

constexpr std::array<Entry, kCmdModuleCount> kEntries{{
#define BANKED_CMD_MODULE_ENTRY(name, id, route) {CmdModuleID::name, #name, route},
    BANKED_CMD_MODULE_ROUTES(BANKED_CMD_MODULE_ENTRY)
#undef BANKED_CMD_MODULE_ENTRY
}};

// RouteOf and NameOf look an id up by its place in the list.
constexpr bool InIdOrder() {
    // Gaps, duplicates and swaps fail here: ids 0, 1, 1 stop at i = 2, since 1 is not 2.
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        if (static_cast<std::size_t>(kEntries[i].id) != i) return false;
    }
    return true;
}
static_assert(InIdOrder(), "the route list must run 0, 1, 2, ... in id order");

const Entry* EntryOf(CmdModuleID id) {
    // An int outside the list can be cast to the enum, so both ends are checked: -1 and 61 give
    // nullptr, 60 the last row.
    const auto index = static_cast<int>(id);
    if (index < 0 || index >= kCmdModuleCount) return nullptr;
    return &kEntries[static_cast<std::size_t>(index)];
}

}  // namespace

const std::array<std::pair<CmdModuleID, std::string_view>, kCmdModuleCount>& RegisteredCmdRoutes() {
    static const auto routes = [] {
        std::array<std::pair<CmdModuleID, std::string_view>, kCmdModuleCount> all{};
        for (std::size_t i = 0; i < kEntries.size(); ++i) all[i] = {kEntries[i].id, kEntries[i].route};
        return all;
    }();
    return routes;
}

std::string_view RouteOf(CmdModuleID id) {
    const Entry* entry = EntryOf(id);
    return entry ? entry->route : std::string_view{};
}

std::string_view NameOf(CmdModuleID id) {
    const Entry* entry = EntryOf(id);
    return entry ? entry->name : std::string_view{};
}

std::optional<CmdModuleID> CmdModuleOfRoute(std::string_view route) {
    for (const auto& [id, r] : RegisteredCmdRoutes())
        if (r == route) return id;
    return std::nullopt;
}

}  // namespace banked::net
