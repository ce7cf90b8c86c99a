#include "table/pieces/SceneObjectUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "table/view/PoolView.h"

namespace banked::table {

using engine::Camera;
using engine::Vec3;

namespace {

Camera* TaggedCamera(engine::Scene& scene, const char* tag) {
    engine::GameObject* o = scene.FindWithTag(tag);
    return o ? o->GetComponent<Camera>() : nullptr;
}

}  // namespace

void SceneObjectUI::Initialize() {
    cameraMain = Camera::Main();
    cameraUI = TaggedCamera(GetScene(), "UICamera");
    cameraUI3D = TaggedCamera(GetScene(), "UI3DCamera");
    // Everything in the world is drawn with the main camera's view: without a camera of its
    // own, a piece lives in the main camera's world.
    if (!cameraUI3D) cameraUI3D = cameraMain;
    if (!cameraMain) LogWarning("SceneObjectUI", "no main camera: pieces cannot find the table");
}

void SceneObjectUI::SetUIPosition(Vec3 position, float height) {
    uiPos = position;
    defaultH = height;
    // The interface is drawn in screen pixels; a camera tagged "UICamera" maps slots that
    // live in a world of their own.
    if (Camera* ui = cameraUI.Get()) {
        screenPoint = ui->WorldToScreenPoint(uiPos);
    } else {
        screenPoint = {uiPos.x, uiPos.y, 0};
    }
    Camera* camera3D = cameraUI3D.Get();
    if (!camera3D) {
        LogWarning("SceneObjectUI", "no camera for interface pieces: the piece stays where it is");
        return;
    }
    const float depth = camera3D->GetTransform().Position().y - defaultH - targetH2F;
    startPos = camera3D->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    GetTransform().SetPosition(startPos);
}

void SceneObjectUI::RefreshScale(float scale) { GetTransform().SetLocalScale({scale, scale, scale}); }

void SceneObjectUI::FallDownAni(float delay) {
    if (tween) tween->Kill();
    engine::Transform& t = GetTransform();
    const Vec3 rest = t.Position();
    t.SetPosition(rest + Vec3{0, 1, 0});
    auto fall = engine::DOMoveY(t, rest.y, 0.5f);
    fall->SetEase(engine::Ease::OutBounce).SetDelay(std::max(0.0f, delay));
    tween = fall;
}

void SceneObjectUI::Show() { GetGameObject().SetActive(true); }

void SceneObjectUI::Hide() {
    ClearAni();
    GetGameObject().SetActive(false);
}

void SceneObjectUI::Clear() {
    ClearAni();
    GetGameObject().SetActive(false);
    engine::ExtentionFun::Push(&GetGameObject());
}

void SceneObjectUI::ClearAni() {
    // Moved out first: a kill may run callbacks that look at these handles.
    if (auto t = std::move(tween)) t->Kill();
    if (auto s = std::move(sequence)) s->Kill();
    tween = nullptr;
    sequence = nullptr;
}

float SceneObjectUI::RestHeight() const {
    const Camera* main = cameraMain.Get();
    const Camera* camera3D = cameraUI3D.Get();
    if (!main || !camera3D) return targetH2F;
    return camera3D->GetTransform().Position().y - (main->GetTransform().Position().y - targetH2F);
}

Vec3 SceneObjectUI::TableTarget(int posx, int posy) const {
    const Camera* main = cameraMain.Get();
    const Camera* camera3D = cameraUI3D.Get();
    const Vec3 onTable = ToWorld(posx, posy, targetH2F);
    if (!main || !camera3D) return onTable;
    const Vec3 screen = main->WorldToScreenPoint(onTable);
    const float depth = main->GetTransform().Position().y - targetH2F;
    return camera3D->ScreenToWorldPoint({screen.x, screen.y, depth});
}

float SceneObjectUI::LiftScale(float lift, float viewDistance) {
    const float d = std::max(viewDistance, 1e-3f);
    // Past three quarters of the way to the eye the piece would fill the screen.
    const float nearest = 0.25f * d;
    return d / std::max(d - lift, nearest);
}

engine::EaseFunction SceneObjectUI::JumpEase() const {
    if (jumpCurve.Keys().empty()) return [](float t) { return t; };
    return [curve = jumpCurve](float t) { return curve.Evaluate(t); };
}

void SceneObjectUI::StartJump(Vec3 to, float power, float duration, float wait) {
    engine::Transform& t = GetTransform();
    sequence = engine::NewSequence();
    engine::Handle<SceneObjectUI> self(this);
    // The sequence itself has no object: it stops when its piece is gone.
    sequence->SetGuard([self] { return static_cast<bool>(self); });
    sequence->AppendInterval(std::max(0.0f, wait));
    auto jump = engine::DOJump(t, to, power, 1, duration);
    jump->SetEase(JumpEase());
    sequence->Append(jump);
    auto grow = engine::DOScale(t, 1.0f, duration);
    grow->SetEase(JumpEase());
    sequence->Join(grow);
    targetPos = to;
}

void SceneObjectUI::Finish(std::function<void()> onFinish) {
    if (!sequence) return;
    engine::Handle<SceneObjectUI> self(this);
    sequence->OnComplete([self, done = std::move(onFinish)] {
        if (auto* piece = self.Get()) piece->sequence = nullptr;
        if (done) done();
    });
}

void SceneObjectUI::LateUpdate(float) {
    const float lift = GetTransform().Position().y - RestHeight();
    ApplyLift(LiftScale(lift, liftViewDistance), lift);
}

void SceneObjectUI::ApplyLift(float magnify, float lift) {
    if (visual) visual->GetTransform().SetLocalScale({magnify, magnify, magnify});
    if (!shadow) return;
    const float up = std::max(lift, 0.0f);
    const Vec3 at = GetTransform().Position();
    // The light is above the upper left: the shadow slides down and right as the piece rises,
    // and grows fainter and softer.
    shadow->GetTransform().SetPosition(
        {at.x + 0.08f + 0.12f * up, RestHeight() - 0.2f, at.z - 0.1f - 0.15f * up});
    // (The shadow is a child: the piece's own scale already applies to it.)
    const float spread = 1.0f + 0.08f * up;
    shadow->size = {shadowSize.x * spread, shadowSize.y * spread};
    shadow->color.a = static_cast<uint8_t>(std::clamp(200.0f / (1.0f + 0.25f * up), 0.0f, 255.0f));
}

}  // namespace banked::table
