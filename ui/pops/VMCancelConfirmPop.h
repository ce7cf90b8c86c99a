#pragma once
// The confirmation pop ("Panel_CancelConfirmPop"): a title and a question chosen by pop id from
// the pop configuration, a close button that cancels and a confirm button.
//
//   pop->Initialize();
//   pop->SetInfo("ExitGame", [..] { close }, [..] { leave });
//   pop->Show();
//   ... on either answer: pop->Hide(); pop->Clear();
#include <functional>
#include <memory>
#include <string_view>

#include "ui/pops/PopConfig.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui {

class VMCancelConfirmPop : public VMBehaviour {
  public:
    std::shared_ptr<PopConfig> popConfig;

    // Base initialisation, then the pop configuration is read (once; kept across uses).
    void Initialize() override;
    // Adds onCancel to "Button_Close" and onConfirm to "Button_Confirm", then shows the texts of
    // the first entry with this id. An unknown id is logged and shows empty texts, never
    // those of the pop shown before (the buttons still answer, so the player is never stuck).
    void SetInfo(std::string_view id, std::function<void()> onCancel, std::function<void()> onConfirm);
    // Removes the two handlers of SetInfo, then the base clear.
    void Clear() override;
    // Base show with the pop's opening bounce.
    void Show() override;

    const TypeInfo* GetDataContactType() const override { return &TypeOf<PopCancelConfirmInfo>(); }
    BANKED_VM(VMCancelConfirmPop, VMBehaviour)

  private:
    void RemoveHandlers();
    std::shared_ptr<PopCancelConfirmInfo> shown_;
    engine::EventToken cancelToken_ = 0;
    engine::EventToken confirmToken_ = 0;
};

}  // namespace banked::ui
