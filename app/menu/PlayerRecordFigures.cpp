/*
 * Turns the saved counts and creation time into the texts of the record page, with no state of its
 * own.
 */
#include "app/menu/PlayerRecordFigures.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace banked::game {

float WiningRate(int winCount, int totalCount) {
    if (totalCount <= 0) return 1.0f;
    return static_cast<float>(std::floor(static_cast<double>(winCount) / totalCount * 100.0) / 100.0);
}

std::string WinRateText(int winCount, int totalCount) {
    if (totalCount <= 0) return "-";
    // One win in six plays gives 0.16, which a float cannot hold exactly, so the product is
    // rounded and not cut off.
    const long percent = std::lround(WiningRate(winCount, totalCount) * 100.0f);
    return std::to_string(percent) + "%";
}

std::string CreateTimeString(const DateTime& createTime, const std::string& languageCode) {
    // MinValue stands for a missing date.
    if (createTime == DateTime::MinValue()) return {};
    const std::time_t seconds = static_cast<std::time_t>(createTime.ToUnixSeconds());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[16];
    const int year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
    // Only the prefix is compared, so "zh-CN" and "zh-TW" both put the year first.
    if (languageCode.rfind("zh", 0) == 0)
        std::snprintf(text, sizeof(text), "%d/%d/%d", year, month, day);
    else
        std::snprintf(text, sizeof(text), "%d/%d/%d", month, day, year);
    return text;
}

}  // namespace banked::game
