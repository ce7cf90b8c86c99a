#pragma once
// A scene with a top-down main camera and one canvas, for the level screens' view models;
// the term tables are loaded and English is current.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "platform/localization/LocalizationManager.h"

namespace banked::levels::testing {

class ScreensFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MsgCenter::ResetForTests();
        localization::LocalizationManager::Instance().EnsureLoaded();
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
        scene = std::make_unique<engine::Scene>("screens-test");
        engine::Scene::SetCurrent(scene.get());
        engine::GameObject* cam = scene->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 30, 0});
        cam->AddComponent<engine::Camera>()->orthographicSize = 640 / 72.0f;
        canvas = &engine::ui::CreateCanvas(*scene, "Canvas_Test")->GetGameObject();
    }
    void TearDown() override {
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
        scene.reset();
        engine::MonoPool::Clear();
        engine::MsgCenter::ResetForTests();
    }
    // Runs the scene for `seconds` of game time in 60 Hz frames.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) scene->Tick(1.0 / 60);
    }
    std::string TextOf(engine::GameObject& root, const std::string& path) const {
        engine::GameObject* o = root.FindChild(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<missing " + path + ">";
    }

    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* canvas = nullptr;
};

}  // namespace banked::levels::testing
