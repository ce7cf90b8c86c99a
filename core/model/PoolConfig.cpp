#include "core/model/PoolConfig.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace banked::core {

std::shared_ptr<PoolInfo> PoolConfig::ReadyConfig(std::string_view path) {
    if (path.empty()) return nullptr;
    auto text = engine::Resources::Instance().LoadText(path);
    if (!text) {
        LogError("PoolConfig", "no table layout at " + std::string(path));
        return nullptr;
    }
    auto info = FromJsonText<PoolInfo>(*text, path);
    if (!info) return nullptr;
    return std::make_shared<PoolInfo>(std::move(*info));
}

}  // namespace banked::core
