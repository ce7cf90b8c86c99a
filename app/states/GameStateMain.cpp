/*
 * Keeps a menu object alive from Enter to Exit and passes both kinds of tick on to it.
 */
#include "app/states/GameStateMain.h"

#include "app/states/GameApp.h"
#include "table/helpers/Audior.h"

namespace banked::game {

void GameStateMain::Enter(frame::GameManager* manager) {
    // Music is optional: with another kind of app or an empty handle the menu opens without it.
    if (auto* app = dynamic_cast<GameApp*>(manager->app))
        if (table::Audior* music = app->audiorMusic.Get()) music->PlayBgMusicByRandomStart(kMusicFadeSpeed);
    gameMain = std::make_unique<GameMain>();
    gameMain->Initialize();
    gameMain->Enter();
}

void GameStateMain::Update(frame::GameManager*, float deltaTime) {
    if (gameMain) gameMain->UpdateSelf(deltaTime);
}

void GameStateMain::FixedUpdate(frame::GameManager*, float deltaTime) {
    if (gameMain) gameMain->FixedUpdateSelf(deltaTime);
}

void GameStateMain::Exit(frame::GameManager*) {
    if (!gameMain) return;
    // Leave and Clear need the object, so reset comes last; ticks after it find a null pointer and
    // do nothing.
    gameMain->Leave();
    gameMain->Clear();
    gameMain.reset();
}

}  // namespace banked::game
