/*
 * Puts a level into the editor in one of three ways: a new one on the standard table, a saved one,
 * or an old one converted. Each way stores the level in the editor before it changes to Edit,
 * whose Enter reads it at once. Where creating or converting gives no level, the load panel stays
 * and the editor keeps the level it had.
 */
#include "editors/level/LevelConversion.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorVideo.h"
#include "engine/kit/ExtentionFun.h"
#include "table/GamePool.h"

namespace banked::editors {

void PVEEditorSLoad::Enter(GamePVEEditor* usedObject) {
    editor = usedObject;
    editorLoadVM = editor->loadPanel;
    // No table is in play here: its aiming tools stay hidden.
    if (editor->gamePool) editor->gamePool->Waiting();
    if (!editorLoadVM) return;
    editorLoadVM->Initialize();
    editorLoadVM->AddBtnEvent("Button_CreateNew", this, [this] { OnButton_CreateNew(); });
    editorLoadVM->AddBtnEvent("Button_LoadPool", this, [this] { OnButton_LoadPool(); });
    editorLoadVM->AddBtnEvent("Button_LoadOld", this, [this] { OnButton_LoadOld(); });
    editorLoadVM->Show();
}

void PVEEditorSLoad::Exit(GamePVEEditor*) {
    if (!editorLoadVM) return;
    // The same three keys as bound in Enter; keep both lists in step.
    ClosePanel(*editorLoadVM, {"Button_CreateNew", "Button_LoadPool", "Button_LoadOld"}, kPVEPanelClosing);
}

void PVEEditorSLoad::OnButton_CreateNew() {
    engine::ExtentionFun::CLog("创建新球局配置!");
    auto level = NewLevelOnStandardTable();
    if (!level) return;
    editor->poolInfo = level;
    editor->sm->ChangeState(PVEEditorSId::Edit);
}

void PVEEditorSLoad::OnButton_LoadPool() {
    engine::ExtentionFun::CLog("加载球局配置!");
    GamePVEEditor* owner = editor;
    owner->OnPlatform_TryOpen(
        [owner](std::shared_ptr<levels::PVEPoolInfo> level) {
            // Stored before the state change, because Edit's Enter dereferences poolInfo without a
            // check.
            owner->poolInfo = std::move(level);
            owner->sm->ChangeState(PVEEditorSId::Edit);
        },
        "TitleLoadLevel");
}

void PVEEditorSLoad::OnButton_LoadOld() {
    engine::ExtentionFun::CLog("加载旧的球局配置!");
    GamePVEEditor* owner = editor;
    owner->OnPlatform_TryOpen(
        [owner](std::shared_ptr<LevelInfo> old) {
            auto level = ConvertLevelInfo(*old);
            // A failed conversion returns before poolInfo is touched.
            if (!level) return;
            owner->poolInfo = std::move(level);
            owner->sm->ChangeState(PVEEditorSId::Edit);
        },
        "TitleLoadOldLevel");
}

}  // namespace banked::editors
