/*
 * Compares this object's camera with the target in LateUpdate and writes just the values that
 * differ. The dirty flag acts as a switch: LateUpdate does not clear it, so copying goes on each
 * frame after one SetDirty.
 */
#include "table/helpers/CameraConstraint.h"

#include "engine/scene/GameObject.h"

namespace banked::table {

void CameraConstraint::Start() {
    // Start turns copying off, so SetDirty has to be called after it to have an effect.
    isDirty = false;
    cameraSelf = GetGameObject().GetComponent<engine::Camera>();
    transformTarget = target ? &target->GetTransform() : nullptr;
}

void CameraConstraint::LateUpdate(float) {
    if (!isDirty || !target || !cameraSelf) return;
    transformTarget = &target->GetTransform();  // the camera may have been replaced meanwhile
    // Each value only when it differs, so nothing is rewritten for no reason.
    if (cameraSelf->orthographic != target->orthographic) cameraSelf->orthographic = target->orthographic;
    if (cameraSelf->nearClipPlane != target->nearClipPlane) cameraSelf->nearClipPlane = target->nearClipPlane;
    if (cameraSelf->farClipPlane != target->farClipPlane) cameraSelf->farClipPlane = target->farClipPlane;
    if (cameraSelf->orthographicSize != target->orthographicSize)
        cameraSelf->orthographicSize = target->orthographicSize;
    if (cameraSelf->fieldOfView != target->fieldOfView) cameraSelf->fieldOfView = target->fieldOfView;
    engine::Transform& self = cameraSelf->GetTransform();
    const engine::Vec3 d = self.Position() - transformTarget->Position();
    // The squared distance is compared, so 1e-10 means offsets under 0.00001 units are ignored.
    if (d.Dot(d) >= 1e-10f) self.SetPosition(transformTarget->Position());
    const engine::Quaternion a = self.Rotation(), b = transformTarget->Rotation();
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // The dot product of two unit quaternions is 1 for equal rotations; this limit lets
    // differences of up to about 0.16 degrees stand. Opposite signs describe the same rotation but
    // give -1, which costs only an extra write.
    if (dot <= 0.999999f) self.SetRotation(b);
}

}  // namespace banked::table
