/*
 * Shows the search panel, from which the user opens an existing level or creates one; both ways
 * lead to the Edit state.
 */
#include "editors/turns/EditorStates.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/kit/ExtentionFun.h"
#include "table/GamePool.h"

namespace banked::editors {

void EditorStateSearch::Enter(GameEditor* editor) {
    GE = editor;
    vMEditorSearch = GE->searchPanel;
    // No table is in play here: its aiming tools stay hidden.
    if (GE->gamePool) GE->gamePool->Waiting();
    vMEditorCreatePop = GE->createPop;
    if (!vMEditorSearch) return;
    vMEditorSearch->Initialize();
    vMEditorSearch->AddBtnEvent("Button_Create", this, [this] { OnButton_Create(); });
    vMEditorSearch->AddBtnEvent("Button_Open", this, [this] { OnButton_Open(); });
    vMEditorSearch->Show();
}

void EditorStateSearch::Exit(GameEditor*) {
    if (!vMEditorSearch) return;
    ClosePanel(*vMEditorSearch, {"Button_Create", "Button_Open"}, kTurnPanelClosing);
    // Cleared so that a second Exit without an Enter returns early.
    vMEditorSearch = nullptr;
}

void EditorStateSearch::OnButton_Open() {
    engine::ExtentionFun::CLog("请求打开关卡。");
    // The callback captures the editor instead of this state, so it does not depend on the state
    // when the level arrives.
    GameEditor* editor = GE;
    editor->OnPlatform_TryOpen([editor](std::shared_ptr<LevelInfo> level) {
        // Must precede ChangeState, because EditorStateEdit::Enter dereferences levelInfo.
        editor->levelInfo = std::move(level);
        editor->stateMachine->ChangeState(EditorStateId::Edit);
    });
}

void EditorStateSearch::OnButton_Create() {
    engine::ExtentionFun::CLog("请求创建关卡。");
    if (!vMEditorCreatePop) return;
    vMEditorCreatePop->Initialize();
    vMEditorCreatePop->AddBtnEvent("Button_Confirm", this, [this] { OnCreateConfirm(true); });
    vMEditorCreatePop->AddBtnEvent("Button_Cancel", this, [this] { OnCreateConfirm(false); });
    vMEditorCreatePop->Show();
}

// Shared by both buttons. The popup is closed before the state changes, since Exit closes the
// search panel but not this popup. Confirming keeps whatever levelInfo the editor already holds.
void EditorStateSearch::OnCreateConfirm(bool confirmed) {
    vMEditorCreatePop->RemoveAllBtnEvents("Button_Confirm");
    vMEditorCreatePop->RemoveAllBtnEvents("Button_Cancel");
    vMEditorCreatePop->Clear();
    vMEditorCreatePop->Hide();
    if (confirmed) GE->stateMachine->ChangeState(EditorStateId::Edit);
}

}  // namespace banked::editors
