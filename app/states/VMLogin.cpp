/*
 * Switches the login camera together with the panel; without a camera only the base behaviour
 * runs.
 */
#include "app/states/VMLogin.h"

namespace banked::game {

void VMLogin::Show() {
    VMBehaviour::Show();
    if (auto* camera = virtualCamera.Get()) camera->GetGameObject().SetActive(true);
}

void VMLogin::Hide() {
    VMBehaviour::Hide();
    if (auto* camera = virtualCamera.Get()) camera->GetGameObject().SetActive(false);
}

}  // namespace banked::game
