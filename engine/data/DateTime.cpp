/*
 * Converts between UTC instants, calendar fields and ISO-8601 text. Parse moves one cursor through
 * the text with Digits and Expect, which advance it only on success, hands the fields to FromUtc
 * for the calendar checks, then shifts the result by the zone offset. ToText goes the other way,
 * splitting the tick count into a day and a time of day.
 */
#include "engine/data/DateTime.h"

#include <cstdio>

namespace banked {
namespace {

using namespace std::chrono;

// Reads exactly `count` decimal digits at `pos`; advances `pos`.
std::optional<int> Digits(std::string_view text, std::size_t& pos, int count) {
    if (pos + static_cast<std::size_t>(count) > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The zone part after the time: nothing (UTC), Z, or an offset. Returns minutes east of UTC.
std::optional<int> ParseZone(std::string_view text, std::size_t& pos) {
    if (pos == text.size()) return 0;
    char c = text[pos];
    if (c == 'Z' || c == 'z') {
        ++pos;
        return 0;
    }
    if (c != '+' && c != '-') return std::nullopt;
    ++pos;
    auto hours = Digits(text, pos, 2);
    if (!hours) return std::nullopt;
    int minutes = 0;
    if (pos < text.size()) {
        // The result is ignored because the colon is optional: "+05:30" and "+0530" both give 330.
        // A colon with no digits after it, as in "+05:", fails.
        Expect(text, pos, ':');
        auto m = Digits(text, pos, 2);
        if (!m) return std::nullopt;
        minutes = *m;
    }
    // 14 caps the hours alone, so +14:59 passes as 899 minutes and +15 is refused.
    if (*hours > 14 || minutes > 59) return std::nullopt;
    int offset = *hours * 60 + minutes;
    return c == '-' ? -offset : offset;
}

}  // namespace

DateTime DateTime::UtcNow() { return DateTime{time_point_cast<Ticks>(system_clock::now())}; }

DateTime DateTime::MinValue() {
    // Year 1 lies about 6.2e17 ticks before 1970, which fits the 64-bit count; the same span in
    // nanoseconds would not.
    return DateTime{TimePoint{duration_cast<Ticks>(sys_days{year{1} / January / 1}.time_since_epoch())}};
}

DateTime DateTime::FromUnixSeconds(std::int64_t s) {
    return DateTime{TimePoint{duration_cast<Ticks>(seconds{s})}};
}

std::optional<DateTime> DateTime::FromUtc(int y, int mo, int d, int h, int mi, int s, std::int64_t ticks) {
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (y < 1 || y > 9999 || !date.ok()) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ticks < 0 || ticks >= 10'000'000)
        return std::nullopt;
    Ticks since =
        duration_cast<Ticks>(sys_days{date}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s});
    return DateTime{TimePoint{since + Ticks{ticks}}};
}

std::string DateTime::ToText() const {
    // floor, unlike a truncating cast, goes to the earlier day before 1970 too, so in_day is never
    // negative: one tick before 1970 is 1969-12-31 plus 23:59:59.9999999.
    sys_days day_point = floor<days>(time);
    year_month_day date{day_point};
    Ticks in_day = time - time_point_cast<Ticks>(day_point);
    hh_mm_ss<Ticks> clock{in_day};
    char buffer[48];
    int n =
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count()));
    std::string text(buffer, static_cast<std::size_t>(n));
    std::int64_t fraction = clock.subseconds().count();
    if (fraction != 0) {
        char digits[8];
        // Padding to seven digits keeps the leading zeros that carry the place value: 500 ticks
        // print as "0000500" and end as ".00005".
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string f(digits);
        while (!f.empty() && f.back() == '0') f.pop_back();
        text += '.';
        text += f;
    }
    text += 'Z';
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    auto y = Digits(text, pos, 4);
    if (!y || !Expect(text, pos, '-')) return std::nullopt;
    auto mo = Digits(text, pos, 2);
    if (!mo || !Expect(text, pos, '-')) return std::nullopt;
    auto d = Digits(text, pos, 2);
    if (!d || !(Expect(text, pos, 'T') || Expect(text, pos, 't'))) return std::nullopt;
    auto h = Digits(text, pos, 2);
    if (!h || !Expect(text, pos, ':')) return std::nullopt;
    auto mi = Digits(text, pos, 2);
    if (!mi || !Expect(text, pos, ':')) return std::nullopt;
    auto s = Digits(text, pos, 2);
    if (!s) return std::nullopt;
    std::int64_t ticks = 0;
    if (Expect(text, pos, '.')) {
        int count = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (count < 7) ticks = ticks * 10 + (text[pos] - '0');
            ++count;
            ++pos;
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" reads as 5 with count 1, and six
        // multiplications make it 5'000'000.
        for (int i = count; i < 7; ++i) ticks *= 10;
    }
    auto zone = ParseZone(text, pos);
    if (!zone || pos != text.size()) return std::nullopt;
    auto local = FromUtc(*y, *mo, *d, *h, *mi, *s, ticks);
    if (!local) return std::nullopt;
    // Local time minus the offset east of UTC is the UTC instant.
    DateTime utc{local->time - duration_cast<Ticks>(minutes{*zone})};
    // The offset can carry a valid local time out of range: 0001-01-01T00:00:00+01:00 is an hour
    // before MinValue and is refused.
    if (utc < MinValue() || utc.time >= FromUtc(9999, 12, 31, 23, 59, 59, 9'999'999)->time + Ticks{1})
        return std::nullopt;
    return utc;
}

// floor rounds toward the past, so half a second before 1970 gives -1, not 0.
std::int64_t DateTime::ToUnixSeconds() const { return floor<seconds>(time).time_since_epoch().count(); }

}  // namespace banked
