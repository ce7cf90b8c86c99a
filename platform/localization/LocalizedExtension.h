#pragma once
// LocalizedExtension: the component on a label that shows its text in the current language.
// It sets the label with every term in braces translated, remembers how the text was last
// set, and sets it again whenever the language changes. A language that names its own font
// (one that has the language's script) puts that font on the label; the others restore the
// label's authored font.
//
//   LocalizedExtension::Get(label)->FormatWithLocalization("{Shop/Price}", 120);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "platform/localization/LocalizedText.h"

namespace banked::engine {
class Graphic;
class Text;
class RichText;
}  // namespace banked::engine

namespace banked::localization {

class LocalizedExtension : public engine::Component {
  public:
    LocalizedExtension();
    ~LocalizedExtension() override;

    engine::Handle<engine::Graphic> screenLabel;  // a rich-text label
    engine::Handle<engine::Graphic> worldLabel;   // a plain label

    // The label's component, added when missing and bound to the label; nullptr for none.
    static LocalizedExtension* Get(engine::RichText* label);
    static LocalizedExtension* Get(engine::Text* label);
    // Either kind, held as a Graphic; nullptr when it is no label.
    static LocalizedExtension* Get(engine::Graphic* label);

    // Only the first call has effect: keeps the label and listens to language changes.
    void Init(engine::RichText* label);
    void Init(engine::Text* label);
    bool IsInit() const { return text_->IsInit(); }

    void SetTextWithLocalization(const FormatArg& text) { text_->SetTextWithLocalization(text); }
    void FormatWithLocalization(const std::string& format, const std::vector<FormatArg>& args) {
        text_->FormatWithLocalization(format, args);
    }
    void FormatWithLocalization(const std::string& format, const FormatArg& arg0) {
        text_->FormatWithLocalization(format, arg0);
    }
    void FormatWithLocalization(const std::string& format, const FormatArg& arg0, const FormatArg& arg1) {
        text_->FormatWithLocalization(format, arg0, arg1);
    }
    void FormatWithLocalization(const std::string& format, const FormatArg& arg0, const FormatArg& arg1,
                                const FormatArg& arg2) {
        text_->FormatWithLocalization(format, arg0, arg1, arg2);
    }

    FormatArg GetLocalization(const FormatArg& value) const { return text_->GetLocalization(value); }
    std::string Replace(const std::string& origin) const { return text_->Replace(origin); }
    std::optional<std::string> GetConstanceString(std::string_view term) const {
        return text_->GetConstanceString(term);
    }
    void OnLocalize() { text_->OnLocalize(); }
    // Writes `text` to every bound label, in the current language's font.
    void SetText(const std::string& text);

    SetTextType setType() const { return text_->setType; }

    void OnDestroy() override;

  private:
    void Bind(engine::Graphic* label, engine::Handle<engine::Graphic>& slot);

    std::unique_ptr<LocalizedText> text_;
    std::string authoredFont_;
    bool bound_ = false;
};

// The helpers game code calls (the label's component is attached on first use):
// a text goes through the label's localization; any other value is shown by its text form.
void SetTextWithLocalization(engine::RichText* label, const FormatArg& value);
void SetTextWithLocalization(engine::Text* label, const FormatArg& value);
void FormatWithLocalization(engine::RichText* label, const std::string& format,
                            const std::vector<FormatArg>& args);
void FormatWithLocalization(engine::Text* label, const std::string& format,
                            const std::vector<FormatArg>& args);
void SetTextWithLocalization(engine::Graphic* label, const FormatArg& value);
void FormatWithLocalization(engine::Graphic* label, const std::string& format,
                            const std::vector<FormatArg>& args);

// Routes the engine's label text functions (ExtentionFun) through this layer; the game calls
// it once at start-up.
void InstallLabelLocalizer();

}  // namespace banked::localization
