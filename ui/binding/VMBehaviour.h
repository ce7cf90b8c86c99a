#pragma once
// VMBehaviour: the base of every screen's and pop's view model. It holds a data record (its
// data context) and pushes the record's fields, and its own, into the screen's controls
// through its binding list; it keeps named registries of the screen's objects and controls so
// game code attaches handlers by key, and wires its declared handlers (OnButton_<X>,
// OnToggle_<X>, OnDropdown_<X>, OnInput_<X>) to the controls their names designate.
//
// A subclass declares its fields and handlers once, inside the class:
//
//   class ShopVM : public VMBehaviour {
//   public:
//       std::string title;
//       void OnButton_OK();
//       const TypeInfo* GetDataContactType() const override { return &TypeOf<ProductInfo>(); }
//       BANKED_VM(ShopVM, VMBehaviour, BANKED_MEMBER(title), BANKED_HANDLER(OnButton_OK))
//   };
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "ui/reflect/Reflect.h"
#include "ui/binding/Binding.h"
#include "ui/binding/BindingBehaviour.h"
#include "ui/binding/ControlSources.h"
#include "ui/binding/SOVMBSettings.h"

namespace banked::ui {

class VMBehaviour : public engine::Component {
  public:
    VMBehaviour();
    ~VMBehaviour() override;

    std::vector<Binding> bindings;
    std::vector<SceneObjectSource> sceneObjectSources;
    std::vector<ButtonSource> buttonSources;
    std::vector<InputFieldSource> bindingInputFieldSources;
    std::vector<ToggleSource> bindingToggleSources;
    std::vector<DropDownSource> bindingDropDownSources;
    engine::Event<> OnDataComplete;  // after every full binding update
    Value DataContext;
    Value::List dropDownObjectOptions;

    // --- reflection (BANKED_VM overrides these) -------------------------------------------
    virtual const TypeInfo& GetVMType() const;
    // The view model itself as a record of GetVMType().
    virtual RecordRef SelfRecord();

    // --- overridable operations, in slot order -------------------------------------------
    // The record type this view model binds; nullptr for the general object type.
    virtual const TypeInfo* GetDataContactType() const = 0;
    // True when `type` is, or derives from, the data type (any type, for the general one).
    virtual bool IsValidType(const TypeInfo* type) const;
    virtual const Value::List& GetDropDownOptions() const { return dropDownObjectOptions; }
    virtual void Initialize();
    virtual void Clear();
    // Writes `data` into the field of that name on the view model, else on the data context;
    // then updates the bindings of the field. False (and a warning) when no such field takes
    // the value.
    virtual bool SetBindingFieldValue(std::string_view field, const Value& data);
    virtual void UpdateDataContext(Value data);
    virtual void refresh();
    virtual void DestroySelf();
    virtual void Show();
    virtual void Hide();

    // --- other operations ---------------------------------------------------------------
    static const SOVMBSettings& settings();
    bool IsDataContextTypeInvalid() const { return GetDataContactType() == nullptr; }
    void SetDirty(std::string_view field);
    void SetDirty(const Binding& binding);
    std::vector<const Binding*> FindBindingsByField(std::string_view field) const;
    VMBehaviour* FindBindingVMByField(std::string_view field) const;

    engine::GameObject* GetSceneObject(std::string_view key) const;
    template <class T>
    T* GetComponent(std::string_view key) const {
        engine::GameObject* object = GetSceneObject(key);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Handlers on registered controls, by key; a key that names no control is ignored.
    // `handler` is what Event::Add takes: (owner, method), (owner, callable) or a callable.
    template <typename... H>
    engine::EventToken AddBtnEvent(std::string_view btnKey, H&&... handler) {
        auto* e = ButtonClickEvent(btnKey);
        return e ? e->Add(std::forward<H>(handler)...) : 0;
    }
    template <typename... H>
    std::size_t RemoveBtnEvent(std::string_view btnKey, H&&... handler) {
        auto* e = ButtonClickEvent(btnKey);
        return e ? RemoveFrom(*e, std::forward<H>(handler)...) : 0;
    }
    void RemoveAllBtnEvents(std::string_view btnKey);

    template <typename... H>
    engine::EventToken AddToggleEvent(std::string_view toggleKey, H&&... handler) {
        auto* e = ToggleChangedEvent(toggleKey);
        return e ? e->Add(std::forward<H>(handler)...) : 0;
    }
    template <typename... H>
    std::size_t RemoveToggleEvent(std::string_view toggleKey, H&&... handler) {
        auto* e = ToggleChangedEvent(toggleKey);
        return e ? RemoveFrom(*e, std::forward<H>(handler)...) : 0;
    }
    void RemoveAllToggleEvents(std::string_view toggleKey);

    template <typename... H>
    engine::EventToken AddDropDownEvent(std::string_view dropDownKey, H&&... handler) {
        auto* e = DropDownChangedEvent(dropDownKey);
        return e ? e->Add(std::forward<H>(handler)...) : 0;
    }
    template <typename... H>
    std::size_t RemoveDropDownEvent(std::string_view dropDownKey, H&&... handler) {
        auto* e = DropDownChangedEvent(dropDownKey);
        return e ? RemoveFrom(*e, std::forward<H>(handler)...) : 0;
    }
    void RemoveAllDropDownEvent(std::string_view dropDownKey);
    void SetDropDownOptions(std::string_view dropDownKey, const Value::List& options);

    // Tests and tools: the handlers wired by name at the last Initialize.
    std::size_t WiredHandlerCount() const { return wired_.size(); }

    void OnDestroy() override;

  private:
    void updateBinding(const Binding& binding);
    void WireHandlers();
    void UnwireHandlers();
    void PlayClickFeedback(const ButtonSource& source);

    engine::Event<>* ButtonClickEvent(std::string_view key) const;
    engine::Event<bool>* ToggleChangedEvent(std::string_view key) const;
    engine::Event<const Value&>* DropDownChangedEvent(std::string_view key) const;
    engine::Event<const std::string&>* InputSubmitEvent(std::string_view key) const;

    template <typename E, typename T, typename M>
    static std::size_t RemoveFrom(E& e, T* owner, M method) {
        return e.Remove(owner, method);
    }
    template <typename E>
    static std::size_t RemoveFrom(E& e, engine::EventToken token) {
        return e.Remove(token) ? 1 : 0;
    }

    struct Wired {
        enum class Kind { Button, Toggle, DropDown, Input } kind;
        std::string key;
        engine::EventToken token;
    };
    std::vector<Wired> wired_;
};

}  // namespace banked::ui

// Inside a view model class: its name, its base view model class, then its items.
#define BANKED_VM(Type, Base, ...)                                                       \
    friend const ::banked::ui::TypeInfo& BankedTypeInfo(const Type*)                     \
        BANKED_REFLECT_TYPE_BODY(Type, Base, __VA_ARGS__) const ::banked::ui::TypeInfo&  \
        GetVMType() const override {                                                     \
        return BankedTypeInfo(this);                                                     \
    }                                                                                    \
    ::banked::ui::RecordRef SelfRecord() override {                                      \
        return ::banked::ui::RecordRef{static_cast<Type*>(this), &GetVMType(), nullptr}; \
    }
