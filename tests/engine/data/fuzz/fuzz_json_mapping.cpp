// Feeds arbitrary bytes to the record reader, as a damaged or hostile save or resource would:
// reading must never crash or throw, and whatever it accepts must write and read back to the
// same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonMapping.h"

namespace fuzz_records {

enum class Kind : std::int8_t { A = 0, B = 1 };

struct Inner {
    int idx = 0;
    float x = 0.0f;
    std::vector<int> list;
};
BANKED_JSON(Inner, idx, x, list)

struct Outer {
    std::string name;
    std::int64_t big = 0;
    std::uint16_t small = 0;
    bool flag = false;
    double ratio = 0.0;
    Kind kind = Kind::A;
    std::optional<int> maybe;
    banked::DateTime when;
    std::vector<Inner> inners;
    std::vector<float> floats;
};
BANKED_JSON(Outer, name, big, small, flag, ratio, kind, maybe, when, inners, floats)

}  // namespace fuzz_records

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        banked::SetLogLevel(banked::LogLevel::Error);
        banked::SetLogSink([](banked::LogLevel, std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)banked::DateTime::Parse(text);
    auto record = banked::FromJsonText<fuzz_records::Outer>(text);
    if (!record) return 0;
    std::string written = banked::ToJsonText(*record);
    auto again = banked::FromJsonText<fuzz_records::Outer>(written);
    if (!again || banked::ToJsonText(*again) != written) std::abort();
    return 0;
}
