#pragma once
// A one-line text entry: a click starts editing (SDL text input), typed text is appended up
// to the character limit, Backspace removes the last character, Return ends editing.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace banked::engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ITextInputHandler,
                   public IKeyHandler,
                   public IDeselectHandler {
  public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    int characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);  // cut to the limit; notifies on change
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(const std::string& text) override;
    void OnKey(int32_t key) override;
    void OnDeselect() override;
    void Update(float dt) override;

  private:
    void Set(std::string text, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
    float caretTime_ = 0.0f;
};

// Number of UTF-8 characters; and the text cut to at most `count` characters.
size_t Utf8Length(const std::string& text);
std::string Utf8Prefix(const std::string& text, size_t count);

}  // namespace banked::engine
