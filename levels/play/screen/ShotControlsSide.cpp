#include "levels/play/screen/ShotControlsSide.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "table/controls/GameAimWheel.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSpinBtn.h"
#include "table/GamePool.h"
#include "table/replay/ReplayControls.h"

namespace banked::levels {
namespace {

// A control anchored to one side edge of the screen, put against the other edge at the same
// distance.
void AgainstSide(engine::Component* control, bool left) {
    auto* rect = control ? control->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const float edge = left ? 0.0f : 1.0f;
    rect->SetAnchors({edge, rect->anchorMin.y}, {edge, rect->anchorMax.y});
    const engine::Vec2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({left ? std::abs(at.x) : -std::abs(at.x), at.y});
}

}  // namespace

void PlaceShotControls(table::GamePool& pool, engine::VirtualCamera* tableView, bool left) {
    AgainstSide(pool.powerBar, left);
    AgainstSide(pool.spinBtn, left);
    AgainstSide(pool.aimWheel, !left);  // the fine-aim wheel stands across the table from the bar
    if (table::ReplayControls* replay = table::ReplayControlsOf(pool)) {
        AgainstSide(replay->replayButton, left);
        AgainstSide(replay->speedButton, left);
    }
    if (!tableView) return;
    // The view's centre sits right of the table's for the right-hand column (the table shows
    // left of the screen's middle); mirrored, the table shows right of it.
    engine::Transform& view = tableView->GetTransform();
    const engine::Vec3 at = view.Position();
    view.SetPosition({left ? -std::abs(at.x) : std::abs(at.x), at.y, at.z});
}

}  // namespace banked::levels
