/*
 * Connects labels to the localization layer. The free functions narrow a graphic to its label
 * kind, fetch or add the component on its game object through GetFor, and hand over the text or
 * format. The component's LocalizedText translates it and calls back into SetText, which writes
 * font and text to the bound label; a language change enters at the same LocalizedText and ends in
 * SetText too.
 */
#include "platform/localization/LocalizedExtension.h"

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LabelText.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace banked::localization {
namespace {

template <class Label>
LocalizedExtension* GetFor(Label* label) {
    if (label == nullptr) return nullptr;
    LocalizedExtension* extension = label->GetGameObject().template GetOrAddConponent<LocalizedExtension>();
    // Runs on every fetch, not just after an add; Bind turns the repeats into no-ops.
    extension->Init(label);
    return extension;
}

// Only strings can hold terms, so only they need the component. The number 120 is written directly
// as "120" and attaches nothing, while "{Shop/Price}" attaches a component that can translate it
// again later.
template <class Label>
void SetPlainOrLocalized(Label* label, const FormatArg& value) {
    if (label == nullptr) return;
    if (std::holds_alternative<std::string>(value)) {
        GetFor(label)->SetTextWithLocalization(value);
    } else {
        label->SetText(ArgText(value));
    }
}

}  // namespace

LocalizedExtension::LocalizedExtension()
    : text_(std::make_unique<LocalizedText>([this](const std::string& text) { SetText(text); })) {}

LocalizedExtension::~LocalizedExtension() = default;

LocalizedExtension* LocalizedExtension::Get(engine::RichText* label) { return GetFor(label); }
LocalizedExtension* LocalizedExtension::Get(engine::Text* label) { return GetFor(label); }
LocalizedExtension* LocalizedExtension::Get(engine::Graphic* label) {
    if (auto* rich = dynamic_cast<engine::RichText*>(label)) return GetFor(rich);
    if (auto* plain = dynamic_cast<engine::Text*>(label)) return GetFor(plain);
    return nullptr;
}

void LocalizedExtension::Init(engine::RichText* label) { Bind(label, screenLabel); }
void LocalizedExtension::Init(engine::Text* label) { Bind(label, worldLabel); }

void LocalizedExtension::Bind(engine::Graphic* label, engine::Handle<engine::Graphic>& slot) {
    // Bound once: a later Init with another label does not rebind.
    if (bound_ || label == nullptr) return;
    bound_ = true;
    slot = engine::Handle<engine::Graphic>(label);
    // Read before SetText can replace the font, so that a language without its own font can bring
    // this one back. A label that reports no font leaves the string empty, and SetText then skips
    // the font call.
    authoredFont_ = engine::GetLabelFont(label).value_or(std::string());
    LocalizationManager::Instance().EnsureLoaded();
    text_->Init();
}

void LocalizedExtension::SetText(const std::string& text) {
    const LanguageInfo* language = LocalizationManager::Instance().CurrentLanguageInfo();
    const std::string& font = language && !language->font.empty() ? language->font : authoredFont_;
    // Bind fills just one of the two handles, so the null check passes over the other.
    for (engine::Graphic* label : {screenLabel.Get(), worldLabel.Get()}) {
        if (label == nullptr) continue;
        if (!font.empty()) engine::SetLabelFont(label, font);
        engine::SetLabelText(label, text);
    }
}

// Destroying the old LocalizedText removes its subscription. An empty one takes its place, not a
// null pointer, because the forwarding methods dereference text_ unchecked; without a sink their
// calls write nothing.
void LocalizedExtension::OnDestroy() {
    // Stops listening now, not when the object's memory goes at the end of the frame.
    text_ = std::make_unique<LocalizedText>(nullptr);
}

void SetTextWithLocalization(engine::RichText* label, const FormatArg& value) {
    SetPlainOrLocalized(label, value);
}
void SetTextWithLocalization(engine::Text* label, const FormatArg& value) {
    SetPlainOrLocalized(label, value);
}

void FormatWithLocalization(engine::RichText* label, const std::string& format,
                            const std::vector<FormatArg>& args) {
    if (auto* extension = LocalizedExtension::Get(label)) extension->FormatWithLocalization(format, args);
}
void FormatWithLocalization(engine::Text* label, const std::string& format,
                            const std::vector<FormatArg>& args) {
    if (auto* extension = LocalizedExtension::Get(label)) extension->FormatWithLocalization(format, args);
}

void SetTextWithLocalization(engine::Graphic* label, const FormatArg& value) {
    // A graphic of neither kind, or a null one, fails both casts and is left untouched.
    if (auto* rich = dynamic_cast<engine::RichText*>(label)) SetPlainOrLocalized(rich, value);
    if (auto* plain = dynamic_cast<engine::Text*>(label)) SetPlainOrLocalized(plain, value);
}
void FormatWithLocalization(engine::Graphic* label, const std::string& format,
                            const std::vector<FormatArg>& args) {
    if (auto* extension = LocalizedExtension::Get(label)) extension->FormatWithLocalization(format, args);
}

void InstallLabelLocalizer() {
    // The argument vector passes through unconverted, so engine::TextArg and FormatArg must stay
    // the same type.
    engine::ExtentionFun::SetLabelLocalizer(
        {[](engine::Graphic* label, const engine::TextArg& text) { SetTextWithLocalization(label, text); },
         [](engine::Graphic* label, const std::string& format, const std::vector<engine::TextArg>& args) {
             FormatWithLocalization(label, format, args);
         }});
}

}  // namespace banked::localization
