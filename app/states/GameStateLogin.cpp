/*
 * Connects the login panel to this state for the length of one visit. Enter finds the panel
 * through the screen root, wires its buttons and shows it; Exit undoes this in reverse, unwiring
 * before it hides and clears the view. The only way out offered here is the account button, which
 * asks the manager for the main menu.
 */
#include "app/states/GameStateLogin.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace banked::game {

void GameStateLogin::Enter(frame::GameManager* manager) {
    GM = manager;
    engine::Scene* scene = engine::Scene::Current();
    // Each lookup depends on the one before and yields an empty handle if that failed, so the
    // single test of vm below covers a missing scene, root, collection or panel.
    gameRoot = engine::Handle<engine::GameObject>(scene ? scene->FindWithTag("GameRoot") : nullptr);
    sourceCollection = engine::Handle<engine::SourceCollection>(
        gameRoot ? gameRoot->GetComponent<engine::SourceCollection>() : nullptr);
    vMLogin = engine::Handle<VMLogin>(
        sourceCollection ? sourceCollection->GetComponent<VMLogin>("Panel_LoginUI") : nullptr);
    VMLogin* vm = vMLogin.Get();
    if (!vm) {
        LogError("GameStateLogin", "no Panel_LoginUI in the screen root");
        return;
    }
    vm->Initialize();
    Wire(true);
    vm->Show();
}

void GameStateLogin::Exit(frame::GameManager*) {
    VMLogin* vm = vMLogin.Get();
    if (!vm) return;
    Wire(false);
    vm->Hide();
    vm->Clear();
}

// Adds or removes the same key and handler pairs from one table, so both directions stay matched.
// Needs a live vMLogin, which Enter and Exit check before calling.
void GameStateLogin::Wire(bool add) {
    struct Entry {
        const char* key;
        void (GameStateLogin::*handler)();
    };
    static constexpr Entry kButtons[] = {
        {"Button_GoogleLogin", &GameStateLogin::OnButton_GoogleLogin},
        {"Button_FaceBookLogin", &GameStateLogin::OnButton_FaceBookLogin},
        {"Button_VelmoraLogin", &GameStateLogin::OnButton_VelmoraLogin},
        {"Button_AccountLogin", &GameStateLogin::OnButton_AccountLogin},
    };
    VMLogin* vm = vMLogin.Get();
    for (const Entry& e : kButtons) {
        if (add)
            vm->AddBtnEvent(e.key, this, e.handler);
        else
            vm->RemoveBtnEvent(e.key, this, e.handler);
    }
}

void GameStateLogin::OnButton_AccountLogin() {
    GM->stateActionDuration = kMainActionDelay;
    GM->ChangeState(frame::GameStateId::GameStateMain);
}

}  // namespace banked::game
