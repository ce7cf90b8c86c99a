/*
 * Turns dynamic values into numbers, text and format arguments, and compares them. ToText and
 * ToFormatArg split the kinds between them and hand each other the rest, so a kind must be handled
 * directly in at least one of the two, or they would call each other without end.
 */
#include "ui/reflect/Value.h"

#include "ui/reflect/Reflect.h"

namespace banked::ui {

std::optional<double> Value::ToNumber() const {
    // Integers beyond 2^53 may be rounded here. A bool is not a number and gives nothing.
    if (const auto* i = AsInt()) return static_cast<double>(*i);
    if (const auto* d = AsFloat()) return *d;
    return std::nullopt;
}

std::string Value::ToText() const {
    switch (kind()) {
        case Kind::List: {
            std::string out = "[";
            const List& list = *AsList();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0) out += ", ";
                out += list[i].ToText();
            }
            return out + "]";
        }
        case Kind::Record: {
            const RecordRef& record = *AsRecord();
            // A reference without a type still needs a text, hence the fixed word.
            return record.type ? record.type->name : std::string("record");
        }
        case Kind::Sprite:
            return "sprite";
        default:
            return localization::ArgText(ToFormatArg());
    }
}

localization::FormatArg Value::ToFormatArg() const {
    switch (kind()) {
        case Kind::None:
            return std::monostate{};
        case Kind::Bool:
            return *AsBool();
        case Kind::Int:
            return *AsInt();
        case Kind::Float:
            return *AsFloat();
        case Kind::String:
            return *AsString();
        default:
            return ToText();
    }
}

// The variant compares the kind first, so Int 1 and Float 1.0 are not equal.
bool Value::operator==(const Value& other) const { return data_ == other.data_; }

std::string_view Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "none";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
        case Kind::List:
            return "list";
        case Kind::Record:
            return "record";
        case Kind::Sprite:
            return "sprite";
    }
    // Reached only by a number cast to Kind that names no enumerator.
    return "?";
}

}  // namespace banked::ui
