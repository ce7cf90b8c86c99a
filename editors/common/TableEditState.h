#pragma once
// What the edit states of both level editors share. While a state edits it hears the table's
// tools through the message center (a drag control moved or tapped its ball, the power bar
// and the strike (see ShotTools), a touched ball) and the table core (its state changes, a
// shot's start and its end), and it cuts those links on exit or when the scene goes.
//
// The editor's part (a derived edit state) answers the touches, the drags, the core's state
// changes and the shots; the picking and letting go of a ball for dragging are shared.
#include <memory>

#include "table/messages/GameCtrUpdateType.h"
#include "core/model/PoolInfo.h"
#include "core/pool/PoolCoreStateId.h"
#include "editors/common/EditorLinks.h"
#include "editors/common/ShotTools.h"

namespace banked::table {
class GamePool;
}

namespace banked::editors {

class TableEditState : public EditorLinks, public ShotTools {
  public:
    virtual void OnEvent_BallTouch(const core::BallInfo& ball) = 0;
    virtual void OnEvent_FreeballUpdate(const core::BallInfo& ball, const GameCtrUpdateType& phase) = 0;
    virtual void OnEvent_FreeballClick(const core::BallInfo& ball) = 0;
    virtual void OnStartWork(const std::shared_ptr<core::PoolInfo>& layout) = 0;
    virtual void OnFinishWork(const std::shared_ptr<core::PoolInfo>& layout) = 0;
    void ReleaseListeners() override;

  protected:
    // Every link above made; the state is active from here until ReleaseListeners.
    void Listen();

    // A touched ball taken for dragging: logged, its view no longer touchable, a drag control
    // on it. The core's record of the ball, for the caller to keep; nullptr (and nothing
    // done) when the core has no such ball or it is in `picked` already.
    static std::shared_ptr<core::BallInfo> PickTouchedBall(table::GamePool& pool,
                                                           const core::BallInfoList& picked,
                                                           const core::BallInfo& ball);
    // A dragged ball let go (its drag control tapped): its view touchable again, its drag
    // control gone, and out of `picked`. The core's record of the ball.
    static std::shared_ptr<core::BallInfo> DropPickedBall(table::GamePool& pool, core::BallInfoList& picked,
                                                          int idx);

    // True from Listen until the links are cut: a glide that lands later finds the state gone.
    bool active_ = false;
};

}  // namespace banked::editors
