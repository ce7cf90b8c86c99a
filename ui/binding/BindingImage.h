#pragma once
// Shows a sprite chosen by the value: a sprite value directly, otherwise the sprite whose key
// is the value's text form (after picking from idxStrings by index, and formatting).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/sprite/Sprite.h"
#include "ui/binding/BindingBehaviour.h"

namespace banked::engine {
class Image;
}

namespace banked::ui {

struct SpriteSource {
    std::string key;
    engine::SpriteRef sprite;
};

// The first sprite whose key equals `key` exactly, or nullptr.
engine::SpriteRef FindSprite(const std::vector<SpriteSource>& sources, std::string_view key);

class BindingImage : public BindingBehaviour {
  public:
    std::vector<SpriteSource> spriteSources;
    engine::Handle<engine::Image> image;
    bool isFormat = false;
    std::string formatString;
    bool isUseStringList = false;
    std::vector<std::string> idxStrings;
    std::string afterFormatString;  // the key last looked up

    void updateBindingData(VMBehaviour* vm, const Binding& binding, const Value& value) override;
    void Awake() override;
};

}  // namespace banked::ui
