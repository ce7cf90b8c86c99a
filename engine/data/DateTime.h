#pragma once
// DateTime: an instant in UTC with 100-nanosecond resolution, the unit the saved timestamps
// use (seven fraction digits). Its text form is ISO-8601 in UTC, e.g. 2024-03-01T08:15:30.5Z.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace banked {

struct DateTime {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    // Defaults to 0001-01-01T00:00:00Z, the "never" value of a fresh record.
    TimePoint time = MinValue().time;

    static DateTime UtcNow();
    static DateTime MinValue();
    static DateTime FromUnixSeconds(std::int64_t seconds);
    // Calendar fields in UTC; nothing when they name no real instant.
    static std::optional<DateTime> FromUtc(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, std::int64_t ticks = 0);

    // "YYYY-MM-DDTHH:MM:SS[.fffffff]Z": trailing fraction zeros dropped, and the point too.
    std::string ToText() const;
    // Accepts the written form, the same without a fraction or without a zone (taken as UTC),
    // and a zone offset such as +08:00, -0530 or +08; the result is converted to UTC. At most
    // seven fraction digits are kept (further digits are dropped). Years 1 to 9999.
    static std::optional<DateTime> Parse(std::string_view text);

    std::int64_t ToUnixSeconds() const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace banked
