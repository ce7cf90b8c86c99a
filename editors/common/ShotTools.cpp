/*
 * Forwards power and strike messages to whichever pool core is current when they arrive. The
 * strike's own HitInfo is ignored, so the shot uses what the core already holds.
 */
#include "editors/common/ShotTools.h"

#include "table/messages/DataEventType.h"
#include "core/pool/PoolCore.h"
#include "engine/messages/MsgCenter.h"

namespace banked::editors {

using engine::MsgCenter;

void ShotTools::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    core::PoolCore::current().SetForce(force);
}

void ShotTools::OnEvent_HitBall(const core::HitInfo&) {
    auto& core = core::PoolCore::current();
    core.PreviewHitBall();
    core.HitBall();
}

void ShotTools::ListenToShotTools() {
    MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &ShotTools::OnEvent_Power, false);
    MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &ShotTools::OnEvent_HitBall, false);
}

// Removal names the same event, owner and method as ListenToShotTools; a listener added there
// needs its counterpart here.
void ShotTools::StopListeningToShotTools() {
    MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &ShotTools::OnEvent_Power);
    MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this, &ShotTools::OnEvent_HitBall);
}

}  // namespace banked::editors
