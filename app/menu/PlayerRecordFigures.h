#pragma once
// The figures the player's record page shows, derived from the saved record: the share of
// plays won and the day of the first play in the language's short date form.
#include <string>

#include "engine/data/DateTime.h"

namespace banked::game {

// 1 when nothing was played yet; otherwise wins over plays, rounded down to whole percent.
float WiningRate(int winCount, int totalCount);
// The share won as the record page shows it: whole percent ("16%"), or "-" before any play,
// where there is no share to show.
std::string WinRateText(int winCount, int totalCount);

// The day of `createTime` on the device's clock, as the language writes a short date:
// "12/25/2026" in English, "2026/12/25" in Chinese. Empty for a record that never had one.
std::string CreateTimeString(const DateTime& createTime, const std::string& languageCode);

}  // namespace banked::game
