/*
 * Turns a bound value into the sprite an image shows. A sprite value is used directly; any other
 * value becomes a text key, optionally picked from idxStrings by index and then formatted, and
 * that key is looked up in spriteSources or the sprite library.
 */
#include "ui/binding/BindingImage.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/localization/TextFormat.h"

namespace banked::ui {

// With duplicate keys the earlier entry wins, so list order matters.
engine::SpriteRef FindSprite(const std::vector<SpriteSource>& sources, std::string_view key) {
    for (const SpriteSource& source : sources)
        if (source.key == key) return source.sprite;
    return nullptr;
}

void BindingImage::Awake() {
    if (!image) image = engine::Handle<engine::Image>(GetGameObject().GetComponent<engine::Image>());
}

void BindingImage::updateBindingData(VMBehaviour*, const Binding& binding, const Value& value) {
    if (!UpdateSceneObject) return;
    engine::Image* target = image.Get();
    if (const SpriteRef* sprite = value.AsSprite()) {
        if (target) target->sprite = *sprite;
        // This path leaves afterFormatString alone, so it still holds the key of the last lookup.
        return;
    }
    Value key = value;
    if (isUseStringList) {
        std::optional<double> number = value.ToNumber();
        // Accepts whole numbers within the list only: with three names 0 to 2 pass, while -1, 1.5
        // and 3 do not.
        const bool inRange = number && *number >= 0 &&
                             *number == static_cast<double>(static_cast<long long>(*number)) &&
                             *number < static_cast<double>(idxStrings.size());
        if (!inRange) {
            LogWarning("BindingImage", "index " + value.ToText() + " of field " + binding.Field +
                                           " is outside its " + std::to_string(idxStrings.size()) + " names");
            key = Value();
        } else {
            key = Value(idxStrings[static_cast<std::size_t>(*number)]);
        }
    }
    // A value of nothing skips the format, so no key is made from the format's fixed text alone.
    if (isFormat && !key.IsNone()) {
        localization::FormatArg arg = key.ToFormatArg();
        afterFormatString =
            localization::FormatText(formatString, std::span<const localization::FormatArg>(&arg, 1));
    } else {
        afterFormatString = key.ToText();
    }
    // Screens built in code may leave the list empty and name sprites of the library.
    engine::SpriteRef found = spriteSources.empty() && !afterFormatString.empty()
                                  ? engine::SpriteLibrary::Instance().Get(afterFormatString)
                                  : FindSprite(spriteSources, afterFormatString);
    // When FindSprite has no match this assigns nullptr, so the previous sprite does not linger.
    if (target) target->sprite = found;
}

}  // namespace banked::ui
