/*
 * Shakes the table view by setting an amplitude gain on the virtual camera and starting a delayed
 * routine that sets it back to zero. Initialize must run before Shake, since until then the gain
 * has no camera to go to.
 */
#include "levels/play/screen/VMGame.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace banked::levels {

void VMGame::Initialize() {
    ui::VMBehaviour::Initialize();
    // Both handles name the same camera, which carries its own noise gain.
    channelPerlin = virtualCamera;
    if (engine::VirtualCamera* camera = virtualCamera.Get()) {
        camera->GetGameObject().SetActive(true);
    } else {
        LogWarning("VMGame", "no virtual camera: shots will not shake the view");
    }
}

void VMGame::Show() { ui::VMBehaviour::Show(); }

void VMGame::Hide() {}

void VMGame::Clear() {
    ui::VMBehaviour::Clear();
    StopShake();
    if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->GetGameObject().SetActive(false);
}

void VMGame::SetGain(float gain) {
    if (engine::VirtualCamera* noise = channelPerlin.Get()) noise->amplitudeGain = gain;
}

void VMGame::Shake(float normalizedForce, float duration) {
    // Ends the earlier routine first, or its callback would cut the new shake short.
    StopShake();
    SetGain(normalizedForce * shakeIntensity);
    if (!IsActiveAndEnabled()) {
        // Without a live host no routine can end the shake: never leave the view shaking.
        LogWarning("VMGame", "shake asked of an inactive play screen; ignored");
        SetGain(0);
        return;
    }
    shakeRoutine_ = StartRoutineOnce(engine::WaitSeconds(duration), [this] {
        // Forgets the finished routine, so StopShake won't stop a stale id.
        shakeRoutine_ = 0;
        SetGain(0);
    });
}

void VMGame::StopShake() {
    if (shakeRoutine_ != 0) StopRoutine(shakeRoutine_);
    shakeRoutine_ = 0;
    SetGain(0);
}

}  // namespace banked::levels
