#pragma once
// The main menu on the screens' root, run by a test on a clock of its own: a fresh GameMain
// over the real root template, with the player's record prepared beforehand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/menu/DemoTable.h"
#include "app/manager/GameManager.h"
#include "app/menu/GameMain.h"
#include "app/menu/VMMain.h"
#include "app/manager/GameManager.h"
#include "engine/scene/Scene.h"
#include "platform/UtcClock.h"
#include "platform/localization/LocalizationManager.h"
#include "progression/PlayerMgr.h"
#include "tests/app/game/GameRunner.h"

namespace banked::game::test {

// Hands the frames and fixed steps to the menu, as the main-menu state does.
class MenuTicker : public engine::Component {
  public:
    GameMain* menu = nullptr;
    void Update(float dt) override {
        if (menu) menu->UpdateSelf(dt);
    }
    void FixedUpdate(float dt) override {
        if (menu) menu->FixedUpdateSelf(dt);
    }
};

class MenuFixture : public ::testing::Test {
  protected:
    // Changes the saved player before the menu reads it.
    void Player(const std::function<void(progression::PlayerMgr&)>& change) {
        progression::PlayerMgr player(clock);
        player.InitPlayerInfo();
        change(player);
    }
    // `beforeEnter` sees the menu initialised, before its first frame.
    void Open(const std::function<void(GameMain&)>& beforeEnter = nullptr) {
        auto scene = std::make_unique<engine::Scene>("menu-test");
        scene->Instantiate("Prefabs/GameRootPrefab");
        game.Start(std::move(scene));
        frame::GameManager::Instance().Initialize(nullptr);
        menu = std::make_unique<GameMain>(clock);
        menu->Initialize();
        if (beforeEnter) beforeEnter(*menu);
        menu->Enter();
        game.S().CreateGameObject("MenuTicker")->AddComponent<MenuTicker>()->menu = menu.get();
        ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("Panel_MainUI"); }, 1));
    }
    VMMain& Main() { return *menu->vMMain.Get(); }
    progression::PlayerInfo Saved() {
        progression::PlayerMgr player(clock);
        player.InitPlayerInfo();
        return player.playerInfo();
    }
    void TearDown() override {
        if (engine::GameObject* ticker = menu ? game.S().FindIncludingInactive("MenuTicker") : nullptr)
            ticker->GetComponent<MenuTicker>()->menu = nullptr;
        menu.reset();
        game.Stop();
        frame::GameManager::Destory();
    }

    platform::ManualUtcClock clock{DateTime::UtcNow()};
    GameRunner game;
    std::unique_ptr<GameMain> menu;
};

}  // namespace banked::game::test
