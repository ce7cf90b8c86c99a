#include "app/pvp/GamePVP.h"

#include "app/pvp/PVPStates.h"
#include "app/pvp/VMPVP.h"
#include "app/manager/GameManager.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/Scene.h"
#include "levels/play/screen/VMGame.h"
#include "table/GamePool.h"
#include "table/messages/DataEventType.h"
#include "ui/pops/VMCancelConfirmPop.h"

namespace banked::game {

using core::PoolCore;
using engine::ExtentionFun;
using engine::MsgCenter;

GamePVP::~GamePVP() { Clear(); }

void GamePVP::Initialize() {
    if (initialized_) Clear();
    initialized_ = true;
    engine::Scene* scene = engine::Scene::Current();
    gameRoot = engine::Handle<engine::GameObject>(scene ? scene->FindWithTag("GameRoot") : nullptr);
    sourceCollection = engine::Handle<engine::SourceCollection>(
        gameRoot ? gameRoot->GetComponent<engine::SourceCollection>() : nullptr);
    engine::SourceCollection* sc = sourceCollection.Get();
    if (!sc) {
        LogError("GamePVP", "no screen root tagged GameRoot");
        return;
    }
    gamePool = engine::Handle<table::GamePool>(sc->GetComponent<table::GamePool>("GamePool"));
    if (auto* pool = gamePool.Get()) pool->Initialize();
    vMGame = engine::Handle<levels::VMGame>(sc->GetComponent<levels::VMGame>("Panel_GameUI"));
    if (auto* game = vMGame.Get()) game->Initialize();
    vMPVP = engine::Handle<VMPVP>(sc->GetComponent<VMPVP>("Panel_PVP"));
    if (auto* pvp = vMPVP.Get()) {
        pvp->Initialize();
        pvp->AddBtnEvent("Button_Talk", this, &GamePVP::OnButton_Talk);
        pvp->AddBtnEvent("Button_Menu", this, &GamePVP::OnButton_BackToMain);
    }
    MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &GamePVP::OnEvent_Power, false);
    MsgCenter::AddListener(DataEventType::GameHitBallUpdate, this, &GamePVP::OnEvent_HitBall, false);
    auto& poolCore = PoolCore::current();
    if (poolCore.IsInitialized()) {
        poolCore.coreSM->onEnterState.Add(this, &GamePVP::OnEvent_CoreStateEnter);
        poolCore.onUpdateBall2Hole.Add(this, &GamePVP::OnEvent_Ball2Hole);
        poolCore.onUpdateBall2Ball.Add(this, &GamePVP::OnEvent_Ball2Ball);
        poolCore.onUpdateBall2Wall.Add(this, &GamePVP::OnEvent_Ball2Wall);
    }
    stateMachine = std::make_unique<PVPStateMachine>(this);
    stateMachine->RegisterState(std::make_unique<PVPStateStart>(), 0, true);
    stateMachine->RegisterState(std::make_unique<PVPStatePlaying>(), 0, true);
    stateMachine->RegisterState(std::make_unique<PVPStateLooking>(), 0, true);
    stateMachine->RegisterState(std::make_unique<PVPStateResult>(), 0, true);
}

void GamePVP::Enter() {
    if (auto* pvp = vMPVP.Get()) pvp->Show();
    if (auto* game = vMGame.Get()) game->Show();
    // The rack glides onto the table; then it is the player's shot.
    auto& poolCore = PoolCore::current();
    if (!poolCore.IsInitialized()) return;
    engine::Handle<table::GamePool> pool = gamePool;
    poolCore.ResetHitInfo();
    poolCore.SetBalls(
        poolCore.poolInfo->ballInfos,
        [pool] {
            if (auto* p = pool.Get()) {
                PoolCore::current().SetAim();
                p->Playing();
            }
        },
        core::PoolUpdateType::Lerp);
}

void GamePVP::Leave() {
    if (auto* pvp = vMPVP.Get()) pvp->Hide();
    if (auto* game = vMGame.Get()) game->Hide();
}

void GamePVP::Clear() {
    if (!initialized_) return;
    initialized_ = false;
    ClosePop();
    MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &GamePVP::OnEvent_Power);
    MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, this, &GamePVP::OnEvent_HitBall);
    if (PoolCore::HasCurrent()) {
        auto& poolCore = PoolCore::current();
        if (poolCore.coreSM) poolCore.coreSM->onEnterState.Remove(this, &GamePVP::OnEvent_CoreStateEnter);
        poolCore.onUpdateBall2Hole.Remove(this, &GamePVP::OnEvent_Ball2Hole);
        poolCore.onUpdateBall2Ball.Remove(this, &GamePVP::OnEvent_Ball2Ball);
        poolCore.onUpdateBall2Wall.Remove(this, &GamePVP::OnEvent_Ball2Wall);
    }
    if (auto* pvp = vMPVP.Get()) {
        pvp->RemoveBtnEvent("Button_Talk", this, &GamePVP::OnButton_Talk);
        pvp->RemoveBtnEvent("Button_Menu", this, &GamePVP::OnButton_BackToMain);
    }
    if (auto* pool = gamePool.Get()) pool->Clear();
    if (auto* pvp = vMPVP.Get()) pvp->Clear();
    if (auto* game = vMGame.Get()) game->Clear();
}

void GamePVP::Update(float deltaTime) {
    if (auto* pool = gamePool.Get()) pool->UpdateSelf(deltaTime);
}

void GamePVP::FixedUpdate(float deltaTime) {
    if (auto* pool = gamePool.Get()) pool->FixedUpdateSelf(deltaTime);
}

void GamePVP::OnButton_BackToMain() {
    ExtentionFun::CLog("请求返回主界面");
    engine::SourceCollection* sc = sourceCollection.Get();
    ui::VMCancelConfirmPop* pop =
        sc ? sc->GetComponent<ui::VMCancelConfirmPop>("Panel_CancelConfirmPop") : nullptr;
    if (!pop || cancelConfirmPop) return;
    cancelConfirmPop = engine::Handle<ui::VMCancelConfirmPop>(pop);
    pop->Initialize();
    pop->SetInfo(
        "ExitTwoPlayer", [this] { OnPopCancel(); }, [this] { OnPopConfirm(); });
    pop->Show();
}

void GamePVP::ClosePop() {
    ui::VMCancelConfirmPop* pop = cancelConfirmPop.Get();
    cancelConfirmPop = {};
    if (!pop) return;
    pop->Hide();
    pop->Clear();
}

void GamePVP::OnPopCancel() { ClosePop(); }

void GamePVP::OnPopConfirm() {
    ClosePop();
    ExtentionFun::CLog("对战回到主界面！");
    if (stateMachine) stateMachine->ChangeState(PVPStateId::None);
    frame::GameManager::Instance().ChangeState(frame::GameStateId::GameStateMain);
}

void GamePVP::OnEvent_Power(const int& force, const GameCtrUpdateType&) {
    PoolCore::current().SetForce(force);
}

void GamePVP::OnEvent_HitBall(const core::HitInfo&) {
    PoolCore::current().PreviewHitBall();
    PoolCore::current().HitBall();
}

void GamePVP::OnEvent_CoreStateEnter(core::PoolCoreStateId id) {
    table::GamePool* pool = gamePool.Get();
    if (!pool) return;
    if (id == core::PoolCoreStateId::Work) {
        pool->Waiting();
    } else if (id == core::PoolCoreStateId::Wait) {
        // The balls came to rest: the next shot.
        PoolCore::current().ResetHitInfo();
        PoolCore::current().SetAim();
        pool->Playing();
    }
}

}  // namespace banked::game
