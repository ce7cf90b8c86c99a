/*
 * Looks up fields by name in a type's tables and reads or writes them through the stored getter
 * and setter. GetField and SetField first check the reference and resolve the name, so a missing
 * object, type or field shows in the return value.
 */
#include "ui/reflect/Reflect.h"

namespace banked::ui {

bool FieldInfo::Accepts(Value::Kind valueKind) const {
    if (kind == Value::Kind::None || kind == valueKind) return true;
    // An Int such as 3 fits a Float field, whose setter converts through ToNumber.
    if (kind == Value::Kind::Float && valueKind == Value::Kind::Int) return true;
    // Texts, optionals and sprites take nothing as "empty"; the setter has the last word.
    return valueKind == Value::Kind::None;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, Value::Kind kind) const {
    const FieldInfo* field = FindField(fieldName);
    // Only the first field of that name is tested, so an own field of another kind hides an
    // inherited one that would match.
    return field && (field->kind == kind || field->kind == Value::Kind::None) ? field : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address, which works because BankedTypeInfo returns the same static
    // object on each call.
    for (const TypeInfo* type = this; type != nullptr; type = type->base)
        if (type == &other) return true;
    return false;
}

std::optional<Value> GetField(const RecordRef& record, std::string_view fieldName) {
    if (!record.object || !record.type) return std::nullopt;
    const FieldInfo* field = record.type->FindField(fieldName);
    if (!field) return std::nullopt;
    // The owner goes along so that a reference to a nested record keeps its container alive.
    return field->get(record.object, record.owner);
}

bool SetField(const RecordRef& record, std::string_view fieldName, const Value& value) {
    if (!record.object || !record.type) return false;
    const FieldInfo* field = record.type->FindField(fieldName);
    // A read-only field has an empty set function, and calling that would throw
    // std::bad_function_call.
    if (!field || !field->CanWrite()) return false;
    return field->set(record.object, value);
}

}  // namespace banked::ui
