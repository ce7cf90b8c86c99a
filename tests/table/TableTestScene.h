/*
 * Gives each test a fresh scene in which a GamePool is wired by hand to its prefabs, a GameTable
 * with a touch receiver and a GameSighter, then initialised on the layout. Tests change the shared
 * core through Core(), the views follow by its events, and Tick() lets time pass in steps of a
 * sixtieth of a second. The message centre, the MonoPool and the core are global, so TearDown
 * clears them before the next test.
 */
#pragma once
// A scene with a real table view on the standard layout (no renderer, no sandbox mode), for
// tests of how the views follow the pool core.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "engine/scene/MonoPool.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/Scene.h"
#include "table/view/GameBall.h"
#include "table/view/GameBallShadow.h"
#include "table/GamePool.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameTable.h"
#include "table/TablePrefabs.h"

namespace banked::table::testing {

class TableFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MsgCenter::ResetForTests();
        scene = std::make_unique<engine::Scene>("table-test");
        engine::Scene::SetCurrent(scene.get());
        const auto& prefabs = TablePrefabs::Get();
        auto* o = scene->CreateGameObject("GamePool");
        pool = o->AddComponent<GamePool>();
        // The prefabs, the table and the sighter must be set before Initialize, which builds and
        // connects the views.
        pool->ballPrefab = prefabs.ball;
        pool->ballShadowPrefab = prefabs.shadow;
        pool->bagPrefab = prefabs.bag;
        pool->ballInHolePrefab = prefabs.ballInHole;
        pool->ballCtrPrefab = prefabs.ballCtr;
        auto* t = scene->CreateGameObject("GameTable");
        pool->table = t->AddComponent<GameTable>();
        pool->table->tableTouch = t->AddComponent<TouchRayReceiver>();
        pool->sighter = scene->CreateGameObject("GameSighter")->AddComponent<GameSighter>();
        layout = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
        ASSERT_TRUE(layout);
        ASSERT_TRUE(pool->Initialize(layout));
    }
    void TearDown() override {
        // Clear runs while the scene still owns the pool, as the pointer is dead after
        // scene.reset(). It is null if SetUp stopped early.
        if (pool) pool->Clear();
        scene.reset();
        engine::MonoPool::Clear();
        core::PoolCore::DestoryCore();
        engine::MsgCenter::ResetForTests();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Tick(1.0 / 60);
    }
    core::PoolCore& Core() { return core::PoolCore::current(); }

    std::unique_ptr<engine::Scene> scene;
    GamePool* pool = nullptr;
    std::shared_ptr<core::PoolInfo> layout;
};

}  // namespace banked::table::testing
