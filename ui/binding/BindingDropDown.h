#pragma once
// A drop-down whose options are values (from its defaults, from the view model, or set
// freely); the bound value selects the option with the same text form, and a user's pick
// writes that option back.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "ui/binding/BindingImage.h"
#include "ui/binding/BindingBehaviour.h"

namespace banked::engine {
class Dropdown;
}

namespace banked::ui {

enum class DropDownOptionsType { UseVMOptions = 0, UseDefaultOptions = 1, FreeSetOptions = 2 };

class BindingDropDown : public BindingBehaviour {
  public:
    std::vector<SpriteSource> spriteSources;
    engine::Handle<engine::Dropdown> dropdown;
    bool isFormatSpriteName = false;
    std::string formatSpriteNameString;
    bool isFormatOption = false;
    std::string formatOptionString;
    DropDownOptionsType dropDownOptionsType = DropDownOptionsType::UseDefaultOptions;
    std::vector<std::string> defaultOptions;
    engine::Event<const Value&> valueChangedEvent;
    std::optional<Value::List> objectOptions;  // nothing until options are known
    // The sprite of each option, in order (the drop-down widget shows labels only).
    std::vector<engine::SpriteRef> optionSprites;

    void Initialize() override;
    void Clear() override;
    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
    void Awake() override;
    void OnDestroy() override;

    // Only for FreeSetOptions: the options become `options` and the list is rebuilt.
    void SetOptions(const Value::List& options);
    // The user picked item `index`.
    void OnDropDownChanged(int index);
    // Labels shown for the options, in order (for tests and tools).
    std::vector<std::string> OptionLabels() const;

  private:
    void Rebuild();
    engine::EventToken listening_ = 0;
    bool rebuilding_ = false;
    std::string authoredFont_;
};

}  // namespace banked::ui
