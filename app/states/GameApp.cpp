#include "app/states/GameApp.h"

#include <string>

#include "app/manager/GameManager.h"
#include "app/states/GameStates.h"
#include "core/pool/PoolCore.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "platform/PlinSDK.h"
#include "progression/SettingsMgr.h"

namespace banked::game {

using frame::GameManager;

void GameApp::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    engine::platform::SetTargetFrameRate(60);
    engine::platform::SetMultiTouchEnabled(false);
    engine::platform::SetScreenNeverSleep(true);
    // The player's choice about play statistics before anything could be recorded.
    progression::SettingsMgr::RestoreAnalyticsChoice();
    platform::PlinSDK::Instance().initialize(false);
    // The player's language before the first screen shows.
    progression::SettingsMgr::RestoreLanguage();
    GameManager::Instance().Initialize(this, RegisterGameStates, firstState);
}

void GameApp::Update(float deltaTime) { GameManager::Instance().Update(deltaTime); }

void GameApp::FixedUpdate(float deltaTime) { GameManager::Instance().FixedUpdate(deltaTime); }

void GameApp::OnApplicationPause(bool pause) {
    LogInfo("GameApp", std::string("暂停：") + (pause ? "True" : "False"));
    // Music and sounds hold where they are; the frame loop runs no step meanwhile.
    engine::AudioDevice::Instance().SetPaused(pause);
    GameManager::Instance().ApplicationPause(pause);
}

void GameApp::OnDestroy() {
    GameManager::Destory();
    // The worlds go with the screens that used them, while the physics library is surely
    // still loaded (releasing them from the core's static at exit may run after it is unloaded).
    core::PoolCore::DestoryCore();
}

engine::RoutineId GameApp::LoadingAsync(const std::string& loadingPath,
                                        std::function<void(const engine::PrefabRef&)> onFinish) {
    return StartRoutine(engine::WaitFrame(), [loadingPath, onFinish = std::move(onFinish)] {
        // Templates are built in code, so "loaded" means registered; a missing one is final.
        engine::PrefabRef prefab;
        if (engine::PrefabRegistry::Instance().Contains(loadingPath))
            prefab = engine::PrefabRegistry::Instance().Find(loadingPath);
        else
            LogError("GameApp", "no object template at '" + loadingPath + "'");
        if (onFinish) onFinish(prefab);
    });
}

}  // namespace banked::game
