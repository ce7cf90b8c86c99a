#include "ui/pops/VMCancelConfirmPop.h"

#include "engine/core/Log.h"
#include "ui/pops/PopFrame.h"

namespace banked::ui {

void VMCancelConfirmPop::Initialize() {
    VMBehaviour::Initialize();
    if (!popConfig) popConfig = PopConfig::Load();
}

void VMCancelConfirmPop::SetInfo(std::string_view id, std::function<void()> onCancel,
                                 std::function<void()> onConfirm) {
    RemoveHandlers();
    if (onCancel) cancelToken_ = AddBtnEvent("Button_Close", std::move(onCancel));
    if (onConfirm) confirmToken_ = AddBtnEvent("Button_Confirm", std::move(onConfirm));
    const PopCancelConfirmInfo* info = popConfig ? popConfig->Find(id) : nullptr;
    if (!info) {
        LogError("VMCancelConfirmPop", "no confirmation texts for pop id '" + std::string(id) + "'");
        // Empty texts rather than the last pop's: never ask one question with another's words.
        shown_ = std::make_shared<PopCancelConfirmInfo>();
        UpdateDataContext(Value::Record(shown_));
        return;
    }
    // A copy the pop owns: the configuration may be read again while the pop is open.
    shown_ = std::make_shared<PopCancelConfirmInfo>(*info);
    UpdateDataContext(Value::Record(shown_));
}

void VMCancelConfirmPop::RemoveHandlers() {
    if (cancelToken_) RemoveBtnEvent("Button_Close", cancelToken_);
    if (confirmToken_) RemoveBtnEvent("Button_Confirm", confirmToken_);
    cancelToken_ = confirmToken_ = 0;
}

void VMCancelConfirmPop::Clear() {
    RemoveHandlers();
    VMBehaviour::Clear();
}

void VMCancelConfirmPop::Show() {
    VMBehaviour::Show();
    PlayPopOpen(GetGameObject());
}

}  // namespace banked::ui
