/*
 * Puts one pool table on screen and ties it to the shared PoolCore, which runs the simulation.
 * Initialize loads a layout into the core, hooks three of its events, takes ball, shadow and
 * pocket views from MonoPool and binds the aiming tools; Clear undoes this. In between, the owner
 * passes in ticks through UpdateSelf and FixedUpdateSelf and switches the tools with Playing,
 * Looking, Waiting and HitWithAni. Contacts come back from the core as events that play a sound
 * and, for ball and cushion hits, show a pooled spark. Tools and the audio player are optional, so
 * their pointers are tested before use.
 */
#include "table/GamePool.h"

#include "core/model/PoolConfig.h"
#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/MonoPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "table/view/GameBag.h"
#include "table/view/GameBall.h"
#include "table/controls/GameBallCtr.h"
#include "table/view/GameBallShadow.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameSpinBtn.h"
#include "table/controls/GameSpinCtr.h"
#include "table/controls/GameAimWheel.h"
#include "table/controls/GameTable.h"
#include "table/view/PoolView.h"

namespace banked::table {

using core::PoolCore;

bool GamePool::Initialize() { return Initialize(core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD)); }

// The name is the part after the folder: "X" loads "Configs/Pool/X". A null layout is caught by
// the shared overload below, which logs it and returns false.
bool GamePool::Initialize(std::string_view poolInfoName) {
    return Initialize(core::PoolConfig::ReadyConfig("Configs/Pool/" + std::string(poolInfoName)));
}

bool GamePool::Initialize(const std::shared_ptr<core::PoolInfo>& poolInfo) {
    // The lists are emptied before the checks, so a call that fails leaves no views listed.
    gameBalls.clear();
    gameBallShadows.clear();
    gameBags.clear();
    gameBallCtrs.clear();
    if (!poolInfo) {
        LogError("table", "no table layout to show");
        return false;
    }
    auto& core = PoolCore::current();
    if (!core.Initialize(poolInfo)) {
        LogError("table", "the pool core refused the table layout");
        return false;
    }
    // Stored after the core has accepted the layout. EnableBallFree reads the desk edges from it
    // and EnableBallsFree the ball list.
    poolInfo_ = poolInfo;
    // Clear removes these same three object and method pairs, so a handler added here needs its
    // Remove there.
    core.onHitBall.Add(this, &GamePool::OnEvent_HitBallUpdate);
    core.onUpdateBall2Ball.Add(this, &GamePool::OnEvent_Ball2Ball);
    core.onUpdateBall2Wall.Add(this, &GamePool::OnEvent_Ball2Wall);
    engine::GameObject* root = &GetGameObject();
    for (const auto& hole : poolInfo->holeInfos) {
        auto* bag = engine::MonoPool::Allocate<GameBag>(bagPrefab, root);
        // A pocket without a view is skipped, so positions in gameBags need not match those in
        // holeInfos.
        if (!bag) continue;
        bag->Initialize(ballInHolePrefab, root);
        // A bag that already has its own audio player keeps it.
        if (!bag->audior) bag->audior = audior;
        bag->Binding(hole);
        bag->Show();
        gameBags.push_back(bag);
    }
    for (const auto& ball : poolInfo->ballInfos) {
        if (auto* view = engine::MonoPool::Allocate<GameBall>(ballPrefab, root)) {
            view->Initialize();
            view->Binding(ball);
            view->Hide();
            gameBalls.push_back(view);
        }
        // The shadow also needs the desk record; a layout without one gets a default DeskInfo in
        // its place.
        if (auto* shadow = engine::MonoPool::Allocate<GameBallShadow>(ballShadowPrefab, root)) {
            shadow->Binding(ball, poolInfo->deskInfo ? *poolInfo->deskInfo : core::DeskInfo{});
            shadow->Hide();
            gameBallShadows.push_back(shadow);
        }
    }
    // The cue ball is the first entry of ballInfos. With no balls the sight and the table touch
    // are bound to null.
    auto cue = poolInfo->ballInfos.empty() ? nullptr : poolInfo->ballInfos[0];
    if (sighter) {
        sighter->Initialize();
        sighter->Binding(cue, core.sightInfo);
    }
    if (table) {
        table->Initialize();
        table->Binding(cue, core.hitInfo);
    }
    if (powerBar) {
        powerBar->Initialize();
        powerBar->Binding(core.hitInfo);
    }
    if (spinBtn) {
        spinBtn->Initialize();
        spinBtn->Binding(core.hitInfo);
    }
    if (spinCtr) {
        spinCtr->Initialize();
        spinCtr->Binding(core.hitInfo);
    }
    if (aimWheel) aimWheel->Binding(core.hitInfo);
    // A new table takes no shot until its owner says it may (Playing), whatever the last
    // owner of this view left showing.
    HideShotControls();
    // HideShotControls leaves the sight alone, because Looking shows it without the other
    // controls, so it is hidden separately.
    if (sighter) sighter->Hide();
    return true;
}

// Each view is unbound, hidden and then cleared before its list is emptied, since the lists hold
// the pointers used to reach them. The tools are hidden first and unbound after that.
void GamePool::Clear() {
    for (GameBall* b : gameBalls) {
        b->Unbinding();
        b->Hide();
        b->Clear();
    }
    gameBalls.clear();
    for (GameBallShadow* s : gameBallShadows) {
        s->Unbinding();
        s->Hide();
        s->Clear();
    }
    gameBallShadows.clear();
    for (GameBag* g : gameBags) {
        g->Unbinding();
        g->Hide();
        g->Clear();
    }
    gameBags.clear();
    for (GameBallCtr* c : gameBallCtrs) {
        c->Unbinding();
        c->Hide();
        c->Clear();
    }
    auto& core = PoolCore::current();
    core.onHitBall.Remove(this, &GamePool::OnEvent_HitBallUpdate);
    core.onUpdateBall2Ball.Remove(this, &GamePool::OnEvent_Ball2Ball);
    core.onUpdateBall2Wall.Remove(this, &GamePool::OnEvent_Ball2Wall);
    gameBallCtrs.clear();
    if (sighter) sighter->Hide();
    HideShotControls();
    if (sighter) sighter->Unbinding();
    if (table) table->Unbinding();
    if (powerBar) powerBar->UnBinding();
    if (spinBtn) spinBtn->Unbinding();
    if (spinCtr) spinCtr->Unbinding();
    if (aimWheel) aimWheel->Unbinding();
    // With the layout gone, EnableBallsFree does nothing until the next Initialize.
    poolInfo_.reset();
}

void GamePool::UpdateSelf(float deltaTime) {
    if (sighter) sighter->UpdateSighter(deltaTime);
}

void GamePool::FixedUpdateSelf(float deltaTime) { PoolCore::current().Update(deltaTime); }

// The spin panel (spinCtr) is left out: this class binds and hides it but does not open it.
void GamePool::Playing() {
    if (table) table->Show();
    if (powerBar) powerBar->Show();
    if (spinBtn) spinBtn->GetGameObject().SetActive(true);
    if (aimWheel) aimWheel->Show();
    if (sighter) sighter->Show();
}

void GamePool::HideShotControls() {
    if (table) table->Hide();
    if (powerBar) powerBar->Hide();
    if (spinBtn) spinBtn->GetGameObject().SetActive(false);
    if (spinCtr) spinCtr->Hide();
    if (aimWheel) aimWheel->Hide();
}

// Adds the sight and leaves the other controls as they are; after Waiting, that means the sight
// alone is visible.
void GamePool::Looking() {
    if (sighter) sighter->Show();
}

void GamePool::Waiting() {
    HideShotControls();
    if (sighter) sighter->Hide();
}

// The controls go away before the strike starts. onHitFinish is handed to the sight's animation,
// or called here when there is no sight, so the caller can put the strike itself in it.
void GamePool::HitWithAni(float forceNormalized, std::function<void()> onHitFinish) {
    HideShotControls();
    if (sighter) {
        // An empty std::function throws when called, hence the test on the branch that calls it
        // directly.
        sighter->HitAni(forceNormalized, std::move(onHitFinish));
    } else if (onHitFinish) {
        onHitFinish();  // nothing to animate: strike at once
    }
}

// Puts a drag handle on one ball, limited to the desk's edges when the layout has a desk. The
// handle is listed so that DisableBallFree can find it by ball index.
void GamePool::EnableBallFree(const std::shared_ptr<core::BallInfo>& ballInfo) {
    if (!ballInfo) return;
    auto* ctr = engine::MonoPool::Allocate<GameBallCtr>(ballCtrPrefab, &GetGameObject());
    if (!ctr) return;
    if (poolInfo_ && poolInfo_->deskInfo) {
        const auto& d = *poolInfo_->deskInfo;
        ctr->SetBallRange(d.left, d.top, d.right, d.bottom);
    }
    ctr->Binding(ballInfo);
    ctr->Show();
    gameBallCtrs.push_back(ctr);
}

void GamePool::DisableBallFree(const std::shared_ptr<core::BallInfo>& ballInfo) {
    if (!ballInfo) return;
    for (auto it = gameBallCtrs.begin(); it != gameBallCtrs.end(); ++it) {
        if (!(*it)->Equals(ballInfo->idx)) continue;
        // The pointer is copied out first because erase invalidates the iterator; the loop must
        // then end, which the return does. One call takes off one handle.
        GameBallCtr* ctr = *it;
        gameBallCtrs.erase(it);
        ctr->Unbinding();
        ctr->Hide();
        ctr->Clear();
        return;
    }
}

void GamePool::EnableBallsFree() {
    if (!poolInfo_) return;
    for (const auto& b : poolInfo_->ballInfos) EnableBallFree(b);
}

void GamePool::DisableBallsFree() {
    for (GameBallCtr* c : gameBallCtrs) {
        c->Unbinding();
        c->Hide();
        c->Clear();
    }
    gameBallCtrs.clear();
}

void GamePool::EnableGameBallsTouch() {
    for (GameBall* b : gameBalls) b->EnableTouch();
}

void GamePool::DisableGameBallsTouch() {
    for (GameBall* b : gameBalls) b->DisableTouch();
}

void GamePool::EnableGameBallTouch(const std::shared_ptr<core::BallInfo>& ballInfo) {
    // A null record or a ball without a view gives a null pointer here, and the call does nothing.
    if (GameBall* b = ballInfo ? GetGameBall(ballInfo->idx) : nullptr) b->EnableTouch();
}

void GamePool::DisableGameBallTouch(const std::shared_ptr<core::BallInfo>& ballInfo) {
    if (GameBall* b = ballInfo ? GetGameBall(ballInfo->idx) : nullptr) b->DisableTouch();
}

void GamePool::PlayBallInAnis() {
    for (GameBall* b : gameBalls) b->PlayInAni();
}

GameBall* GamePool::GetGameBall(const std::shared_ptr<core::BallInfo>& ballInfo) const {
    return ballInfo ? GetGameBall(ballInfo->idx) : nullptr;
}

// Searches by index because a ball whose view could not be allocated is missing from gameBalls, so
// list position is no guide. Returns null when there is no match.
GameBall* GamePool::GetGameBall(int ballIdx) const {
    for (GameBall* b : gameBalls)
        if (b->Equals(ballIdx)) return b;
    return nullptr;
}

// The force chooses which numbered clip plays, while the volume stays at 1.0; the contact sounds
// below do the reverse, with one clip and a volume taken from the speed.
void GamePool::OnEvent_HitBallUpdate(const core::HitInfo& hitInfo) {
    if (audior)
        audior->PlaySound(
            "sound_collision_cuewithball_" + std::to_string(GetSoundIndexByPower(hitInfo.force)), 1.0f);
}

void GamePool::OnEvent_Ball2Ball(const std::shared_ptr<core::BallInfo>&,
                                 const std::shared_ptr<core::BallInfo>&,
                                 const std::shared_ptr<core::CollisionInfo>& c) {
    if (!c) return;
    if (audior) audior->PlaySound("sound_collision_ballwithball", ContactVolume(c->speed));
    PlayEffect(ball2BallEffectPrefab, c->posx, c->posy);
}

void GamePool::OnEvent_Ball2Wall(const std::shared_ptr<core::BallInfo>&,
                                 const std::shared_ptr<core::WallInfo>&,
                                 const std::shared_ptr<core::CollisionInfo>& c) {
    if (!c) return;
    if (audior) audior->PlaySound("sound_collision_cushion", ContactVolume(c->speed));
    // Cushion contacts place the spark from posAx and posAy, ball contacts from posx and posy.
    PlayEffect(ball2WallEffectPrefab, c->posAx, c->posAy);
}

void GamePool::PlayEffect(const engine::PrefabRef& prefab, int posx, int posy) {
    if (!prefab) return;
    engine::GameObject* fx = engine::MonoPool::Allocate(prefab, &GetGameObject());
    if (!fx) return;
    // Only the position on the table comes from the contact; the height is read back from the
    // template.
    fx->GetTransform().SetPosition(ToWorld(posx, posy, fx->GetTransform().Position().y));
    fx->SetActive(true);
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    if (ps) ps->Emit(1);
    // The timer holds a handle and not the raw pointer, so a spark destroyed before the time is up
    // gives null and is not pushed back.
    engine::Handle<engine::GameObject> handle(fx);
    // The spark goes back to the pool after its particle system's duration, or after 1.0 when it
    // has none.
    engine::ExtentionFun::SetTimeout(
        this,
        [handle] {
            if (auto* o = handle.Get()) engine::ExtentionFun::Push(o);
        },
        ps ? ps->duration : 1.0f);
}

}  // namespace banked::table
