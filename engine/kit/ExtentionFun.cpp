/*
 * Puts text on labels and runs delayed handlers for game code. Label calls drop a null label, then
 * use the matching callback of one process-wide localizer, or show the raw text with a single
 * warning if that callback is empty. Delayed calls become routines on a host component, and the
 * caller gets back a closure that stops the routine.
 */
#include "engine/kit/ExtentionFun.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/Routine.h"

namespace banked::engine {
namespace {

// A function-local static is built on first use, so a call during another file's static
// initialization still finds it constructed.
LabelLocalizer& Localizer() {
    static LabelLocalizer localizer;
    return localizer;
}

// Without a localization layer texts show as given; say so once, not on every label.
void WarnNoLocalizer() {
    // Never reset, so uninstalling a localizer later logs nothing more.
    static bool warned = false;
    if (warned) return;
    warned = true;
    LogWarning("ExtentionFun", "no localization layer installed; label texts are shown untranslated");
}

void ShowOn(Graphic* label, const std::string& text) {
    if (!SetLabelText(label, text))
        LogWarning("ExtentionFun", "label text set on something that is no label");
}

}  // namespace

void ExtentionFun::SetLabelLocalizer(LabelLocalizer localizer) { Localizer() = std::move(localizer); }

void ExtentionFun::SetTextWithLocalization(Graphic* label, const TextArg& value) {
    if (label == nullptr) return;
    if (!std::holds_alternative<std::string>(value)) {
        ShowOn(label, TextArgText(value));
        return;
    }
    // setText and format are tested separately, so a localizer that fills in only one still works
    // for that one.
    if (Localizer().setText) {
        Localizer().setText(label, value);
        return;
    }
    WarnNoLocalizer();
    ShowOn(label, std::get<std::string>(value));
}

void ExtentionFun::FormatWithLocalization(Graphic* label, const std::string& format,
                                          const std::vector<TextArg>& args) {
    if (label == nullptr) return;
    if (Localizer().format) {
        Localizer().format(label, format, args);
        return;
    }
    WarnNoLocalizer();
    // The arguments go unused here, so any placeholders in the format appear literally.
    ShowOn(label, format);
}

void ExtentionFun::FormatWithLocalization(Graphic* label, const std::string& format, const TextArg& arg0) {
    // Naming the vector type selects the general overload, which holds the null check and the
    // fallback.
    FormatWithLocalization(label, format, std::vector<TextArg>{arg0});
}

void ExtentionFun::FormatWithLocalization(Graphic* label, const std::string& format, const TextArg& arg0,
                                          const TextArg& arg1) {
    FormatWithLocalization(label, format, std::vector<TextArg>{arg0, arg1});
}

void ExtentionFun::FormatWithLocalization(Graphic* label, const std::string& format, const TextArg& arg0,
                                          const TextArg& arg1, const TextArg& arg2) {
    FormatWithLocalization(label, format, std::vector<TextArg>{arg0, arg1, arg2});
}

ExtentionFun::Action ExtentionFun::SetTimeout(Component* host, Action handler, float delay) {
    if (host == nullptr) {
        LogError("ExtentionFun", "SetTimeout without a host; the handler will not run");
        return [] {};
    }
    // A delay of 0.5 waits half a second; 0 or -1 waits one frame, so the handler never runs
    // inside this call.
    Wait wait = delay > 0 ? WaitSeconds(delay) : WaitFrame();
    RoutineId id = host->StartRoutine(std::move(wait), [handler = std::move(handler)] {
        // Calling an empty std::function would throw, so an empty handler just lets the routine
        // end.
        if (handler) handler();
    });
    // A callable no-op is returned rather than an empty function, so callers can invoke the cancel
    // without testing it.
    if (id == 0) return [] {};  // the host refused (and logged why)
    // The host may be gone by the time the cancel runs: hold it weakly.
    return [weakHost = Handle<Component>(host), id] {
        if (Component* alive = weakHost.Get()) alive->StopRoutine(id);
    };
}

ExtentionFun::Action ExtentionFun::DoNextTick(Component* host, Action handler) {
    return SetTimeout(host, std::move(handler), 0.0f);
}

void ExtentionFun::Push(GameObject* instance) { MonoPool::Push(instance); }

}  // namespace banked::engine
