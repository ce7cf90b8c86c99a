#pragma once
// The JSON mapping of records, shared by saves and resources.
//
// Declare a record's members once, right after the struct, in the struct's namespace:
//
//   struct SettingInfo {
//       bool music = true;
//       float volume = 0.8f;
//       std::string nickName;
//       PowerSide side = PowerSide::Right;     // enums are written as their integer values
//       std::vector<BallInfo> balls;           // lists are arrays, records nested objects
//       banked::DateTime lastLogin;            // UTC text, 2024-03-01T08:15:30.5Z
//   };
//   BANKED_JSON(SettingInfo, music, volume, nickName, side, balls, lastLogin)
//
// (Inside the struct, use BANKED_JSON_MEMBERS(SettingInfo, ...) instead; it declares friends.)
//
// Rules:
// - each listed member is written under exactly its name (case-sensitive);
// - reading starts from the record's default values: a member the text lacks keeps its
//   default, a member the text has but the record does not is ignored, a null keeps the
//   default (std::optional members become empty);
// - a member of the wrong JSON type, a number that is not a whole number fitting its integer
//   member (or enum), or a
//   text that is not an object where a record is expected makes the whole read fail;
// - floats are written as the shortest decimal that reads back as the same float ("0.1");
// - text is written compactly as UTF-8 without a byte-order mark (invalid UTF-8 in a string
//   is replaced by U+FFFD rather than failing the write); a byte-order mark on input is skipped.
//
// ToJsonText(record) and FromJsonText<T>(text) never throw: a failure is logged (tag "Json",
// with the `what` you pass, e.g. the file path) and gives an empty text / nothing.
// Up to 63 members per record (nlohmann's macro limit).
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/DateTime.h"

namespace nlohmann {
// std::optional: empty is null, and null reads as empty.
template <typename T>
struct adl_serializer<std::optional<T>> {
    template <typename J>
    static void to_json(J& j, const std::optional<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    template <typename J>
    static void from_json(const J& j, std::optional<T>& value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value = j.template get<T>();
        }
    }
};
}  // namespace nlohmann

namespace banked {

// Either JSON flavour (nlohmann::json or the order-keeping Json below).
template <typename J>
concept JsonValue = nlohmann::detail::is_basic_json<J>::value;

// Records are written with their members in declaration order.
using Json = nlohmann::ordered_json;

template <JsonValue J>
void to_json(J& j, const DateTime& value) {
    j = value.ToText();
}
template <JsonValue J>
void from_json(const J& j, DateTime& value) {
    if (!j.is_string()) throw std::invalid_argument("a date-time must be a string");
    const auto& text = j.template get_ref<const std::string&>();
    auto parsed = DateTime::Parse(text);
    if (!parsed) throw std::invalid_argument("not a date-time: " + text);
    value = *parsed;
}

namespace json_detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Integers must fit their member; a silent wrap would turn a saved 5e9 chips into garbage.
template <typename M, typename J>
void CheckIntegerRange(const J& value) {
    using Limits = std::numeric_limits<M>;
    bool fits = true;
    if (value.is_number_unsigned()) {
        fits = value.template get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    } else if (value.is_number_integer()) {
        auto v = value.template get<std::int64_t>();
        fits = v >= static_cast<std::int64_t>(Limits::min()) &&
               (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max()));
    } else if (value.is_number_float()) {
        // A fraction is no integer, and the bounds keep the conversion defined.
        double v = value.template get<double>();
        fits = std::isfinite(v) && v == std::trunc(v) && v >= static_cast<double>(Limits::min()) &&
               v < static_cast<double>(Limits::max()) + 1.0;
    }
    if (!fits) throw std::out_of_range("number does not fit its integer type: " + value.dump());
}

// A float written as the shortest decimal that reads back as the same float ("0.1", not the
// double expansion "0.10000000149011612").
double FloatForJson(float value);

template <typename T>
struct IsFloatVector : std::false_type {};
template <>
struct IsFloatVector<std::vector<float>> : std::true_type {};

template <typename J, typename M>
void WriteMember(J& j, const char* name, const M& member) {
    if constexpr (std::is_same_v<M, float>) {
        j[name] = FloatForJson(member);
    } else if constexpr (IsFloatVector<M>::value) {
        J list = J::array();
        for (float f : member) list.push_back(FloatForJson(f));
        j[name] = std::move(list);
    } else {
        j[name] = member;
    }
}

template <typename J, typename M>
void ReadMember(const J& j, const char* name, M& member) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null()) {
        if constexpr (IsOptional<M>::value) member.reset();
        return;
    }
    // Failures name the member path, outermost first: "pool: balls: idx: ...".
    try {
        if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
            CheckIntegerRange<M>(*it);
        } else if constexpr (std::is_enum_v<M>) {
            CheckIntegerRange<std::underlying_type_t<M>>(*it);
        }
        it->get_to(member);
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string(name) + ": " + e.what());
    }
}

template <typename J>
void RequireObject(const J& j, const char* type) {
    if (!j.is_object()) throw std::invalid_argument(std::string(type) + " must be a JSON object");
}

// Values a record computes from its fields and writes after them (never read back): a record
// declares them with a member `template <typename J> void WriteDerivedJson(J& j) const`.
template <typename J, typename T>
void WriteDerived(J& j, const T& record) {
    if constexpr (requires { record.WriteDerivedJson(j); }) record.WriteDerivedJson(j);
}

void LogFailure(std::string_view action, std::string_view what, std::string_view reason);

}  // namespace json_detail

// Compact UTF-8 text of a record; empty (and logged) if it cannot be written.
template <typename T>
std::string ToJsonText(const T& record, std::string_view what = {}) {
    try {
        Json j = record;
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        json_detail::LogFailure("write", what, e.what());
        return {};
    }
}

// The record a text holds, or nothing (logged) if it is not valid JSON of that shape. Members
// the text lacks keep their values in `base` (the record's defaults unless given).
template <typename T>
std::optional<T> FromJsonText(std::string_view text, std::string_view what = {}, T base = T{}) {
    static_assert(std::is_default_constructible_v<T>, "records are read onto their defaults");
    try {
        Json j = Json::parse(text.begin(), text.end());
        T record = std::move(base);
        j.get_to(record);
        return record;
    } catch (const std::exception& e) {
        json_detail::LogFailure("read", what, e.what());
        return std::nullopt;
    }
}

}  // namespace banked

#define BANKED_JSON_WRITE_ONE(member) \
    ::banked::json_detail::WriteMember(banked_json_j, #member, banked_json_r.member);
#define BANKED_JSON_READ_ONE(member) \
    ::banked::json_detail::ReadMember(banked_json_j, #member, banked_json_r.member);

#define BANKED_JSON_FUNCTIONS(prefix, Type, ...)                                      \
    template <::banked::JsonValue BankedJson>                                         \
    prefix void to_json(BankedJson& banked_json_j, const Type& banked_json_r) {       \
        banked_json_j = BankedJson::object();                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BANKED_JSON_WRITE_ONE, __VA_ARGS__)) \
        ::banked::json_detail::WriteDerived(banked_json_j, banked_json_r);            \
    }                                                                                 \
    template <::banked::JsonValue BankedJson>                                         \
    prefix void from_json(const BankedJson& banked_json_j, Type& banked_json_r) {     \
        ::banked::json_detail::RequireObject(banked_json_j, #Type);                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BANKED_JSON_READ_ONE, __VA_ARGS__))  \
    }

// After the struct, at namespace scope in the struct's namespace.
#define BANKED_JSON(Type, ...) BANKED_JSON_FUNCTIONS(inline, Type, __VA_ARGS__)
// Inside the struct's body.
#define BANKED_JSON_MEMBERS(Type, ...) BANKED_JSON_FUNCTIONS(friend, Type, __VA_ARGS__)
