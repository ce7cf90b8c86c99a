/*
 * Makes and cuts the links through which an editing state hears the table, and moves single balls
 * in and out of dragging. Listen and ReleaseListeners mirror each other, so a link added to one
 * needs its removal in the other. PickTouchedBall and DropPickedBall are likewise opposites,
 * swapping a ball between being touchable and having a drag control.
 */
#include "editors/common/TableEditState.h"

#include <algorithm>
#include <string>

#include "table/messages/DataEventType.h"
#include "core/pool/PoolCore.h"
#include "editors/common/BallLists.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "table/GamePool.h"

namespace banked::editors {

using core::PoolCore;
using engine::MsgCenter;

void TableEditState::Listen() {
    MsgCenter::AddListener(DataEventType::GameFreeballUpdate, this, &TableEditState::OnEvent_FreeballUpdate,
                           false);
    MsgCenter::AddListener(DataEventType::GameFreeballClick, this, &TableEditState::OnEvent_FreeballClick,
                           false);
    ListenToShotTools();
    MsgCenter::AddListener(DataEventType::GameBallTouch, this, &TableEditState::OnEvent_BallTouch, false);
    AttachCore();
    auto& core = PoolCore::current();
    // Both handlers capture this and are registered under it as owner, which is what lets
    // RemoveOwner find them; they have to be removed before the state is destroyed.
    core.onUpdatePoolStartWork.Add(this,
                                   [this](const std::shared_ptr<core::PoolInfo>& l) { OnStartWork(l); });
    core.onUpdatePoolFinishWork.Add(this,
                                    [this](const std::shared_ptr<core::PoolInfo>& l) { OnFinishWork(l); });
    active_ = true;
}

void TableEditState::ReleaseListeners() {
    active_ = false;
    MsgCenter::RemoveListener(DataEventType::GameFreeballUpdate, this,
                              &TableEditState::OnEvent_FreeballUpdate);
    MsgCenter::RemoveListener(DataEventType::GameFreeballClick, this, &TableEditState::OnEvent_FreeballClick);
    StopListeningToShotTools();
    MsgCenter::RemoveListener(DataEventType::GameBallTouch, this, &TableEditState::OnEvent_BallTouch);
    // The message center links are cut by now whether or not a core exists; the rest needs a
    // current core to detach from.
    if (!PoolCore::HasCurrent()) return;
    DetachCore();
    auto& core = PoolCore::current();
    core.onUpdatePoolStartWork.RemoveOwner(this);
    core.onUpdatePoolFinishWork.RemoveOwner(this);
}

std::shared_ptr<core::BallInfo> TableEditState::PickTouchedBall(table::GamePool& pool,
                                                                const core::BallInfoList& picked,
                                                                const core::BallInfo& ball) {
    engine::ExtentionFun::CLog(std::to_string(ball.idx) + "号球被触摸了！");
    auto record = PoolCore::current().BallAt(ball.idx);
    // A second touch of ball 3 while it is in picked ends here, so it gets no second drag control.
    // The list is not changed by this method: the caller has to add the returned record, or this
    // test cannot catch the repeat.
    if (!record || FindBall(picked, ball.idx)) return nullptr;
    pool.DisableGameBallTouch(record);
    pool.EnableBallFree(record);
    return record;
}

std::shared_ptr<core::BallInfo> TableEditState::DropPickedBall(table::GamePool& pool,
                                                               core::BallInfoList& picked, int idx) {
    auto record = PoolCore::current().BallAt(idx);
    pool.EnableGameBallTouch(record);
    pool.DisableBallFree(record);
    // Unlike picking, dropping edits the list itself. Null entries are kept, and an idx that is
    // not in the list removes nothing.
    std::erase_if(picked, [&](const auto& b) { return b && b->idx == idx; });
    return record;
}

}  // namespace banked::editors
