/*
 * Runs the start of the game as a chain of callbacks. Enter puts up the loading screen and
 * requests the root prefab, OnRootLoaded instantiates it and starts the hold, OnHoldOver changes
 * to the main menu, and FadeOut removes the loading screen. The fade is scheduled after the state
 * change is requested, so GM, sc and gameLoading must stay valid past Exit.
 */
#include "app/states/GameStateLoading.h"

#include "app/states/GameApp.h"
#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/PlinSDK.h"

namespace banked::game {

using frame::GameStateId;

void GameStateLoading::Enter(frame::GameManager* manager) {
    GM = manager;
    playerMgr = std::make_unique<progression::PlayerMgr>();
    playerMgr->InitPlayerInfo();
    auto* app = dynamic_cast<GameApp*>(GM->app);
    if (!app) {
        LogError("GameStateLoading", "no GameApp to load the screens with");
        return;
    }
    gameLoading = engine::Handle<engine::GameObject>(app->GetScene().Instantiate(kLoadingPrefab));
    // An empty sc is allowed: the later steps test it, so the menu is still reached when there is
    // no loading screen to hide or fade.
    sc = engine::Handle<engine::SourceCollection>(
        gameLoading ? gameLoading->GetComponent<engine::SourceCollection>() : nullptr);
    app->LoadingAsync(kRootPrefab, [this](const engine::PrefabRef& root) { OnRootLoaded(root); });
}

void GameStateLoading::OnRootLoaded(const engine::PrefabRef& root) {
    // Both logins come before the test of root, so they also run when the prefab failed to load.
    playerMgr->Login();
    platform::PlinSDK::Instance().Login();
    if (!root) return;  // the game stays on the loading screen
    GM->app->GetScene().Instantiate(root);
    engine::ExtentionFun::SetTimeout(
        GM->app, [this] { OnHoldOver(); }, kHoldSeconds);
}

void GameStateLoading::OnHoldOver() {
    if (engine::SourceCollection* collection = sc.Get())
        if (engine::GameObject* loading = collection->GetSceneObject("GO_Loading")) loading->SetActive(false);
    // Set before the change, so the delay is in place by the time the main state is entered.
    GM->stateActionDuration = kMainActionDelay;
    GM->ChangeState(GameStateId::GameStateMain);
    engine::ExtentionFun::DoNextTick(GM->app, [this] { FadeOut(); });
}

void GameStateLoading::FadeOut() {
    engine::CanvasGroup* panel =
        sc.Get() ? sc->GetComponent<engine::CanvasGroup>("Panel_LoadingUI") : nullptr;
    // The callback keeps its own copy of the handle, so it destroys the object this fade began
    // with, and does nothing if that is already gone.
    engine::Handle<engine::GameObject> loading = gameLoading;
    auto destroy = [this, loading] {
        if (engine::GameObject* o = loading.Get()) o->GetScene().Destroy(o);
        gameLoading = {};
    };
    if (!panel) {
        destroy();
        return;
    }
    // The tween holds a handle because the panel may be destroyed while it runs; the setter then
    // skips its write.
    engine::Handle<engine::CanvasGroup> group(panel);
    engine::TweenFloat(panel->alpha, 0.0f, kFadeSeconds,
                       [group](float a) {
                           if (auto* g = group.Get()) g->alpha = a;
                       })
        ->SetEase(engine::Ease::Linear)
        .OnComplete(destroy);
}

}  // namespace banked::game
