#pragma once
// The gallery's bound panel: a small profile screen whose every control is bound through a
// view model to a record, with a language switch that re-translates it live. Alone on its
// canvas it is "binding-gallery" (`banked --scene binding-gallery`); in the gallery it opens
// from a header button.
#include <memory>
#include <string>
#include <vector>

#include "ui/reflect/Reflect.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::engine {
class Scene;
class GameObject;
}  // namespace banked::engine

namespace banked::ui::gallery {

struct GalleryProfileInfo {
    std::string nickName = "Ann";
    int chips = 1250;
    int lives = 3;
    int maxLives = 5;
    int level = 8;
    bool music = true;
    float volume = 0.6f;
    bool vip = true;
};
BANKED_REFLECT(GalleryProfileInfo, nickName, chips, lives, maxLives, level, music, volume, vip)

class GalleryBindingVM : public VMBehaviour {
  public:
    // The language, by its own name ("English", "简体中文"), as a field a drop-down binds both ways.
    std::string Language() const;
    void SetLanguage(std::string code);
    // (maximum, current) for the lives bar, and (current, maximum) for its label.
    std::vector<int> LifeBar() const;
    std::vector<int> LifeText() const;

    // Also follows language changes made elsewhere, so the list shows the current one.
    void Initialize() override;
    void Clear() override;
    void OnDestroy() override;

    void OnButton_Language();
    void OnButton_AddChips();
    void OnButton_Life();

    const TypeInfo* GetDataContactType() const override { return &TypeOf<GalleryProfileInfo>(); }
    BANKED_VM(GalleryBindingVM, VMBehaviour, BANKED_PROPERTY_RW(language, Language, SetLanguage),
              BANKED_PROPERTY(lifeBar, LifeBar), BANKED_PROPERTY(lifeText, LifeText),
              BANKED_HANDLER(OnButton_Language), BANKED_HANDLER(OnButton_AddChips),
              BANKED_HANDLER(OnButton_Life))

    std::shared_ptr<GalleryProfileInfo> profile = std::make_shared<GalleryProfileInfo>();

  private:
    GalleryProfileInfo* Profile() const;
};

// Builds the panel under `parent` (a canvas object), binds it and shows the profile.
GalleryBindingVM* BuildBoundPanel(engine::Scene& scene, engine::GameObject& parent);

// The gallery's entry: a header button that shows the panel over the gallery.
void AddBoundPanelToGallery(engine::Scene& scene, engine::GameObject& galleryRoot);

// The panel alone on a canvas: the "binding-gallery" scene.
void BuildBindingGalleryScene(engine::Scene& scene);

}  // namespace banked::ui::gallery
