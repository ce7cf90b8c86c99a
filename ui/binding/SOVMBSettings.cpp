/*
 * Loads the shared click settings through the resource system and replaces a missing or unreadable
 * asset with the struct's defaults, so callers need no error path.
 */
#include "ui/binding/SOVMBSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace banked::ui {

SOVMBSettings LoadSOVMBSettings() {
    constexpr const char* kPath = "SOs/SOVMBSettings";
    std::optional<std::string> text = engine::Resources::Instance().LoadText(kPath);
    if (!text) {
        LogWarning("VMBehaviour", std::string("no settings asset ") + kPath + "; buttons click silently");
        return SOVMBSettings{};
    }
    std::optional<SOVMBSettings> settings = FromJsonText<SOVMBSettings>(*text, kPath);
    // A failed parse discards the whole asset.
    return settings ? *settings : SOVMBSettings{};
}

}  // namespace banked::ui
