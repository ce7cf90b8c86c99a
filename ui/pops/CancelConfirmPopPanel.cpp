/*
 * Assembles the confirmation pop on the shared frame and returns its view model. The title and
 * content labels start empty and are filled through bindings to the record the view model shows.
 * The two buttons are registered under their object names, the same names the view model uses when
 * it adds its handlers.
 */
#include "ui/pops/CancelConfirmPopPanel.h"

#include "ui/binding/BindingTMP.h"
#include "ui/pops/PopFrame.h"
#include "ui/pops/PopKeys.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::ui {

VMCancelConfirmPop* BuildCancelConfirmPop(engine::GameObject& parent) {
    // No corner close button: the frame would name it "Button_Close" as well, the name the cancel
    // button below is registered under.
    PopFrame frame = BuildPopFrame(parent, "Panel_CancelConfirmPop", {600, 440}, "", false);
    auto* vm = frame.root->AddComponent<VMCancelConfirmPop>();
    BindComponent<BindingTMP>(*vm, frame.title->GetGameObject(), "title");

    engine::Text* content =
        BuildPopText(*frame.card, "TMP_Content", "", {{0.5f, 0.5f}, {0, 24}, {520, 170}}, 30, kPopInk);
    BindComponent<BindingTMP>(*vm, content->GetGameObject(), "content");

    // The two x offsets are 276 apart, so buttons 240 wide leave a gap of 36 between them.
    engine::Button* cancel = BuildPopButton(*frame.card, "Button_Close", "{Common/Cancel}",
                                            {{0.5f, 0}, {-138, 78}, {240, 92}}, "button_grey");
    engine::Button* confirm = BuildPopButton(*frame.card, "Button_Confirm", "{Pop/Confirm}",
                                             {{0.5f, 0}, {138, 78}, {240, 92}}, "button_green");
    RegisterButton(*vm, cancel);
    RegisterButton(*vm, confirm);
    auto* keys = frame.root->AddComponent<PopKeys>();
    keys->primary = confirm;
    keys->cancel = cancel;
    frame.root->SetActive(false);
    return vm;
}

}  // namespace banked::ui
