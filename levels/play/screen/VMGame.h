#pragma once
// VMGame ("Panel_GameUI"): the play screen's view model. It binds no data; it owns the shake of
// the table camera: each shot shakes the view for a moment in proportion to its force.
#include "engine/camera/CameraRig.h"
#include "engine/scene/Routine.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMGame : public ui::VMBehaviour {
  public:
    // The table view's virtual camera, set when the screen is built.
    engine::Handle<engine::VirtualCamera> virtualCamera;
    // Amplitude gain of a full-strength shake.
    float shakeIntensity = 1.0f;
    // The noise of `virtualCamera` whose amplitude gain makes the shake (found by Initialize).
    engine::Handle<engine::VirtualCamera> channelPerlin;

    // Base initialisation; takes the camera's noise and activates the camera's object.
    void Initialize() override;
    void Show() override;
    // Does nothing: the play screen stays as it is when its mode leaves.
    void Hide() override;
    // Base clear, the shake stopped and zeroed, the camera's object deactivated.
    void Clear() override;

    // Shakes with gain normalizedForce x shakeIntensity for `duration` seconds, then zero.
    // A shake started while another runs replaces it.
    void Shake(float normalizedForce, float duration);
    // Stops a running shake and zeroes the gain.
    void StopShake();

    bool IsShaking() const { return shakeRoutine_ != 0 && IsRoutineRunning(shakeRoutine_); }

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMGame, ui::VMBehaviour)

  private:
    void SetGain(float gain);
    engine::RoutineId shakeRoutine_ = 0;
};

}  // namespace banked::levels
