#pragma once
// Hearing the table's shot tools through the message center: the power bar sets the core's
// force, and a strike is previewed first, so the contacts it predicts are known, then played.
#include "table/messages/GameCtrUpdateType.h"
#include "core/model/HitInfo.h"

namespace banked::editors {

class ShotTools {
  public:
    virtual ~ShotTools() = default;
    void OnEvent_Power(const int& force, const GameCtrUpdateType& phase);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);

  protected:
    void ListenToShotTools();
    void StopListeningToShotTools();
};

}  // namespace banked::editors
