/*
 * Keeps the edited string apart from what the label shows and sends each change through Set, which
 * limits, stores, redraws and then notifies. Typed text and keys count only while focused_ is
 * true, a flag that ActivateInputField and DeactivateInputField switch along with the event
 * system's selection. Refresh rebuilds both labels from that state, so the caret mark never enters
 * text_.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace banked::engine {

size_t Utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Cuts just before the lead byte of character count + 1, so no multi-byte character is split:
// "aéb" with count 2 gives the three bytes of "aé".
std::string Utf8Prefix(const std::string& text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == count) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
    // Cutting before the comparison makes typing into a full field no change: with limit 3, "abc"
    // plus "d" is "abc" again and no event fires.
    if (characterLimit > 0) text = Utf8Prefix(text, static_cast<size_t>(characterLimit));
    const bool changed = text != text_;
    text_ = std::move(text);
    Refresh();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    caretTime_ = 0.0f;
    if (auto* events = EventSystem::Current()) events->SetSelected(&GetGameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so an OnDeselect arriving during SetSelected returns
    // at the guard and does not end the edit twice.
    focused_ = false;
    if (auto* events = EventSystem::Current(); events && events->Selected() == &GetGameObject())
        events->SetSelected(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnTextInput(const std::string& text) {
    if (focused_) SetText(text_ + text);
}

void InputField::OnKey(int32_t key) {
    if (!focused_) return;
    if (key == SDLK_BACKSPACE && !text_.empty()) {
        size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        SetText(text_.substr(0, cut));
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
        DeactivateInputField();
    }
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update(float dt) {
    if (!focused_) return;
    caretTime_ += dt;
    Refresh();
}

void InputField::Refresh() {
    // The caret blinks twice a second while editing.
    const bool caret = focused_ && std::fmod(caretTime_, 1.0f) < 0.5f;
    if (textComponent) textComponent->SetText(text_ + (caret ? "|" : ""));
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

}  // namespace banked::engine
