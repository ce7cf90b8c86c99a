#pragma once
// Reflection of view models and records: each class declares its fields once, and a binding
// finds a field by its exact name at run time, reads it as a Value and writes a Value back.
// A write is typed: a value that does not fit the field is refused, never coerced.
//
// Records (plain structs, out of the struct, in its namespace):
//
//   struct PlayerInfo { int chips = 0; std::string nickName; std::vector<int> levels; };
//   BANKED_REFLECT(PlayerInfo, chips, nickName, levels)
//   // or BANKED_RECORD(PlayerInfo, ...) from ui/reflect/Record.h: reflection and JSON at once
//
// View models (inside the class; Base is the parent view model or VMBehaviour):
//
//   class MainVM : public VMBehaviour {
//   public:
//       std::string title;
//       int Lives() const;
//       BANKED_VM(MainVM, VMBehaviour, BANKED_MEMBER(title), BANKED_PROPERTY(lives, Lives))
//   };
//
// Items: BANKED_MEMBER(m) a data member; BANKED_PROPERTY(name, getter) a read-only property;
// BANKED_PROPERTY_RW(name, getter, setter) a property with a setter; BANKED_HANDLER(OnButton_OK)
// a handler method, wired by its name when the view model binds (see VMBehaviour). Field types: bool,
// integers, enums (as ints), floats, std::string, Value, SpriteRef, reflected records (also
// held by std::shared_ptr), std::optional and std::vector of these.
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>  // NLOHMANN_JSON_PASTE: one macro per listed member
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ui/reflect/Value.h"

namespace banked::ui {

struct FieldInfo {
    std::string name;
    Value::Kind kind = Value::Kind::None;  // None for a field that holds any Value
    std::string typeName;                  // "int", "string", "PlayerInfo", "list<float>"
    std::function<Value(void* object, const std::shared_ptr<void>& owner)> get;
    std::function<bool(void* object, const Value& value)> set;  // empty when read-only

    bool CanWrite() const { return static_cast<bool>(set); }
    // True when a value of this kind can be written here (ints fit float fields, a nothing
    // fits texts, optionals and sprites).
    bool Accepts(Value::Kind valueKind) const;
};

// A handler method a view model declares, such as OnButton_OK() or OnToggle_Music(bool);
// the view model wires it to the control its name designates when it binds.
struct HandlerInfo {
    enum class Arg { None, Bool, Value, Text };  // void(), void(bool), void(Value), void(string)
    std::string name;
    Arg arg = Arg::None;
    std::function<void(void* object, const Value& argument)> invoke;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;      // own fields first, then the inherited ones
    std::vector<HandlerInfo> handlers;  // likewise

    // Exact, case-sensitive; the first field of that name (a class's own before its base's).
    const FieldInfo* FindField(std::string_view fieldName) const;
    // The field of that name when it holds values of `kind`; nothing otherwise.
    const FieldInfo* FindField(std::string_view fieldName, Value::Kind kind) const;
    // True when this type is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
};

template <typename T>
concept Reflected = requires(const T* p) {
    { BankedTypeInfo(p) } -> std::same_as<const TypeInfo&>;
};

template <Reflected T>
const TypeInfo& TypeOf() {
    return BankedTypeInfo(static_cast<const T*>(nullptr));
}

template <typename T>
Value Value::Record(T& record) {
    return Value(RecordRef{static_cast<void*>(&record), &TypeOf<T>(), nullptr});
}
template <typename T>
Value Value::Record(std::shared_ptr<T> record) {
    if (!record) return Value();
    T* raw = record.get();
    return Value(RecordRef{static_cast<void*>(raw), &TypeOf<T>(), std::shared_ptr<void>(std::move(record))});
}

// Reads a field of a record reference; nothing when the field is missing.
std::optional<Value> GetField(const RecordRef& record, std::string_view fieldName);
// Writes a field of a record reference; false when it is missing, read-only or the value
// does not fit.
bool SetField(const RecordRef& record, std::string_view fieldName, const Value& value);

namespace detail {

template <typename T>
struct Conv;

template <>
struct Conv<bool> {
    static constexpr Value::Kind kKind = Value::Kind::Bool;
    static std::string Name() { return "bool"; }
    static Value Get(const bool& m, const std::shared_ptr<void>&) { return Value(m); }
    static bool Set(bool& m, const Value& v) {
        if (!v.AsBool()) return false;
        m = *v.AsBool();
        return true;
    }
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Conv<T> {
    static constexpr Value::Kind kKind = Value::Kind::Int;
    static std::string Name() { return "int"; }
    static Value Get(const T& m, const std::shared_ptr<void>&) { return Value(static_cast<long long>(m)); }
    static bool Set(T& m, const Value& v) {
        long double wanted;
        if (const auto* i = v.AsInt()) {
            wanted = static_cast<long double>(*i);
        } else if (const auto* d = v.AsFloat()) {
            // A decimal number fits only when it is whole.
            if (*d != static_cast<double>(static_cast<long long>(*d))) return false;
            wanted = static_cast<long double>(*d);
        } else {
            return false;
        }
        if (wanted < static_cast<long double>(std::numeric_limits<T>::min()) ||
            wanted > static_cast<long double>(std::numeric_limits<T>::max())) {
            return false;
        }
        m = static_cast<T>(wanted);
        return true;
    }
};

template <typename T>
requires std::is_enum_v<T>
struct Conv<T> {
    using U = std::underlying_type_t<T>;
    static constexpr Value::Kind kKind = Value::Kind::Int;
    static std::string Name() { return "int"; }
    static Value Get(const T& m, const std::shared_ptr<void>& o) {
        return Conv<U>::Get(static_cast<U>(m), o);
    }
    static bool Set(T& m, const Value& v) {
        U raw{};
        if (!Conv<U>::Set(raw, v)) return false;
        m = static_cast<T>(raw);
        return true;
    }
};

template <typename T>
requires std::is_floating_point_v<T>
struct Conv<T> {
    static constexpr Value::Kind kKind = Value::Kind::Float;
    static std::string Name() { return "float"; }
    static Value Get(const T& m, const std::shared_ptr<void>&) { return Value(static_cast<double>(m)); }
    static bool Set(T& m, const Value& v) {
        auto n = v.ToNumber();
        if (!n) return false;
        m = static_cast<T>(*n);
        return true;
    }
};

template <>
struct Conv<std::string> {
    static constexpr Value::Kind kKind = Value::Kind::String;
    static std::string Name() { return "string"; }
    static Value Get(const std::string& m, const std::shared_ptr<void>&) { return Value(m); }
    static bool Set(std::string& m, const Value& v) {
        if (v.IsNone()) {
            m.clear();  // an absent text is shown, and kept, as an empty one
            return true;
        }
        if (!v.AsString()) return false;
        m = *v.AsString();
        return true;
    }
};

template <>
struct Conv<Value> {
    static constexpr Value::Kind kKind = Value::Kind::None;
    static std::string Name() { return "value"; }
    static Value Get(const Value& m, const std::shared_ptr<void>&) { return m; }
    static bool Set(Value& m, const Value& v) {
        m = v;
        return true;
    }
};

template <>
struct Conv<SpriteRef> {
    static constexpr Value::Kind kKind = Value::Kind::Sprite;
    static std::string Name() { return "sprite"; }
    static Value Get(const SpriteRef& m, const std::shared_ptr<void>&) { return Value(m); }
    static bool Set(SpriteRef& m, const Value& v) {
        if (v.IsNone()) {
            m.reset();
            return true;
        }
        if (!v.AsSprite()) return false;
        m = *v.AsSprite();
        return true;
    }
};

template <typename T>
struct Conv<std::optional<T>> {
    static constexpr Value::Kind kKind = Conv<T>::kKind;
    static std::string Name() { return "optional<" + Conv<T>::Name() + ">"; }
    static Value Get(const std::optional<T>& m, const std::shared_ptr<void>& o) {
        return m ? Conv<T>::Get(*m, o) : Value();
    }
    static bool Set(std::optional<T>& m, const Value& v) {
        if (v.IsNone()) {
            m.reset();
            return true;
        }
        T next = m ? *m : T{};
        if (!Conv<T>::Set(next, v)) return false;
        m = std::move(next);
        return true;
    }
};

template <typename T>
struct Conv<std::vector<T>> {
    static constexpr Value::Kind kKind = Value::Kind::List;
    static std::string Name() { return "list<" + Conv<T>::Name() + ">"; }
    static Value Get(const std::vector<T>& m, const std::shared_ptr<void>& o) {
        Value::List list;
        list.reserve(m.size());
        for (const T& element : m) list.push_back(Conv<T>::Get(element, o));
        return Value(std::move(list));
    }
    static bool Set(std::vector<T>& m, const Value& v) {
        const Value::List* list = v.AsList();
        if (!list) return false;
        std::vector<T> next(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!Conv<T>::Set(next[i], (*list)[i])) return false;  // all or nothing
        m = std::move(next);
        return true;
    }
};

template <Reflected T>
struct Conv<T> {
    static constexpr Value::Kind kKind = Value::Kind::Record;
    static std::string Name() { return TypeOf<T>().name; }
    // Refers into the containing record, kept alive by the same owner.
    static Value Get(const T& m, const std::shared_ptr<void>& o) {
        return Value(RecordRef{const_cast<T*>(&m), &TypeOf<T>(), o});
    }
    static bool Set(T& m, const Value& v) {
        const RecordRef* r = v.AsRecord();
        if (!r || !r->object || r->type != &TypeOf<T>()) return false;
        if constexpr (std::is_copy_assignable_v<T>) {
            if (r->object != &m) m = *static_cast<const T*>(r->object);
            return true;
        } else {
            return false;
        }
    }
};

// A shared record: read as a reference that keeps it alive; written only from a reference that
// owns its record (the new pointer shares that ownership), or cleared by nothing.
template <Reflected T>
struct Conv<std::shared_ptr<T>> {
    static constexpr Value::Kind kKind = Value::Kind::Record;
    static std::string Name() { return TypeOf<T>().name; }
    static Value Get(const std::shared_ptr<T>& m, const std::shared_ptr<void>&) {
        if (!m) return Value();
        return Value(RecordRef{m.get(), &TypeOf<T>(), std::static_pointer_cast<void>(m)});
    }
    static bool Set(std::shared_ptr<T>& m, const Value& v) {
        if (v.IsNone()) {
            m.reset();
            return true;
        }
        const RecordRef* r = v.AsRecord();
        if (!r || !r->object || !r->owner || r->type != &TypeOf<T>()) return false;
        m = std::shared_ptr<T>(r->owner, static_cast<T*>(r->object));
        return true;
    }
};

template <typename P>
struct MemberPointer;
template <typename C, typename M>
struct MemberPointer<M C::*> {
    using Member = M;
};

template <typename Self, auto Ptr>
FieldInfo MemberField(std::string name) {
    using M = std::remove_cv_t<typename MemberPointer<decltype(Ptr)>::Member>;
    FieldInfo field;
    field.name = std::move(name);
    field.kind = Conv<M>::kKind;
    field.typeName = Conv<M>::Name();
    field.get = [](void* o, const std::shared_ptr<void>& owner) {
        return Conv<M>::Get(static_cast<Self*>(o)->*Ptr, owner);
    };
    if constexpr (!std::is_const_v<typename MemberPointer<decltype(Ptr)>::Member>) {
        field.set = [](void* o, const Value& v) { return Conv<M>::Set(static_cast<Self*>(o)->*Ptr, v); };
    }
    return field;
}

template <typename Self, auto Getter, auto Setter>
FieldInfo PropertyField(std::string name) {
    using Got = decltype((std::declval<Self&>().*Getter)());
    using M = std::remove_cvref_t<Got>;
    static_assert(std::is_reference_v<Got> || !Reflected<M>,
                  "a record property must return a reference: its value refers into the object");
    FieldInfo field;
    field.name = std::move(name);
    field.kind = Conv<M>::kKind;
    field.typeName = Conv<M>::Name();
    field.get = [](void* o, const std::shared_ptr<void>& owner) -> Value {
        Self* self = static_cast<Self*>(o);
        if constexpr (std::is_reference_v<Got>) {
            return Conv<M>::Get((self->*Getter)(), owner);
        } else {
            M temporary = (self->*Getter)();
            return Conv<M>::Get(temporary, owner);
        }
    };
    if constexpr (!std::is_same_v<decltype(Setter), std::nullptr_t>) {
        field.set = [](void* o, const Value& v) {
            Self* self = static_cast<Self*>(o);
            M next = [&] {
                if constexpr (std::is_reference_v<Got>)
                    return M((self->*Getter)());
                else
                    return (self->*Getter)();
            }();
            if (!Conv<M>::Set(next, v)) return false;
            (self->*Setter)(std::move(next));
            return true;
        };
    }
    return field;
}

template <typename Self, auto Method>
HandlerInfo MethodHandler(std::string name) {
    HandlerInfo handler;
    handler.name = std::move(name);
    using M = decltype(Method);
    // A Value parameter would also take a bool, so it is asked about first.
    if constexpr (std::is_invocable_v<M, Self&>) {
        handler.arg = HandlerInfo::Arg::None;
        handler.invoke = [](void* o, const Value&) { (static_cast<Self*>(o)->*Method)(); };
    } else if constexpr (std::is_invocable_v<M, Self&, const Value&>) {
        handler.arg = HandlerInfo::Arg::Value;
        handler.invoke = [](void* o, const Value& v) { (static_cast<Self*>(o)->*Method)(v); };
    } else if constexpr (std::is_invocable_v<M, Self&, bool>) {
        handler.arg = HandlerInfo::Arg::Bool;
        handler.invoke = [](void* o, const Value& v) { (static_cast<Self*>(o)->*Method)(v.IsTrue()); };
    } else {
        static_assert(std::is_invocable_v<M, Self&, const std::string&>,
                      "a handler takes nothing, a bool, a Value or a text");
        handler.arg = HandlerInfo::Arg::Text;
        handler.invoke = [](void* o, const Value& v) {
            (static_cast<Self*>(o)->*Method)(v.AsString() ? *v.AsString() : std::string());
        };
    }
    return handler;
}

// One item of a declaration list: a field or a handler.
struct TypeItem {
    TypeItem(FieldInfo f) : field(std::move(f)) {}
    TypeItem(HandlerInfo h) : handler(std::move(h)) {}
    std::optional<FieldInfo> field;
    std::optional<HandlerInfo> handler;
};

// Builds a type: its own fields, then the base's (reached through the base part of Self).
template <typename Self, typename Base>
TypeInfo MakeType(std::string name, std::vector<TypeItem> items) {
    TypeInfo info;
    info.name = std::move(name);
    for (TypeItem& item : items) {
        if (item.field) info.fields.push_back(std::move(*item.field));
        if (item.handler) info.handlers.push_back(std::move(*item.handler));
    }
    if constexpr (Reflected<Base>) {
        static_assert(std::is_base_of_v<Base, Self>);
        const TypeInfo& base = TypeOf<Base>();
        info.base = &base;
        for (const FieldInfo& inherited : base.fields) {
            FieldInfo field = inherited;
            field.get = [get = inherited.get](void* o, const std::shared_ptr<void>& owner) {
                return get(static_cast<Base*>(static_cast<Self*>(o)), owner);
            };
            if (inherited.set) {
                field.set = [set = inherited.set](void* o, const Value& v) {
                    return set(static_cast<Base*>(static_cast<Self*>(o)), v);
                };
            }
            info.fields.push_back(std::move(field));
        }
        for (const HandlerInfo& inherited : base.handlers) {
            HandlerInfo handler = inherited;
            handler.invoke = [invoke = inherited.invoke](void* o, const Value& v) {
                invoke(static_cast<Base*>(static_cast<Self*>(o)), v);
            };
            info.handlers.push_back(std::move(handler));
        }
    }
    return info;
}

}  // namespace detail
}  // namespace banked::ui

#define BANKED_MEMBER(member) ::banked::ui::detail::MemberField<Self, &Self::member>(#member)
#define BANKED_PROPERTY(name, getter) ::banked::ui::detail::PropertyField<Self, &Self::getter, nullptr>(#name)
#define BANKED_PROPERTY_RW(name, getter, setter) \
    ::banked::ui::detail::PropertyField<Self, &Self::getter, &Self::setter>(#name)
#define BANKED_HANDLER(method) ::banked::ui::detail::MethodHandler<Self, &Self::method>(#method)
#define BANKED_REFLECT_ONE(member) BANKED_MEMBER(member),

#define BANKED_REFLECT_TYPE_BODY(Type, Base, ...)                                              \
    {                                                                                          \
        using Self = Type;                                                                     \
        static const ::banked::ui::TypeInfo info = ::banked::ui::detail::MakeType<Self, Base>( \
            #Type, std::vector<::banked::ui::detail::TypeItem>{__VA_ARGS__});                  \
        return info;                                                                           \
    }

// Out of the struct, in its namespace: a record and its data members.
#define BANKED_REFLECT(Type, ...)                                                              \
    inline const ::banked::ui::TypeInfo& BankedTypeInfo(const Type*) BANKED_REFLECT_TYPE_BODY( \
        Type, void, NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BANKED_REFLECT_ONE, __VA_ARGS__)))

// Out of the struct: a record derived from another reflected record.
#define BANKED_REFLECT_DERIVED(Type, Base, ...)                                                \
    inline const ::banked::ui::TypeInfo& BankedTypeInfo(const Type*) BANKED_REFLECT_TYPE_BODY( \
        Type, Base, NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BANKED_REFLECT_ONE, __VA_ARGS__)))

// Out of the struct: a record with explicit items (members and properties).
#define BANKED_REFLECT_ITEMS(Type, ...)                              \
    inline const ::banked::ui::TypeInfo& BankedTypeInfo(const Type*) \
        BANKED_REFLECT_TYPE_BODY(Type, void, __VA_ARGS__)

// Inside a record with private members: explicit items.
#define BANKED_REFLECT_FRIEND(Type, ...)                             \
    friend const ::banked::ui::TypeInfo& BankedTypeInfo(const Type*) \
        BANKED_REFLECT_TYPE_BODY(Type, void, __VA_ARGS__)
