#pragma once
// Table layouts from their JSON resources: "Configs/Pool/BilliardsConfig" is the standard table,
// "Configs/Pool/" + name a named layout.
#include <memory>
#include <string_view>

#include "core/model/PoolInfo.h"

namespace banked::core {

struct PoolConfig {
    static constexpr const char* STANDARD = "Configs/Pool/BilliardsConfig";

    // Nothing for an empty path; otherwise the layout the resource holds, or nothing (logged)
    // when it is missing or not a layout.
    static std::shared_ptr<PoolInfo> ReadyConfig(std::string_view path);
};

}  // namespace banked::core
