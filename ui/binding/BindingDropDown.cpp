/*
 * Turns a list of values into the labels and sprites of a drop-down and maps between item index
 * and value in both directions. Initialize attaches the listeners and settles the option list;
 * Rebuild fills the widget from it, again after each language change. Incoming values select an
 * item silently, while user picks go through OnDropDownChanged to the view model. Both directions
 * need the widget's items and objectOptions to keep the same order.
 */
#include "ui/binding/BindingDropDown.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/TermPattern.h"
#include "platform/localization/TextFormat.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui {
namespace {

std::string Apply(const std::string& format, const Value& value) {
    localization::FormatArg arg = value.ToFormatArg();
    return localization::FormatText(format, std::span<const localization::FormatArg>(&arg, 1));
}

}  // namespace

void BindingDropDown::Awake() {
    if (!dropdown)
        dropdown = engine::Handle<engine::Dropdown>(GetGameObject().GetComponent<engine::Dropdown>());
}

void BindingDropDown::Initialize() {
    BindingBehaviour::Initialize();
    // Drops earlier subscriptions first, so a repeated Initialize does not handle each pick twice.
    Clear();
    engine::Dropdown* target = dropdown.Get();
    if (target && UpdateVMData)
        listening_ = target->onValueChanged.Add(this, [this](int i) { OnDropDownChanged(i); });
    // Option labels may be terms ("{Lang/English}"): shown again in each new language.
    localization::LocalizationManager::Instance().OnLocalizeEvent.Add(this, [this] { Rebuild(); });
    switch (dropDownOptionsType) {
        case DropDownOptionsType::UseDefaultOptions:
            objectOptions = Value::List(defaultOptions.begin(), defaultOptions.end());
            break;
        case DropDownOptionsType::UseVMOptions:
            if (VMBehaviour* owner = vm.Get()) {
                objectOptions = owner->GetDropDownOptions();
            } else {
                // With no view model the options are unknown, and Rebuild then leaves the widget
                // as it is.
                objectOptions.reset();
            }
            break;
        // Keeps a list that SetOptions supplied before Initialize.
        case DropDownOptionsType::FreeSetOptions:
            break;
    }
    Rebuild();
}

void BindingDropDown::Clear() {
    if (engine::Dropdown* target = dropdown.Get(); target && listening_)
        target->onValueChanged.Remove(listening_);
    listening_ = 0;
    localization::LocalizationManager::Instance().OnLocalizeEvent.RemoveOwner(this);
}

// The listeners capture this, so they must go before the component does.
void BindingDropDown::OnDestroy() { Clear(); }

std::vector<std::string> BindingDropDown::OptionLabels() const {
    std::vector<std::string> labels;
    if (!objectOptions) return labels;
    auto& manager = localization::LocalizationManager::Instance();
    auto lookup = [&manager](std::string_view term) { return manager.GetTranslation(term); };
    for (const Value& option : *objectOptions) {
        std::string label = isFormatOption ? Apply(formatOptionString, option) : option.ToText();
        // Terms are replaced after formatting, so those in the format string are translated as
        // well as those in the value.
        labels.push_back(localization::ReplaceTerms(label, lookup, true));
    }
    return labels;
}

void BindingDropDown::Rebuild() {
    if (!objectOptions) return;
    optionSprites.clear();
    for (const Value& option : *objectOptions) {
        // The key is left untranslated, so an option keeps its sprite in every language.
        const std::string key = isFormatSpriteName ? Apply(formatSpriteNameString, option) : option.ToText();
        optionSprites.push_back(FindSprite(spriteSources, key));
    }
    engine::Dropdown* target = dropdown.Get();
    if (!target) return;
    // Replacing the options may move the selection; that is no choice of the user's.
    const int selected = target->Value();
    // Translated options need the language's font; without one the authored font stays.
    if (engine::Text* caption = target->captionText.Get()) {
        // Taken before the first replacement; later the caption may already carry a language's
        // font.
        if (authoredFont_.empty()) authoredFont_ = caption->font;
        const localization::LanguageInfo* language =
            localization::LocalizationManager::Instance().CurrentLanguageInfo();
        caption->font = language && !language->font.empty() ? language->font : authoredFont_;
    }
    // Makes OnDropDownChanged ignore changes raised while the items are replaced, which would
    // otherwise be written back.
    rebuilding_ = true;
    target->SetOptions(OptionLabels());
    target->SetValueWithoutNotify(selected);
    rebuilding_ = false;
}

void BindingDropDown::updateBindingData(VMBehaviour* from, const Binding& b, const Value& value) {
    // Remembered even when the value is not shown, since a later pick still needs its target.
    Remember(from, b);
    if (!UpdateSceneObject || !objectOptions) return;
    const std::string wanted = value.ToText();
    for (std::size_t i = 0; i < objectOptions->size(); ++i) {
        // Compares raw text forms, not formatted or translated labels. The first of equal options
        // wins; without a match the selection stays.
        if ((*objectOptions)[i].ToText() != wanted) continue;
        if (engine::Dropdown* target = dropdown.Get()) target->SetValueWithoutNotify(static_cast<int>(i));
        return;
    }
}

void BindingDropDown::SetOptions(const Value::List& options) {
    if (dropDownOptionsType != DropDownOptionsType::FreeSetOptions) return;
    objectOptions = options;
    Rebuild();
}

void BindingDropDown::OnDropDownChanged(int index) {
    if (rebuilding_) return;
    // With three options, 0 to 2 pass, while -1 and 3 only log a warning.
    if (!objectOptions || index < 0 || static_cast<std::size_t>(index) >= objectOptions->size()) {
        LogWarning("BindingDropDown", "item " + std::to_string(index) + " is not one of the " +
                                          std::to_string(objectOptions ? objectOptions->size() : 0) +
                                          " options");
        return;
    }
    // A copy, because a handler may call SetOptions and replace the list during the write.
    const Value option = (*objectOptions)[static_cast<std::size_t>(index)];
    WriteBack(option, [this, &option] { valueChangedEvent.Invoke(option); });
}

}  // namespace banked::ui
