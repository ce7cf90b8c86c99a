/*
 * Builds a small profile panel and ties its controls to named fields through bindings collected on
 * a GalleryBindingVM. A name is either a field of the profile record or a property the view model
 * computes (language, lifeBar, lifeText). Input and button handlers change values through the
 * bound fields, and computed properties are marked dirty by hand. BuildBoundPanel puts the
 * bindings, button sources and drop-down source in place before it initialises the view model. The
 * panel serves two scenes, alone on a canvas or floating over the gallery.
 */
#include "scenes/gallery/BoundPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/LocalizedExtension.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingDropDown.h"
#include "ui/binding/BindingImage.h"
#include "ui/binding/BindingImageBar.h"
#include "ui/binding/BindingSlider.h"
#include "ui/binding/BindingTMP.h"
#include "ui/binding/BindingTMPInputField.h"
#include "ui/binding/BindingToggle.h"

namespace banked::ui::gallery {
namespace {

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using localization::LocalizationManager;

const Color kDark{40, 52, 70, 255};

// Binds a component on `object` to `field` of the view model.
template <class C>
C* BindTo(GalleryBindingVM& vm, GameObject& object, const std::string& field) {
    C* component = object.AddComponent<C>();
    // Awake runs here, before the callers set options such as isFormat or UpdateVMData on the
    // returned component.
    component->Awake();
    Binding binding;
    binding.Field = field;
    binding.bindingType = BindingType::BindingBehaviour;
    binding.SceneObject = &object;
    binding.bindingBehaviour = component;
    // The list takes a copy of the binding, but the copy points at the same component, so options
    // set later on the returned pointer still count.
    vm.bindings.push_back(binding);
    return component;
}

// A label whose text is a format with terms, bound to `field`.
BindingTMP* FormatLabel(GalleryBindingVM& vm, GameObject& parent, const std::string& name,
                        const std::string& format, const std::string& field, const eui::Placement& at,
                        int size = 26) {
    engine::Text* text = eui::CreateText(parent, name, format, at, size, kDark);
    text->alignment = engine::TextAnchor::MiddleLeft;
    BindingTMP* label = BindTo<BindingTMP>(vm, text->GetGameObject(), field);
    label->isFormat = true;  // the authored text is the format
    return label;
}

// A font with every shown script (the one a language names for its script; it also has Latin).
std::string AllScriptsFont() {
    // The first language that names a font wins. When none does, the result is empty and the
    // callers leave the widget's own font in place.
    for (const auto& language : LocalizationManager::Instance().Languages())
        if (!language.font.empty()) return language.font;
    return {};
}

// The label of a widget made by the builder, set through the localization layer.
void Localize(GameObject& widget, const std::string& text) {
    // A widget without a text among its children is left as it is.
    if (auto* label = widget.GetComponentInChildren<engine::Text>(true))
        localization::SetTextWithLocalization(label, text);
}

engine::Button* RegisteredButton(GalleryBindingVM& vm, GameObject& parent, const std::string& key,
                                 const std::string& label, const eui::Placement& at,
                                 const std::string& sprite) {
    engine::Button* button = eui::CreateButton(parent, key, label, at, sprite);
    Localize(button->GetGameObject(), label);
    // The key is also the object's name, and the handlers are named after it with "On" in front:
    // Button_AddChips goes with OnButton_AddChips. Rename them together.
    vm.buttonSources.push_back(ButtonSource{key, button, true, "", true});
    return button;
}

}  // namespace

// Empty while there is no information on a current language.
std::string GalleryBindingVM::Language() const {
    const localization::LanguageInfo* current = LocalizationManager::Instance().CurrentLanguageInfo();
    return current ? current->name : std::string();
}

// Matches on the name shown in the list, as Language() returns it, and passes on that language's
// code. A name that fits none changes nothing.
void GalleryBindingVM::SetLanguage(std::string name) {
    for (const auto& language : LocalizationManager::Instance().Languages())
        if (language.name == name) LocalizationManager::Instance().SetCurrentLanguage(language.code);
}

// The record holds an untyped pointer, so its type is checked before the cast. With no record, or
// one of another type, the result is null and the callers do nothing or return an empty list.
GalleryProfileInfo* GalleryBindingVM::Profile() const {
    const RecordRef* record = DataContext.AsRecord();
    return record && record->type == &TypeOf<GalleryProfileInfo>()
               ? static_cast<GalleryProfileInfo*>(record->object)
               : nullptr;
}

// The default profile gives {5, 3} here and {3, 5} in LifeText; the two consumers want opposite
// orders.
std::vector<int> GalleryBindingVM::LifeBar() const {
    const GalleryProfileInfo* p = Profile();
    return p ? std::vector<int>{p->maxLives, p->lives} : std::vector<int>{};
}

std::vector<int> GalleryBindingVM::LifeText() const {
    const GalleryProfileInfo* p = Profile();
    return p ? std::vector<int>{p->lives, p->maxLives} : std::vector<int>{};
}

void GalleryBindingVM::Initialize() {
    VMBehaviour::Initialize();
    // Removing first keeps a repeated Initialize from leaving two handlers for this view model.
    LocalizationManager::Instance().OnLocalizeEvent.RemoveOwner(this);
    LocalizationManager::Instance().OnLocalizeEvent.Add(this, [this] { SetDirty("language"); });
}

void GalleryBindingVM::Clear() {
    LocalizationManager::Instance().OnLocalizeEvent.RemoveOwner(this);
    VMBehaviour::Clear();
}

void GalleryBindingVM::OnDestroy() {
    // The handler captures `this`, so it has to be gone before the object is. Clear does the same,
    // and removing twice is expected, since either may come first.
    LocalizationManager::Instance().OnLocalizeEvent.RemoveOwner(this);
    VMBehaviour::OnDestroy();
}

void GalleryBindingVM::OnButton_Language() {
    // The next language in the list, through the bound field (so the drop-down follows).
    const auto languages = LocalizationManager::Instance().Languages();
    const std::string& current = LocalizationManager::Instance().CurrentLanguage();
    // The modulo wraps the list: with two languages, index 1 leads to (1 + 1) % 2 = 0. Returning
    // at once keeps a press to a single step, and a current code that is not in the list changes
    // nothing.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].code != current) continue;
        SetBindingFieldValue("language", Value(languages[(i + 1) % languages.size()].name));
        return;
    }
}

void GalleryBindingVM::OnButton_AddChips() {
    // Written through the bound field instead of straight into the record, so the chips label
    // follows: 1250 becomes 1350.
    if (GalleryProfileInfo* p = Profile()) SetBindingFieldValue("chips", Value(p->chips + 100));
}

void GalleryBindingVM::OnButton_Life() {
    GalleryProfileInfo* p = Profile();
    if (!p) return;
    // Counts down and refills after zero: 3, 2, 1, 0, then 5 again.
    SetBindingFieldValue("lives", Value(p->lives > 0 ? p->lives - 1 : p->maxLives));
    // Both are computed from `lives` under names of their own, so each is marked here for the bar
    // and its label to refresh.
    SetDirty("lifeBar");
    SetDirty("lifeText");
}

GalleryBindingVM* BuildBoundPanel(engine::Scene&, GameObject& parent) {
    // The languages are needed further down, for the drop-down's options and for the font that
    // covers both scripts.
    LocalizationManager::Instance().EnsureLoaded();
    engine::Image* panelImage =
        eui::CreateImage(parent, "Panel_Bound", "panel", {{0.5f, 0.5f}, {0, 0}, {680, 600}});
    GameObject& panel = panelImage->GetGameObject();
    auto* vm = panel.AddComponent<GalleryBindingVM>();

    engine::Text* title =
        eui::CreateText(panel, "Text_Title", "", {{0.5f, 1}, {0, -44}, {600, 52}}, 32, kDark, true);
    localization::SetTextWithLocalization(title, std::string("{Gallery/Title}"));

    // Greeting and level.
    FormatLabel(*vm, panel, "Text_Hello", "{Gallery/Hello}", "nickName",
                {{0, 1}, {40, -104}, {420, 44}, {0, 0.5f}}, 28);
    engine::Image* ball = eui::CreateImage(panel, "Image_Level", "ball_8", {{1, 1}, {-60, -104}, {56, 56}});
    BindingImage* levelImage = BindTo<BindingImage>(*vm, ball->GetGameObject(), "level");
    levelImage->isFormat = true;
    // The level is put into the sprite's name: level 8 shows "ball_8", the sprite the image was
    // created with.
    levelImage->formatString = "ball_{0}";
    FormatLabel(*vm, panel, "Text_Level", "{Gallery/Level}", "level",
                {{1, 1}, {-250, -104}, {150, 44}, {0, 0.5f}});

    // Chips.
    FormatLabel(*vm, panel, "Text_Chips", "{Gallery/Chips}", "chips",
                {{0, 1}, {40, -164}, {360, 44}, {0, 0.5f}});
    RegisteredButton(*vm, panel, "Button_AddChips", "{Gallery/AddChips}", {{1, 1}, {-130, -164}, {180, 56}},
                     "button_blue");

    // Lives: a bar and its label.
    engine::Image* track = eui::CreateImage(
        panel, "Image_LifeTrack", "", {{0, 1}, {40, -230}, {240, 24}, {0, 0.5f}}, Color{200, 208, 220, 255});
    // Centred in the 240 by 24 track at 236 by 20, which leaves a rim of 2 units all round.
    engine::Image* fill = eui::CreateImage(track->GetGameObject(), "Image_LifeFill", "",
                                           {{0.5f, 0.5f}, {0, 0}, {236, 20}}, Color{228, 72, 88, 255});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    BindTo<BindingImageBar>(*vm, fill->GetGameObject(), "lifeBar");
    FormatLabel(*vm, panel, "Text_Lives", "{Gallery/Lives}", "lifeText",
                {{0, 1}, {296, -230}, {160, 44}, {0, 0.5f}});
    RegisteredButton(*vm, panel, "Button_Life", "{Gallery/Life}", {{1, 1}, {-130, -230}, {180, 56}},
                     "button_orange");

    // Music switch and the VIP badge.
    engine::Toggle* music = eui::CreateToggle(panel, "Toggle_Music", "{Gallery/Music}",
                                              {{0, 1}, {40, -298}, {300, 52}, {0, 0.5f}});
    Localize(music->GetGameObject(), "{Gallery/Music}");
    // UpdateVMData is set on the controls the player can change (this switch, the slider, the name
    // field and the drop-down), so that their input goes back to the view model. The labels only
    // show values.
    BindTo<BindingToggle>(*vm, music->GetGameObject(), "music")->UpdateVMData = true;
    engine::Text* vip = eui::CreateText(panel, "GO_Vip", "VIP", {{1, 1}, {-130, -298}, {180, 48}}, 28,
                                        Color{214, 150, 20, 255}, true);
    BindTo<BindingActive>(*vm, vip->GetGameObject(), "vip");

    // Volume: a slider and a label bound to the same field.
    engine::Slider* volume =
        eui::CreateSlider(panel, "Slider_Volume", {{0, 1}, {40, -362}, {300, 22}, {0, 0.5f}}, 0.5f);
    BindTo<BindingSlider>(*vm, volume->GetGameObject(), "volume")->UpdateVMData = true;
    FormatLabel(*vm, panel, "Text_Volume", "{Gallery/Volume}", "volume",
                {{0, 1}, {372, -362}, {260, 44}, {0, 0.5f}});

    // The name, edited in place; the greeting follows.
    engine::InputField* name =
        eui::CreateInputField(panel, "Input_Name", "", {{0, 1}, {40, -434}, {300, 56}, {0, 0.5f}});
    BindTo<BindingTMPInputField>(*vm, name->GetGameObject(), "nickName")->UpdateVMData = true;
    engine::Text* nameLabel =
        eui::CreateText(panel, "Text_NameLabel", "", {{0, 1}, {372, -434}, {260, 44}, {0, 0.5f}}, 22, kDark);
    nameLabel->alignment = engine::TextAnchor::MiddleLeft;
    localization::SetTextWithLocalization(nameLabel, std::string("{Gallery/NameHint}"));

    // The language, both ways: pick it from the list or switch with the button.
    engine::Dropdown* languages =
        eui::CreateDropdown(panel, "Dropdown_Language", {}, {{0, 1}, {40, -514}, {300, 56}, {0, 0.5f}});
    // Both scripts appear in the list whatever the language: a font that has them all.
    if (languages->captionText && !AllScriptsFont().empty()) languages->captionText->font = AllScriptsFont();
    BindingDropDown* languageBinding = BindTo<BindingDropDown>(*vm, languages->GetGameObject(), "language");
    languageBinding->dropDownOptionsType = DropDownOptionsType::UseVMOptions;
    languageBinding->UpdateVMData = true;
    // The options are the languages' names because the bound field reads and writes names. Were
    // they codes, SetLanguage would find no match.
    for (const auto& language : LocalizationManager::Instance().Languages())
        vm->dropDownObjectOptions.push_back(language.name);
    vm->bindingDropDownSources.push_back(DropDownSource{"Dropdown_Language", languageBinding});
    // The switch names the other language in its own script, so its label keeps a font for both.
    engine::Button* switchButton =
        eui::CreateButton(panel, "Button_Language", "", {{1, 1}, {-130, -514}, {180, 56}});
    if (auto* label = switchButton->GetGameObject().GetComponentInChildren<engine::Text>(true);
        label && !AllScriptsFont().empty()) {
        label->font = AllScriptsFont();
    }
    Localize(switchButton->GetGameObject(), "{Gallery/Switch}");
    vm->buttonSources.push_back(ButtonSource{"Button_Language", switchButton, true, "", true});

    // The screen's life: bind, attach, show.
    vm->UpdateDataContext(Value::Record(vm->profile));  // the drop-down learns its view model
    // Keep this order: the bindings and sources above must be complete before Initialize, and the
    // same record is handed over again once it has run.
    vm->Initialize();
    vm->UpdateDataContext(Value::Record(vm->profile));
    vm->Show();
    return vm;
}

void BuildBindingGalleryScene(engine::Scene& scene) {
    scene.clearColor = Color{18, 38, 62, 255};
    eui::RegisterGeneratedSlices();
    engine::Canvas* canvas = eui::CreateCanvas(scene, "Canvas_Binding");
    BuildBoundPanel(scene, canvas->GetGameObject());
}

void AddBoundPanelToGallery(engine::Scene& scene, GameObject& galleryRoot) {
    // The panel floats over the gallery on a canvas of its own; a header button shows it.
    engine::Canvas* canvas = eui::CreateCanvas(scene, "Canvas_Bound", 10);
    GalleryBindingVM* vm = BuildBoundPanel(scene, canvas->GetGameObject());
    // BuildBoundPanel ends by showing the panel, so it is hidden here for the gallery to open
    // without it.
    vm->Hide();
    // Anchor and pivot are both the top right corner, so the button's right edge lies 6 units in
    // and its top edge 12 units down.
    engine::Button* open = eui::CreateButton(galleryRoot, "Button_Bound", "",
                                             {{1, 1}, {-6, -12}, {96, 56}, {1, 1}}, "button_blue");
    if (auto* label = open->GetGameObject().GetComponentInChildren<engine::Text>(true);
        label && !AllScriptsFont().empty()) {
        label->font = AllScriptsFont();
    }
    Localize(open->GetGameObject(), "{Gallery/Bound}");
    // The button and the panel live on different canvases, so the handler keeps a handle instead
    // of a bare pointer. If the panel has been destroyed, Get() gives null and the click does
    // nothing.
    engine::Handle<GalleryBindingVM> panel(vm);
    open->onClick.Add([panel] {
        if (GalleryBindingVM* shown = panel.Get()) {
            // The panel object's own active flag is the only record of whether it is shown, so the
            // button also follows a Hide or Show made elsewhere.
            if (shown->GetGameObject().ActiveSelf()) {
                shown->Hide();
            } else {
                shown->Show();
            }
        }
    });
}

}  // namespace banked::ui::gallery
