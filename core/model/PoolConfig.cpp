#include "core/model/PoolConfig.h"

#include "engine/data/ConfigReader.h"

namespace banked::core {

std::shared_ptr<PoolInfo> PoolConfig::ReadyConfig(std::string_view path) {
    // ConfigReader logs a missing resource or a text that is not a layout, with its path.
    auto info = data::ConfigReader::ReadyJson<PoolInfo>(path);
    if (!info) return nullptr;
    return std::make_shared<PoolInfo>(std::move(*info));
}

}  // namespace banked::core
