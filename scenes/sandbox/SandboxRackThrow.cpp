#include "scenes/sandbox/SandboxRackThrow.h"

#include <algorithm>

#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/GameObject.h"
#include "table/view/GameBall.h"
#include "table/view/GameBallShadow.h"
#include "table/pieces/GameBallUI.h"
#include "table/GamePool.h"
#include "table/TablePrefabs.h"

namespace banked::table {

bool SandboxRackThrow::Throw(GamePool& pool, std::function<void()> onLanded) {
    // A second throw is refused here, before it could overwrite the pool, callback and pieces of
    // the first.
    if (IsRunning() || !core::PoolCore::HasCurrent()) return false;
    auto& core = core::PoolCore::current();
    if (!core.poolInfo) return false;
    const engine::Camera* main = engine::Camera::Main();
    pool_ = &pool;
    onLanded_ = std::move(onLanded);
    if (panel) panel->SetActive(true);
    size_t slot = 0;
    for (const auto& ball : core.poolInfo->ballInfos) {
        // Balls off the table take no slot, so ten live balls fill slots 0 to 9 without gaps.
        // Balls beyond the last slot simply keep their table view.
        if (ball->alive != 1 || slot >= slots.size()) continue;
        auto* piece = engine::MonoPool::Allocate<GameBallUI>(TablePrefabs::Get().ballUI);
        if (!piece) break;
        piece->Initialize();
        piece->Binding(ball);
        const engine::Rect r = slots[slot]->ScreenRect();
        piece->SetUIPosition({r.x + r.w / 2, r.y + r.h / 2, 0}, 0);
        // Sized to the slot, whatever the table's zoom; the jump brings it to table size.
        const float ppu = main ? main->PixelsPerUnitAt(piece->targetH2F) : 100.0f;
        const float diameter = 2 * piece->ballRadius * ppu;
        // For a slot 84 pixels wide and high, a fill of 0.7 and a ball 60 pixels across, the scale
        // is 58.8 / 60 = 0.98. A diameter of zero would divide by zero, so it falls back to 1.
        piece->RefreshScale(diameter > 0 ? slotFill * std::min(r.w, r.h) / diameter : 1.0f);
        piece->Show();
        // The drops are staggered: the first piece starts at once, the sixteenth after 0.45
        // seconds.
        piece->FallDownAni(0.03f * static_cast<float>(slot));
        ShowBallView(ball->idx, false);
        pieces_.emplace_back(piece);
        ballIdx_.push_back(ball->idx);
        ++slot;
    }
    if (pieces_.empty()) {
        if (panel) panel->SetActive(false);
        return false;
    }
    // The returned function is kept so that Cancel can call the timer off while the pieces still
    // wait in their slots.
    cancelHold_ = engine::ExtentionFun::SetTimeout(
        this, [this] { JumpAll(); }, holdSeconds);
    return true;
}

void SandboxRackThrow::JumpAll() {
    cancelHold_ = nullptr;
    if (panel) panel->SetActive(false);
    engine::Handle<SandboxRackThrow> self(this);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        GameBallUI* piece = pieces_[i].Get();
        if (!piece) continue;
        // The callback carries the ball's number, not its position in the list, because each
        // landing erases an entry and shifts those behind it.
        const int idx = ballIdx_[i];
        piece->JumpToTable(
            [self, idx] {
                if (auto* thrower = self.Get()) thrower->Land(idx);
            },
            0.1f * static_cast<float>(i));
    }
}

void SandboxRackThrow::Land(int ballIdx) {
    auto it = std::find(ballIdx_.begin(), ballIdx_.end(), ballIdx);
    // A landing that arrives after Cancel finds no entry and is ignored.
    if (it == ballIdx_.end()) return;
    const auto at = it - ballIdx_.begin();
    GameBallUI* piece = pieces_[size_t(at)].Get();
    ballIdx_.erase(it);
    pieces_.erase(pieces_.begin() + at);
    if (piece) piece->Clear();
    ShowBallView(ballIdx, true);
    if (!pieces_.empty()) return;
    // Moved out before the call, so the callback may start another throw without its new onLanded_
    // being wiped afterwards.
    auto done = std::move(onLanded_);
    onLanded_ = nullptr;
    if (done) done();
}

void SandboxRackThrow::Cancel() {
    if (cancelHold_) cancelHold_();
    cancelHold_ = nullptr;
    // The lists are emptied before any piece is cleared, so a landing reported during the clean-up
    // finds nothing to do in Land.
    auto pieces = std::move(pieces_);
    auto idx = std::move(ballIdx_);
    pieces_.clear();
    ballIdx_.clear();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (GameBallUI* piece = pieces[i].Get()) piece->Clear();
        ShowBallView(idx[i], true);
    }
    onLanded_ = nullptr;
    if (panel) panel->SetActive(false);
}

void SandboxRackThrow::ShowBallView(int ballIdx, bool show) {
    GamePool* pool = pool_.Get();
    if (!pool) return;
    // Looked up each time: a re-rack may have rebuilt the views since the throw began.
    if (GameBall* view = pool->GetGameBall(ballIdx)) {
        if (show)
            view->Show();
        else
            view->Hide();
    }
    // The shadow is a separate object, matched by ball number, and has to change with the ball or
    // it would lie on the table alone.
    for (GameBallShadow* shadow : pool->gameBallShadows) {
        if (!shadow->ballInfo || shadow->ballInfo->idx != ballIdx) continue;
        if (show)
            shadow->Show();
        else
            shadow->Hide();
    }
}

}  // namespace banked::table
