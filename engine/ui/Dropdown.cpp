/*
 * Keeps a list of options and a chosen index, and builds the open list out of images, buttons and
 * labels when asked. Index changes made through the setters, SetOptions or a row click pass
 * through Set, which clamps, refreshes the caption and only then notifies. An open list exists
 * exactly while list_ resolves to an object, so Show, Hide and the click handler need no separate
 * flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace banked::engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // The old index may lie past the end of the new options: index 4 with three options becomes 2.
    // The listeners are not told of this.
    Set(value_, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshCaption();
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

// The caption is refreshed before the event, so a listener sees the new value and text together.
// With no options the index rests at 0, which RefreshCaption must not use to read options_.
void Dropdown::Set(int value, bool notify) {
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = value != value_;
    value_ = value;
    RefreshCaption();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshCaption() {
    if (!captionText) return;
    captionText->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
}

void Dropdown::Start() { RefreshCaption(); }

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    // The list hangs under the control but belongs to the canvas root, so it draws over
    // everything else on the screen.
    GameObject* root = &GetGameObject();
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) root = &t->GetGameObject();
    }
    const auto* self = GetGameObject().GetComponent<RectTransform>();
    const Rect r = self ? self->ScreenRect() : Rect{};
    // Three options at the default 64 give 3 * 64 + 12 = 204; the rows then start at -6, -70 and
    // -134 from the panel's top.
    const float height = itemHeight * static_cast<float>(options_.size()) + 12;
    const Vec2 topLeft{r.x, float(kDesignHeight) - (r.y + r.h)};  // canvas space, y up
    Image* panel = ui::CreateImage(*root, "Dropdown List", "field_background",
                                   {{0, 0}, {topLeft.x, topLeft.y - 4}, {r.w, height}, {0, 1}});
    list_ = Handle<GameObject>(&panel->GetGameObject());
    for (size_t i = 0; i < options_.size(); ++i) {
        const float y = -6 - itemHeight * static_cast<float>(i);
        Image* row = ui::CreateImage(
            panel->GetGameObject(), "Item " + std::to_string(i), "",
            {{0.5f, 1}, {0, y}, {r.w - 12, itemHeight - 4}, {0.5f, 1}},
            static_cast<int>(i) == value_ ? Color{255, 214, 102, 255} : Color{255, 255, 255, 0});
        auto* button = row->GetGameObject().AddComponent<Button>();
        button->targetGraphic = row;
        button->highlightedColor = Color{230, 240, 255, 255};
        // The handler runs long after the loop, so it captures its own copy of the index.
        const int index = static_cast<int>(i);
        button->onClick.Add([this, index] {
            SetValue(index);
            Hide();
        });
        Text* label = ui::CreateText(row->GetGameObject(), "Label", options_[i],
                                     {{0.5f, 0.5f}, {0, 0}, {r.w - 40, itemHeight}},
                                     static_cast<int>(itemHeight * 0.42f), Color{40, 52, 70, 255});
        label->alignment = TextAnchor::MiddleLeft;
        if (captionText) label->font = captionText->font;  // the caption's script, e.g. a CJK font
    }
}

void Dropdown::Hide() {
    // Resetting the handle makes IsExpanded false at once, whenever the object itself goes. With
    // no list open this does nothing, so OnDisable can call it freely.
    if (GameObject* list = list_.Get()) list->GetScene().Destroy(list);
    list_.Reset();
}

std::vector<GameObject*> Dropdown::ItemObjects() const {
    std::vector<GameObject*> items;
    if (GameObject* list = list_.Get()) {
        // The labels are children of the rows, so the panel's direct children are just the rows,
        // in the order Show made them.
        for (Transform* child : list->GetTransform().Children()) items.push_back(&child->GetGameObject());
    }
    return items;
}

}  // namespace banked::engine
