#pragma once
// Turns the first pointer into down, drag, up and click events on the table's touchable
// objects: a ray from the main camera through the pointer, nearest collider first. A press
// over the interface starts nothing; drags keep going to whatever took the press, carrying
// the point under the finger on whatever the ray meets first.
#include "engine/camera/Camera.h"
#include "engine/camera/Collider.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "table/helpers/TouchRayReceiver.h"

namespace banked::table {

class TouchRaycast : public engine::Component {
  public:
    engine::Camera* mainCamera = nullptr;
    engine::Vec3 touchPosition{};
    std::vector<engine::RaycastHit> raycastHits;
    engine::RaycastHit currentRaycastHit;
    engine::Handle<engine::GameObject> downTrans, moveTrans, upTrans;
    bool isDragging = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // One pointer event (the scene's input calls it; tests may call it directly).
    void OnPointer(const engine::PointerEvent& event);

  private:
    bool Cast();  // false when the gesture must be ignored (no camera, over the interface)
    TouchRayReceiver* EligibleReceiver(engine::GameObject* object) const;
    void Down();
    void Drag();
    void Up();

    engine::InputListenerId listener_ = 0;
    int pointerId_ = -1;  // the pointer of the current gesture
};

}  // namespace banked::table
