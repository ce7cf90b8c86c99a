#include "engine/data/JsonMapping.h"

#include <string>

#include "engine/core/Log.h"

namespace banked::json_detail {

void LogFailure(std::string_view action, std::string_view what, std::string_view reason) {
    std::string message = "cannot ";
    message += action;
    message += " JSON";
    if (!what.empty()) {
        message += " of ";
        message += what;
    }
    message += ": ";
    message += reason;
    LogError("Json", message);
}

}  // namespace banked::json_detail
