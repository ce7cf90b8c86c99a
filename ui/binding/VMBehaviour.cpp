/*
 * Moves data from a view model to its controls, and control events back to its methods.
 * UpdateDataContext stores a value and refresh pushes each binding's field through updateBinding,
 * which looks on the view model first and in the data context second; a bound child view model
 * takes the value as its own context and refreshes in turn. SetBindingFieldValue writes a field
 * and ends in SetDirty, which repeats the push for that field. Initialize attaches click sounds,
 * descends into bound targets and wires the named handlers, whose tokens wired_ keeps for Clear
 * and OnDestroy.
 */
#include "ui/binding/VMBehaviour.h"

#include "engine/core/Log.h"
#include "platform/localization/TextFormat.h"
#include "ui/binding/ClickFeedback.h"

namespace banked::ui {
namespace {

constexpr const char* kTag = "VMBehaviour";

std::string Format(std::string_view format, std::initializer_list<std::string> args) {
    std::vector<localization::FormatArg> list(args.begin(), args.end());
    return localization::FormatText(format, list);
}

// The control a handler name designates: "OnButton_OK" -> (Button, "OK").
struct HandlerTarget {
    // The first four kinds must keep the order of Wired::Kind, because WireHandlers converts one
    // enum to the other by its number.
    enum class Kind { Button, Toggle, DropDown, Input, None } kind = Kind::None;
    std::string control;
};

HandlerTarget ParseHandlerName(std::string_view name) {
    // The match is case-sensitive, so both spellings of the dropdown prefix are listed.
    static constexpr std::pair<std::string_view, HandlerTarget::Kind> kPrefixes[] = {
        {"OnButton_", HandlerTarget::Kind::Button},     {"OnToggle_", HandlerTarget::Kind::Toggle},
        {"OnDropdown_", HandlerTarget::Kind::DropDown}, {"OnDropDown_", HandlerTarget::Kind::DropDown},
        {"OnInput_", HandlerTarget::Kind::Input},
    };
    for (const auto& [prefix, kind] : kPrefixes) {
        // The size test rejects a bare prefix: "OnButton_" ends as Kind::None, while
        // "OnToggle_Music" gives Toggle with the control "Music".
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            return HandlerTarget{kind, std::string(name.substr(prefix.size()))};
        }
    }
    return {};
}

// With duplicate keys the first entry wins. The pointer leads into the vector, so it must not be
// kept across a change to that vector.
template <typename Source>
const Source* FindSource(const std::vector<Source>& sources, std::string_view key) {
    for (const Source& s : sources)
        if (s.key == key) return &s;
    return nullptr;
}

// A control is registered under its name, normally with its kind's prefix: the handler
// OnButton_OK looks for "Button_OK", then for "OK".
template <typename Source>
const Source* FindSourceFor(const std::vector<Source>& sources, std::string_view prefix,
                            std::string_view control) {
    if (const Source* s = FindSource(sources, std::string(prefix) + std::string(control))) return s;
    return FindSource(sources, control);
}

}  // namespace

// The argument only picks this overload by its type and is never read.
const TypeInfo& BankedTypeInfo(const VMBehaviour*) {
    static const TypeInfo info{"VMBehaviour", nullptr, {}, {}};
    return info;
}

VMBehaviour::VMBehaviour() = default;
VMBehaviour::~VMBehaviour() = default;

const TypeInfo& VMBehaviour::GetVMType() const { return BankedTypeInfo(this); }

// BANKED_VM overrides this so that the stored pointer is the subclass's own; field access and
// handler calls use that pointer.
RecordRef VMBehaviour::SelfRecord() { return RecordRef{this, &GetVMType(), nullptr}; }

// A null type passes only when no data type is declared.
bool VMBehaviour::IsValidType(const TypeInfo* type) const {
    const TypeInfo* dataType = GetDataContactType();
    if (dataType == nullptr) return true;
    return type != nullptr && type->IsA(*dataType);
}

// The local static reads the asset on the first call and keeps it for the rest of the run, so
// later edits to the asset are not picked up.
const SOVMBSettings& VMBehaviour::settings() {
    static const SOVMBSettings loaded = LoadSOVMBSettings();
    return loaded;
}

// Bound child view models run their own Initialize before this one wires its named handlers. A
// binding whose target handle is empty is skipped.
void VMBehaviour::Initialize() {
    for (const ButtonSource& source : buttonSources) {
        if (!source.isClickSound) continue;
        if (engine::Event<>* click = ButtonClickEvent(source.key)) {
            // The listener gets its own copy because it runs long after this loop, when the source
            // entry may have moved or gone.
            std::string sound = source.clickSound;
            click->Add(this, [sound] { PlayClick(sound); });
        }
    }
    for (const Binding& binding : bindings) {
        if (binding.bindingType == BindingType::VMBehaviour) {
            if (VMBehaviour* child = binding.vMBehaviour.Get()) child->Initialize();
        } else if (BindingBehaviour* component = binding.bindingBehaviour.Get()) {
            component->Initialize();
        }
    }
    WireHandlers();
}

// Named handlers come off by token first. The click events of buttons with isClickSound are then
// emptied outright, which also drops listeners added through AddBtnEvent; other buttons lose only
// their named handlers.
void VMBehaviour::Clear() {
    UnwireHandlers();
    for (const ButtonSource& source : buttonSources) {
        if (!source.isClickSound) continue;
        if (engine::Event<>* click = ButtonClickEvent(source.key)) click->Clear();
    }
    for (const Binding& binding : bindings) {
        if (binding.bindingType == BindingType::VMBehaviour) {
            if (VMBehaviour* child = binding.vMBehaviour.Get()) child->Clear();
        } else if (BindingBehaviour* component = binding.bindingBehaviour.Get()) {
            component->Clear();
        }
    }
}

// A field of the view model hides one of the same name in the data context. Bindings are updated
// only after a successful write.
bool VMBehaviour::SetBindingFieldValue(std::string_view field, const Value& data) {
    RecordRef target = SelfRecord();
    const FieldInfo* info = target.type->FindField(field);
    if (info == nullptr) {
        // The data type names the fields; without one, the data context's own class does.
        const RecordRef* context = DataContext.AsRecord();
        const TypeInfo* dataType = GetDataContactType();
        if (dataType == nullptr && context) dataType = context->type;
        info = dataType ? dataType->FindField(field) : nullptr;
        if (info == nullptr) return false;
        // Knowing the field is not enough: the write needs a record that holds an object of the
        // declared type or one derived from it.
        if (!context || !context->object || !context->type || !context->type->IsA(*dataType)) {
            LogWarning(kTag, Format("can not set field {0}: {1} has no data context of type {2}",
                                    {std::string(field), GetVMType().name, dataType->name}));
            return false;
        }
        target = *context;
        // Looked up again on the record's actual type, which may derive from the declared one, so
        // that the setter belongs to the object it is given.
        info = target.type->FindField(field);
    }
    // A read-only field and a value the setter turns down share this warning.
    if (!info->CanWrite() || !info->set(target.object, data)) {
        LogWarning(kTag,
                   Format("can not set field {0} of type {1} to a {2} value",
                          {std::string(field), info->typeName, std::string(Value::KindName(data.kind()))}));
        return false;
    }
    SetDirty(field);
    return true;
}

void VMBehaviour::UpdateDataContext(Value data) {
    DataContext = std::move(data);
    refresh();
}

void VMBehaviour::refresh() {
    // A binding's target may change the list (a child screen rebuilt); walk a copy.
    const std::vector<Binding> snapshot = bindings;
    for (const Binding& binding : snapshot) updateBinding(binding);
    // Children refresh inside updateBinding, so a child's OnDataComplete fires before its
    // parent's.
    OnDataComplete.Invoke();
}

void VMBehaviour::updateBinding(const Binding& binding) {
    RecordRef self = SelfRecord();
    // The view model's own fields come first; the data context is asked only when this finds
    // nothing.
    std::optional<Value> value = GetField(self, binding.Field);
    if (!value) {
        if (DataContext.IsNone()) {
            LogWarning(kTag,
                       Format("can not find field {0} of type: {1}", {binding.Field, GetVMType().name}));
            return;
        }
        // A context that is not a record has no fields to offer and ends in the same warning as an
        // unknown name.
        const RecordRef* context = DataContext.AsRecord();
        value = context ? GetField(*context, binding.Field) : std::nullopt;
        if (!value) {
            LogWarning(kTag, Format("can not find field: {0}", {binding.Field}));
            return;
        }
    }
    if (binding.bindingType == BindingType::VMBehaviour) {
        if (VMBehaviour* child = binding.vMBehaviour.Get()) child->UpdateDataContext(std::move(*value));
    } else if (BindingBehaviour* component = binding.bindingBehaviour.Get()) {
        component->updateBindingData(this, binding, *value);
    }
}

void VMBehaviour::SetDirty(std::string_view field) {
    // Copied for the same reason as in refresh. One field may feed several bindings, and each of
    // them is updated.
    const std::vector<Binding> snapshot = bindings;
    for (const Binding& binding : snapshot)
        if (binding.Field == field) updateBinding(binding);
}

void VMBehaviour::SetDirty(const Binding& binding) { updateBinding(binding); }

// The pointers lead into bindings itself, so adding or removing a binding can leave them dangling.
std::vector<const Binding*> VMBehaviour::FindBindingsByField(std::string_view field) const {
    std::vector<const Binding*> out;
    for (const Binding& binding : bindings)
        if (binding.Field == field) out.push_back(&binding);
    return out;
}

// The first binding with this field decides: if its scene object is gone the result is nullptr,
// even when a later binding would match. The view model is fetched from that object, not from
// binding.vMBehaviour.
VMBehaviour* VMBehaviour::FindBindingVMByField(std::string_view field) const {
    for (const Binding& binding : bindings) {
        if (binding.Field != field) continue;
        engine::GameObject* object = binding.SceneObject.Get();
        return object ? object->GetComponent<VMBehaviour>() : nullptr;
    }
    return nullptr;
}

void VMBehaviour::DestroySelf() { engine::Destroy(&GetGameObject()); }
void VMBehaviour::Show() { GetGameObject().SetActive(true); }
void VMBehaviour::Hide() { GetGameObject().SetActive(false); }

engine::GameObject* VMBehaviour::GetSceneObject(std::string_view key) const {
    const SceneObjectSource* source = FindSource(sceneObjectSources, key);
    return source ? source->sceneObject.Get() : nullptr;
}

// Empties the event itself, so the click sound and the named handlers attached by Initialize go as
// well.
void VMBehaviour::RemoveAllBtnEvents(std::string_view btnKey) {
    if (engine::Event<>* e = ButtonClickEvent(btnKey)) e->Clear();
}
void VMBehaviour::RemoveAllToggleEvents(std::string_view toggleKey) {
    if (engine::Event<bool>* e = ToggleChangedEvent(toggleKey)) e->Clear();
}
void VMBehaviour::RemoveAllDropDownEvent(std::string_view dropDownKey) {
    if (engine::Event<const Value&>* e = DropDownChangedEvent(dropDownKey)) e->Clear();
}

void VMBehaviour::WireHandlers() {
    // Makes a repeated call replace the named handlers instead of attaching them twice.
    UnwireHandlers();
    const TypeInfo& type = GetVMType();
    for (const HandlerInfo& handler : type.handlers) {
        HandlerTarget target = ParseHandlerName(handler.name);
        // Brings the four event signatures down to one Value argument: a toggle switched on
        // arrives as Value(true), a button click as an empty Value.
        auto invoke = [this, fn = handler.invoke](const Value& arg) { fn(SelfRecord().object, arg); };
        // Zero means not attached. It stays zero when no source matches the name or the source's
        // control is gone, and both cases reach the warning below.
        engine::EventToken token = 0;
        std::string key;
        switch (target.kind) {
            case HandlerTarget::Kind::Button:
                if (const auto* s = FindSourceFor(buttonSources, "Button_", target.control)) {
                    // Keeps the key as registered, which may be "Button_OK" or plain "OK", because
                    // UnwireHandlers looks the event up by exact key.
                    key = s->key;
                    if (engine::Event<>* e = ButtonClickEvent(key))
                        token = e->Add(this, [invoke] { invoke(Value()); });
                }
                break;
            case HandlerTarget::Kind::Toggle:
                if (const auto* s = FindSourceFor(bindingToggleSources, "Toggle_", target.control)) {
                    key = s->key;
                    if (auto* e = ToggleChangedEvent(key))
                        token = e->Add(this, [invoke](bool on) { invoke(Value(on)); });
                }
                break;
            case HandlerTarget::Kind::DropDown:
                if (const auto* s = FindSourceFor(bindingDropDownSources, "Dropdown_", target.control)) {
                    key = s->key;
                    if (auto* e = DropDownChangedEvent(key))
                        token = e->Add(this, [invoke](const Value& v) { invoke(v); });
                }
                break;
            case HandlerTarget::Kind::Input:
                if (const auto* s = FindSourceFor(bindingInputFieldSources, "Input_", target.control)) {
                    key = s->key;
                    if (auto* e = InputSubmitEvent(key))
                        token = e->Add(this, [invoke](const std::string& t) { invoke(Value(t)); });
                }
                break;
            case HandlerTarget::Kind::None:
                continue;  // not named after a control
        }
        if (token == 0) {
            LogWarning(kTag, Format("can not find control {0} for handler {1} of {2}",
                                    {target.control, handler.name, type.name}));
            continue;
        }
        // Kind::None has already left through continue, so the number cast here is one that both
        // enums share.
        wired_.push_back(Wired{static_cast<Wired::Kind>(target.kind), key, token});
    }
}

// Each event is found again through its stored key, so that key must still lead to the same
// control as when it was wired. A control that has gone is skipped.
void VMBehaviour::UnwireHandlers() {
    for (const Wired& w : wired_) {
        switch (w.kind) {
            case Wired::Kind::Button:
                if (auto* e = ButtonClickEvent(w.key)) e->Remove(w.token);
                break;
            case Wired::Kind::Toggle:
                if (auto* e = ToggleChangedEvent(w.key)) e->Remove(w.token);
                break;
            case Wired::Kind::DropDown:
                if (auto* e = DropDownChangedEvent(w.key)) e->Remove(w.token);
                break;
            case Wired::Kind::Input:
                if (auto* e = InputSubmitEvent(w.key)) e->Remove(w.token);
                break;
        }
    }
    // Emptied so that a second call, such as OnDestroy after Clear, has nothing left to remove.
    wired_.clear();
}

// The named handlers capture this, so they must come off controls that may outlive the view model.
void VMBehaviour::OnDestroy() { UnwireHandlers(); }

}  // namespace banked::ui
