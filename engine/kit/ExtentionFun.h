#pragma once
// ExtentionFun: small shared helpers of the game code: delayed and next-frame actions hosted
// on a scene component, the debug log, the pool shorthand and GetOrAddConponent.
//
// The label functions take a Text or RichText label (as its Graphic) and route texts through
// the installed LabelLocalizer.
//
// Delayed actions are routines of their host: they run only while the host's object is
// active and alive. Deactivating or destroying the host drops a pending handler for good.
#include <functional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/DebugLog.h"
#include "engine/ui/LabelText.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace banked::engine {

class ExtentionFun {
  public:
    using Action = std::function<void()>;

    // Runs `handler` after `delay` seconds of game time, or in the next frame when `delay` is
    // 0 or less (never at once). The returned action cancels it; once the handler ran, or
    // when nothing could be started (no host, an inactive host: logged), it does nothing.
    static Action SetTimeout(Component* host, Action handler, float delay);
    // Runs `handler` in the next frame on `host`; returns the same kind of cancel action.
    static Action DoNextTick(Component* host, Action handler);

    // The developer's debug log (engine/core/DebugLog.h), under the name the game code calls.
    static void CLog(std::string_view text, std::string_view tag = {}) { engine::CLog(text, tag); }
    static void CLog(std::string_view text, Color color, std::string_view tag = {}) {
        engine::CLog(text, color, tag);
    }
    static void SetCLogEnabled(bool enabled) { engine::SetCLogEnabled(enabled); }
    static bool CLogEnabled() { return engine::CLogEnabled(); }

    // A non-text value is shown by its text form directly; a text goes through the label's
    // localization. Nothing happens for no label.
    static void SetTextWithLocalization(Graphic* label, const TextArg& value);
    // The label's localization formats `format` with the arguments.
    static void FormatWithLocalization(Graphic* label, const std::string& format,
                                       const std::vector<TextArg>& args);
    static void FormatWithLocalization(Graphic* label, const std::string& format, const TextArg& arg0);
    static void FormatWithLocalization(Graphic* label, const std::string& format, const TextArg& arg0,
                                       const TextArg& arg1);
    static void FormatWithLocalization(Graphic* label, const std::string& format, const TextArg& arg0,
                                       const TextArg& arg1, const TextArg& arg2);
    // Installed by the localization layer at start-up; an empty one uninstalls it.
    static void SetLabelLocalizer(LabelLocalizer localizer);

    // MonoPool::Push.
    static void Push(GameObject* instance);

    template <typename T>
    static T* GetOrAddConponent(GameObject* obj) {
        return obj ? obj->GetOrAddConponent<T>() : nullptr;
    }
};

}  // namespace banked::engine
