/*
 * Supplies the binding tests with records, view models and a fixture that ties them together.
 * VMFixture builds a scene with one panel and its view model; Bind and BindChild then hang a
 * component or a child view model under that panel and append a matching Binding to the view
 * model's list. Values that reach a RecordingBinding are kept in order for a test to compare,
 * while ShopVM's handlers count clicks or store their arguments.
 */
#pragma once
// View models and records shared by the binding tests.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "ui/reflect/Reflect.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui::testing {

struct PrizeInfo {
    int chips = 5;
    std::string title = "prize";
};
BANKED_REFLECT(PrizeInfo, chips, title)

struct ShopInfo {
    int chips = 100;
    std::string title = "record title";
    bool vip = false;
    float ratio = 0.5f;
    std::vector<float> bar{200.0f, 50.0f};
    PrizeInfo prize;
};
BANKED_REFLECT(ShopInfo, chips, title, vip, ratio, bar, prize)

// Records every value it is handed.
class RecordingBinding : public BindingBehaviour {
  public:
    std::vector<Value> values;
    int initializes = 0;
    int clears = 0;
    void Initialize() override {
        BindingBehaviour::Initialize();
        ++initializes;
    }
    // Only counts: unlike Initialize, it does not pass the call on to BindingBehaviour.
    void Clear() override { ++clears; }
    void updateBindingData(VMBehaviour* from, const Binding& b, const Value& value) override {
        Remember(from, b);
        // Remember has already run whatever the flag says; with UpdateSceneObject off, the value
        // is simply not recorded.
        if (UpdateSceneObject) values.push_back(value);
    }
    using BindingBehaviour::WriteBack;
};

class ShopVM : public VMBehaviour {
  public:
    std::string title = "vm title";  // also a field of the record: the view model's wins
    int clicks = 0;
    std::vector<bool> toggles;
    std::vector<Value> picks;
    std::vector<std::string> submits;

    void OnButton_OK() { ++clicks; }
    void OnToggle_Music(bool on) { toggles.push_back(on); }
    void OnDropdown_Lang(const Value& v) { picks.push_back(v); }
    void OnInput_Name(const std::string& text) { submits.push_back(text); }
    void OnButton_Missing() {}

    const TypeInfo* GetDataContactType() const override { return &TypeOf<ShopInfo>(); }
    BANKED_VM(ShopVM, VMBehaviour, BANKED_MEMBER(title), BANKED_MEMBER(clicks), BANKED_HANDLER(OnButton_OK),
              BANKED_HANDLER(OnToggle_Music), BANKED_HANDLER(OnDropdown_Lang), BANKED_HANDLER(OnInput_Name),
              BANKED_HANDLER(OnButton_Missing))
};

// Binds whatever record it is given.
class PrizeVM : public VMBehaviour {
  public:
    const TypeInfo* GetDataContactType() const override { return &TypeOf<PrizeInfo>(); }
    BANKED_VM(PrizeVM, VMBehaviour, )
};

class AnyVM : public VMBehaviour {
  public:
    // Null names no record type, where ShopVM and PrizeVM each return theirs.
    const TypeInfo* GetDataContactType() const override { return nullptr; }
};

// A scene with one view model and helpers to hang binding components under it.
template <class VM>
struct VMFixture {
    // Members initialise in declaration order: root needs scene, and vm needs root, so these three
    // lines must not be reordered.
    engine::Scene scene{"vm-test"};
    engine::GameObject* root = scene.CreateGameObject("Panel_Shop");
    VM* vm = root->AddComponent<VM>();

    template <class T>
    T* Bind(const std::string& field, const std::string& objectName = "") {
        // Without an explicit name the object is called after its field: Bind("title") makes
        // "GO_title".
        engine::GameObject* object =
            scene.CreateGameObject(objectName.empty() ? "GO_" + field : objectName, root);
        T* component = object->AddComponent<T>();
        Binding b;
        b.Field = field;
        b.bindingType = BindingType::BindingBehaviour;
        b.SceneObject = object;
        b.bindingBehaviour = component;
        vm->bindings.push_back(b);
        return component;
    }
    template <class Child>
    Child* BindChild(const std::string& field) {
        engine::GameObject* object = scene.CreateGameObject("Panel_" + field, root);
        Child* child = object->AddComponent<Child>();
        Binding b;
        b.Field = field;
        // A child view model goes in vMBehaviour under its own binding type, where Bind fills
        // bindingBehaviour.
        b.bindingType = BindingType::VMBehaviour;
        b.SceneObject = object;
        b.vMBehaviour = child;
        vm->bindings.push_back(b);
        return child;
    }
};

}  // namespace banked::ui::testing
