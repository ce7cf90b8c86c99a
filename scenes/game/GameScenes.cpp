/*
 * Assembles the scene that hosts the game: one object carrying a music source, an Audior pointed
 * at that source, and the GameApp that receives both the music and the state to start in. The two
 * public builders share this assembly and differ in the first state they choose.
 */
#include "scenes/game/GameScenes.h"

#include "app/states/GameApp.h"
#include "app/states/GameRootPrefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "table/helpers/Audior.h"

namespace banked::game {

namespace {

GameApp* BuildStartScene(engine::Scene& scene, frame::GameStateId firstState) {
    // Done first, since BuildPvpScene instantiates a prefab by name as soon as this function
    // returns.
    RegisterGamePrefabs();
    scene.clearColor = engine::Color{14, 36, 30, 255};
    engine::GameObject* object = scene.CreateGameObject("GameApp");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->outputGroup = "Music";
    auto* music = object->AddComponent<table::Audior>();
    music->soundAudioSource = engine::Handle<engine::AudioSource>(source);
    for (const char* track : {"music_loop_01", "music_loop_02"}) music->AddClip(track);
    auto* app = object->AddComponent<GameApp>();
    app->audiorMusic = engine::Handle<table::Audior>(music);
    app->firstState = firstState;
    return app;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) { BuildStartScene(scene, frame::GameStateId::GameStateLoading); }

void BuildPvpScene(engine::Scene& scene) {
    BuildStartScene(scene, frame::GameStateId::GameStatePVP);
    // The screens' root is in place before the game starts, as the loading screen would leave it.
    scene.Instantiate("Prefabs/GameRootPrefab");
}

}  // namespace banked::game
