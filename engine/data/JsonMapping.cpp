/*
 * Holds the non-template helpers of the JSON mapping: the float conversion used on writes and the
 * log line for failed reads and writes.
 */
#include "engine/data/JsonMapping.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace banked::json_detail {

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    // Reading the shortest text "0.1" back as a double gives the double nearest 0.1, which prints
    // just as short.
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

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
