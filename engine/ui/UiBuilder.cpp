/*
 * Assembles widgets from game objects, components and child objects, and wires them together.
 * CreateRect is the base step that makes a child and places it; CreateImage and CreateText add one
 * component to that, and the larger widgets combine these before adding their control component to
 * the root. CreateCanvas should run before images are made, since it registers the nine-slice
 * borders that CreateImage checks. Sizes and font sizes worked out from the placement are set
 * once, at creation.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/sprite/Sprite.h"

namespace banked::engine::ui {
namespace {

GameObject& Child(GameObject& parent, const std::string& name) {
    return *parent.GetScene().CreateGameObject(name, &parent);
}

void Apply(RectTransform& rect, const Placement& at) {
    rect.Place(at.anchor, at.position, at.size, at.pivot);
}

}  // namespace

// Runs once per process: CreateCanvas calls it for each canvas, but the sprites need registering
// only the first time.
void RegisterGeneratedSlices() {
    static bool done = false;
    if (done) return;
    done = true;
    auto slice = [](const std::string& name, const std::string& image, SpriteBorder border) {
        Sprite sprite;
        sprite.name = name;
        sprite.imageName = image;
        sprite.border = border;
        SpriteLibrary::Instance().Register(std::move(sprite));
    };
    for (const char* name : {"button_green", "button_blue", "button_orange", "button_grey", "panel_header"}) {
        slice(name, name, {44, 40, 44, 48});
    }
    slice("panel", "panel", {56, 56, 60, 66});
    slice("field_background", "field_background", {20, 20, 20, 20});
    slice("slider_track", "slider_track", {14, 0, 14, 0});
}

Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    RegisterGeneratedSlices();
    EventSystem::EnsureIn(scene);
    GameObject* object = scene.CreateGameObject(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<RectTransform>()->Stretch();
    return canvas;
}

RectTransform* CreateRect(GameObject& parent, const std::string& name, const Placement& at) {
    auto* rect = Child(parent, name).AddComponent<RectTransform>();
    Apply(*rect, at);
    return rect;
}

Image* CreateImage(GameObject& parent, const std::string& name, const std::string& sprite,
                   const Placement& at, Color color) {
    RectTransform* rect = CreateRect(parent, name, at);
    auto* image = rect->GetGameObject().AddComponent<Image>();
    image->color = color;
    if (!sprite.empty()) {
        image->SetSprite(sprite);
        // The choice is made here, once, so a border registered after this point does not turn the
        // image into a sliced one. A name that yields no sprite keeps the default type.
        if (image->sprite && !image->sprite->border.IsZero()) image->type = Image::Type::Sliced;
    }
    return image;
}

Text* CreateText(GameObject& parent, const std::string& name, const std::string& text, const Placement& at,
                 int fontSize, Color color, bool bold) {
    RectTransform* rect = CreateRect(parent, name, at);
    auto* label = rect->GetGameObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

RichText* CreateRichText(GameObject& parent, const std::string& name, const std::string& markup,
                         const Placement& at, int fontSize) {
    RectTransform* rect = CreateRect(parent, name, at);
    auto* label = rect->GetGameObject().AddComponent<RichText>();
    label->SetText(markup);
    label->fontSize = fontSize;
    return label;
}

Button* CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                     const Placement& at, const std::string& sprite) {
    Image* image = CreateImage(parent, name, sprite, at);
    auto* button = image->GetGameObject().AddComponent<Button>();
    button->targetGraphic = image;
    // The label box is 24 narrower and 16 lower than the button and is raised by 4. A 200x80
    // button gets a 176x64 label with font size 28, as 28.8 is cut to an integer.
    Text* text = CreateText(image->GetGameObject(), "Text", label,
                            {{0.5f, 0.5f}, {0, 4}, {at.size.x - 24, at.size.y - 16}},
                            static_cast<int>(at.size.y * 0.36f), Color::White(), true);
    text->outlineWidth = 2;
    text->outlineColor = Color{20, 40, 60, 160};
    return button;
}

Toggle* CreateToggle(GameObject& parent, const std::string& name, const std::string& label,
                     const Placement& at, bool isOn) {
    RectTransform* rect = CreateRect(parent, name, at);
    GameObject& root = rect->GetGameObject();
    // A transparent hit area over the whole row, so the label is clickable too.
    auto* hit = root.AddComponent<Image>();
    hit->color = Color::Clear();
    const float h = at.size.y;
    // Both pictures occupy the same spot, and Toggle shows one at a time. For a height of 40 they
    // are 75 wide and centred 38 from the left edge, so they start at 0.5.
    Image* off = CreateImage(root, "Background", "toggle_off", {{0, 0.5f}, {h * 0.95f, 0}, {h * 1.875f, h}});
    Image* on = CreateImage(root, "Checkmark", "toggle_on", {{0, 0.5f}, {h * 0.95f, 0}, {h * 1.875f, h}});
    // With its pivot at the left, the label starts at 2.1 heights, which is 84 for a height of 40,
    // and takes the rest of the row: 216 of 300.
    CreateText(root, "Label", label, {{0, 0.5f}, {h * 2.1f, 0}, {at.size.x - h * 2.1f, h}, {0, 0.5f}},
               static_cast<int>(h * 0.45f), Color{40, 52, 70, 255})
        ->alignment = TextAnchor::MiddleLeft;
    auto* toggle = root.AddComponent<Toggle>();
    toggle->graphic = on;
    toggle->offGraphic = off;
    toggle->targetGraphic = off;
    // Comes after the pictures are assigned, because even a false that changes nothing makes
    // Toggle hide the picture that does not match. No event is raised.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* CreateSlider(GameObject& parent, const std::string& name, const Placement& at, float value) {
    Image* track = CreateImage(parent, name, "slider_track", at);
    GameObject& root = track->GetGameObject();
    RectTransform* fillArea =
        CreateRect(root, "Fill Area", {{0.5f, 0.5f}, {}, {at.size.x - 8, at.size.y - 8}});
    // The empty sprite name gives a plain colour block, and Stretch replaces the default placement
    // on the next line.
    Image* fill = CreateImage(fillArea->GetGameObject(), "Fill", "", {}, Color{255, 196, 64, 255});
    fill->GetRectTransform()->Stretch();
    // A 300x20 slider gets a 292x12 fill area, a 292x20 handle area and a 40x40 handle that
    // overhangs the track.
    RectTransform* handleArea =
        CreateRect(root, "Handle Slide Area", {{0.5f, 0.5f}, {}, {at.size.x - 8, at.size.y}});
    Image* handle = CreateImage(handleArea->GetGameObject(), "Handle", "slider_handle",
                                {{0, 0.5f}, {}, {at.size.y * 2.0f, at.size.y * 2.0f}});
    auto* slider = root.AddComponent<Slider>();
    slider->fillRect = fill->GetRectTransform();
    slider->handleRect = handle->GetRectTransform();
    slider->targetGraphic = handle;
    slider->SetValueWithoutNotify(value);
    return slider;
}

Dropdown* CreateDropdown(GameObject& parent, const std::string& name, const std::vector<std::string>& options,
                         const Placement& at) {
    Image* background = CreateImage(parent, name, "field_background", at);
    GameObject& root = background->GetGameObject();
    // On a field 300 wide the caption box runs from 16 to 252, leaving the right end to the arrow,
    // whose box is centred at 270.
    Text* caption = CreateText(root, "Label", "", {{0.5f, 0.5f}, {-16, 0}, {at.size.x - 64, at.size.y}},
                               static_cast<int>(at.size.y * 0.42f), Color{40, 52, 70, 255});
    caption->alignment = TextAnchor::MiddleLeft;
    CreateText(root, "Arrow", "\u25BC", {{1, 0.5f}, {-30, 0}, {40, at.size.y}},
               static_cast<int>(at.size.y * 0.35f), Color{80, 100, 130, 255});
    auto* dropdown = root.AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->targetGraphic = background;
    // Makes a list item as tall as the closed field.
    dropdown->itemHeight = at.size.y;
    dropdown->SetOptions(options);
    return dropdown;
}

InputField* CreateInputField(GameObject& parent, const std::string& name, const std::string& placeholderText,
                             const Placement& at) {
    Image* background = CreateImage(parent, name, "field_background", at);
    GameObject& root = background->GetGameObject();
    // The hint and the typed text share this box so that they line up, with 18 left free on each
    // side.
    const Placement inner{{0.5f, 0.5f}, {}, {at.size.x - 36, at.size.y}};
    Text* hint = CreateText(root, "Placeholder", placeholderText, inner, static_cast<int>(at.size.y * 0.42f),
                            Color{150, 160, 175, 255});
    hint->alignment = TextAnchor::MiddleLeft;
    Text* text =
        CreateText(root, "Text", "", inner, static_cast<int>(at.size.y * 0.42f), Color{30, 40, 55, 255});
    text->alignment = TextAnchor::MiddleLeft;
    // Text wraps by default; with that off, a long entry stays on one line and can run past the
    // box.
    text->wrap = false;
    auto* field = root.AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    field->targetGraphic = background;
    return field;
}

}  // namespace banked::engine::ui
