#pragma once
// Builds the login screen "Panel_LoginUI" under a canvas: the game's name over the table and
// four sign-in buttons (Google, Facebook, Velmora, account). `view` is its camera.
#include "app/states/VMLogin.h"
#include "engine/scene/Scene.h"

namespace banked::game {

VMLogin* BuildLoginScreen(engine::Scene& scene, engine::GameObject& canvas, engine::VirtualCamera* view);

}  // namespace banked::game
