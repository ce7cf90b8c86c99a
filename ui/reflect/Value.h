#pragma once
// Value: the dynamic value that flows from a view model's named fields to the controls and
// back: nothing, a bool, a whole number, a decimal number, a text, a list of values, a
// reference to a reflected record, or a sprite.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/localization/TextFormat.h"

namespace banked::engine {
struct Sprite;
}

namespace banked::ui {

struct TypeInfo;

// A record seen through its reflection. `owner`, when set, keeps the record alive; a
// reference made from a plain object relies on the object outliving the value.
struct RecordRef {
    void* object = nullptr;
    const TypeInfo* type = nullptr;
    std::shared_ptr<void> owner;

    // The same record: identity, not contents.
    bool operator==(const RecordRef& other) const { return object == other.object && type == other.type; }
};

using SpriteRef = std::shared_ptr<const engine::Sprite>;

class Value {
  public:
    enum class Kind { None, Bool, Int, Float, String, List, Record, Sprite };
    using List = std::vector<Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : data_(static_cast<std::int64_t>(i)) {}
    Value(unsigned long i) : data_(static_cast<std::int64_t>(i)) {}  // sizes and counts
    Value(unsigned long long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(List list) : data_(std::move(list)) {}
    Value(RecordRef record) : data_(std::move(record)) {}
    Value(SpriteRef sprite) : data_(std::move(sprite)) {}

    // A reference to a reflected record, borrowed or shared.
    template <typename T>
    static Value Record(T& record);
    template <typename T>
    static Value Record(std::shared_ptr<T> record);

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNone() const { return kind() == Kind::None; }
    bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }

    const bool* AsBool() const { return std::get_if<bool>(&data_); }
    const std::int64_t* AsInt() const { return std::get_if<std::int64_t>(&data_); }
    const double* AsFloat() const { return std::get_if<double>(&data_); }
    const std::string* AsString() const { return std::get_if<std::string>(&data_); }
    const List* AsList() const { return std::get_if<List>(&data_); }
    const RecordRef* AsRecord() const { return std::get_if<RecordRef>(&data_); }
    const SpriteRef* AsSprite() const { return std::get_if<SpriteRef>(&data_); }

    // An int or a float as a double; nothing for other kinds.
    std::optional<double> ToNumber() const;
    // The value as a bool for activation: only a true bool is true (nothing counts as false).
    bool IsTrue() const { return AsBool() && *AsBool(); }

    // The text form a label shows: "" for nothing, "True"/"False", "42", "0.25", the text,
    // "[200, 50]" for a list, the type name for a record.
    std::string ToText() const;
    // The value as an argument of a formatted text (lists and records by their text form).
    localization::FormatArg ToFormatArg() const;

    // Deep for lists; records and sprites compare by identity.
    bool operator==(const Value& other) const;

    static std::string_view KindName(Kind kind);

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, RecordRef, SpriteRef> data_;
};

}  // namespace banked::ui
