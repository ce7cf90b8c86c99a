/*
 * Drives a level's screens by hand, without real shots. ShowLevel loads a layout, resets the table
 * and opens the start tips; closing those, by Play or Close, leads to StartHud, and from there
 * keys and buttons fake rounds, met targets, take-backs and pop-ups. The ruler holds the changing
 * state of the demo (round count and open targets), while poolInfo keeps the layout it is reset
 * from. Handlers are added each time a panel opens, so the code removes them on closing or before
 * adding them again.
 */
#include "scenes/screens/LevelScreensScene.h"

#include "levels/play/screen/LevelTable.h"

#include <SDL_keycode.h>

#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Log.h"
#include "table/messages/DataEventType.h"
#include "engine/messages/MsgCenter.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "levels/play/effects/FloatingPanels.h"
#include "levels/play/hud/VMPVEGFailedPop.h"
#include "levels/play/hud/VMPVEGSettings.h"
#include "levels/play/hud/VMPVEGSuccessPop.h"
#include "platform/localization/LocalizationManager.h"
#include "table/view/GameBall.h"
#include "table/view/GameBallShadow.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameTable.h"
#include "table/view/TableBed.h"
#include "table/TablePrefabs.h"
#include "table/helpers/TouchRayReceiver.h"

namespace banked::levels {

using engine::GameObject;

namespace {

// Display only: the number shown does not choose the level, whose id comes from the loaded layout.
constexpr int kShownLevelNumber = 12;

// The seals of round 1, placed on their pockets.
std::vector<std::shared_ptr<PVEHoleCloseInfo>> RoundOneSeals(const PVEPoolInfo& layout) {
    std::vector<std::shared_ptr<PVEHoleCloseInfo>> seals;
    for (const auto& seal : layout.holeCloseInfos) {
        if (!seal || seal->roundCount != 1) continue;
        // The position is written to a copy, so the layout's own seal stays as loaded. A seal
        // whose pocket is not in the layout keeps the position it came with.
        auto placed = std::make_shared<PVEHoleCloseInfo>(*seal);
        for (const auto& hole : layout.holeInfos) {
            if (hole && hole->idx == seal->idx) {
                placed->posx = hole->posx;
                placed->posy = hole->posy;
            }
        }
        seals.push_back(placed);
    }
    return seals;
}

std::map<int, std::shared_ptr<PVEBallCircleInfo>> RoundOneCircles(const PVEPoolInfo& layout) {
    std::map<int, std::shared_ptr<PVEBallCircleInfo>> circles;
    // Circles marked 1 or -1 are taken. The map holds one circle per idx, so a later entry with
    // the same idx replaces the earlier one.
    for (const auto& circle : layout.ballCircleInfos)
        if (circle && (circle->roundCount == 1 || circle->roundCount == -1)) circles[circle->idx] = circle;
    return circles;
}

}  // namespace

std::string LevelScreensLevelId(PVELevelType type) {
    // There is no default branch, so a compiler with switch warnings on can point out a level type
    // added later without a sample here.
    switch (type) {
        case PVELevelType::PerfectHit:
            return "P3_33";
        case PVELevelType::MasterRoad:
            return "M1_06";
        case PVELevelType::NormalHit:
            return "N2_18";
        case PVELevelType::NormalHitSeal:
            return "S2_18";
        case PVELevelType::None:
            break;
    }
    return "";
}

void LevelScreensDemo::ShowLevel(PVELevelType type) {
    auto layout = PVEPoolInfo::Load(LevelScreensLevelId(type));
    // Checked before anything is torn down, so a failed load leaves the current level and its
    // panels as they were.
    if (!layout || !gamePool) {
        LogError("level-screens", "no level to show for that type");
        return;
    }
    // The old level's panels are put away before the table changes. The HUD object is also made
    // inactive, which is what OpenPop looks at to decide whether StartHud must run first.
    panels.startTips->Hide();
    panels.startTips->Clear();
    panels.hud->Clear();
    panels.hud->GetGameObject().SetActive(false);
    panels.flyToTarget->Clear();
    if (gamePool->powerBar) gamePool->powerBar->Hide();
    // Keeps FlyMetTarget from doing anything until StartHud has filled the HUD for the new level.
    hudShown_ = false;
    poolInfo = layout;
    gamePool->Clear();
    if (!gamePool->Initialize(std::static_pointer_cast<core::PoolInfo>(layout))) return;
    // The bed holds its own pointer to the layout and would otherwise go on using the previous
    // level's.
    if (auto* bed = gamePool->GetGameObject().GetComponent<table::TableBed>()) bed->poolInfo = layout;
    pveInfo->currentLevelNumber = kShownLevelNumber;
    pveInfo->levelId = layout->id;
    ruler = RulerInfo_G{};
    // The ruler gets its own list. FlyMetTarget removes entries from it, while the layout's list
    // stays whole for TakeBack to restore.
    ruler.targetInfos = layout->targetInfos;
    OpenStartTips();
}

// Fills the panel from poolInfo, which ShowLevel has just set, and gives it two ways out. Play
// lets the panel's objects jump to the table first; Close skips the jump and goes straight to the
// HUD.
void LevelScreensDemo::OpenStartTips() {
    VMPVEGStartTips& tips = *panels.startTips;
    tips.Initialize();
    tips.InitTargets(poolInfo->targetInfos);
    tips.UpdatePoolInfo(poolInfo);
    tips.UpdateBagCloseInfos(RoundOneSeals(*poolInfo));
    tips.UpdateDicBallCircleInfo(RoundOneCircles(*poolInfo));
    tips.UpdateDataContext(ui::Value::Record(pveInfo));
    tips.AddBtnEvent("Button_Play", [this] { Play(); });
    tips.AddBtnEvent("Button_Close", [this] {
        panels.startTips->Hide();
        panels.startTips->Clear();
        ShowTableBalls(true);
        StartHud();
    });
    // The table's balls are hidden while the tips are open; both ways out show them again before
    // the HUD starts.
    ShowTableBalls(false);
    tips.Show();
}

void LevelScreensDemo::Play() {
    VMPVEGStartTips& tips = *panels.startTips;
    // Both buttons lose their handlers first, so another press during the jump cannot start the
    // HUD a second time.
    tips.RemoveAllBtnEvents("Button_Play");
    tips.RemoveAllBtnEvents("Button_Close");
    tips.Hide();
    engine::Handle<LevelScreensDemo> self(this);
    // Clear waits for the end of the jump, because the panel's objects are still in use until
    // then. The handle covers a demo destroyed in the meantime.
    tips.ObjectJumpToTable([self] {
        LevelScreensDemo* demo = self.Get();
        if (!demo) return;
        demo->panels.startTips->Clear();
        demo->ShowTableBalls(true);
        demo->StartHud();
    });
}

void LevelScreensDemo::ShowTableBalls(bool show) {
    // Only the level's balls stand on the table; the others wait off it.
    auto shown = [&](const std::shared_ptr<core::BallInfo>& info) {
        return show && info && info->alive == 1;
    };
    // Balls and shadows go through the same test, so they agree. With `show` false everything is
    // hidden; with `show` true a ball whose alive is not 1, or one without info, still stays
    // hidden.
    for (table::GameBall* ball : gamePool->gameBalls) shown(ball->ballInfo) ? ball->Show() : ball->Hide();
    for (table::GameBallShadow* shadow : gamePool->gameBallShadows)
        shown(shadow->ballInfo) ? shadow->Show() : shadow->Hide();
}

// Runs after the start tips, and again from OpenPop if the HUD object is inactive. The targets are
// set up before the ruler's state is applied to them, an order TakeBack follows too.
void LevelScreensDemo::StartHud() {
    VMPVEG& hud = *panels.hud;
    panels.game->Initialize();
    panels.game->Show();
    hud.Initialize();
    hud.InitTargets(ruler.targetInfos);
    hud.UpdateRulerInfo(ruler);
    hud.UpdatePoolInfo(poolInfo);
    hud.UpdateDataContext(ui::Value::Record(pveInfo));
    // This method can run many times on the same panel; without the removal each run would add
    // another handler and one click would act several times.
    hud.RemoveAllBtnEvents("Button_RefreshLevel_BML");
    hud.RemoveAllBtnEvents("Button_ResetLevel_BMR");
    hud.RemoveAllBtnEvents("Button_Main_BL");
    hud.AddBtnEvent("Button_RefreshLevel_BML", [this] { OpenConfirm("RefreshLevel"); });
    hud.AddBtnEvent("Button_ResetLevel_BMR", [this] { TakeBack(); });
    hud.AddBtnEvent("Button_Main_BL", [this] { OpenPop("Panel_SettingsPop"); });
    panels.flyToTarget->Initialize();
    hud.Show();
    if (gamePool->powerBar) gamePool->powerBar->Show();
    hudShown_ = true;
}

// Collected from the HUD's items and not from the ruler, whose list FlyMetTarget shortens as soon
// as a flight begins. Items that no longer exist are skipped.
TargetInfoList LevelScreensDemo::OpenTargets() const {
    TargetInfoList open;
    for (const auto& [kind, handle] : panels.hud->targets.dicTarget)
        if (VMPVEGTarget* item = handle.Get())
            open.insert(open.end(), item->targetInfos.begin(), item->targetInfos.end());
    return open;
}

void LevelScreensDemo::FlyMetTarget() {
    if (!hudShown_) return;
    // The first open target not already on its way.
    for (const auto& [kind, handle] : panels.hud->targets.dicTarget) {
        VMPVEGTarget* item = handle.Get();
        if (!item || item->targetInfos.empty()) continue;
        auto target = item->targetInfos.front();
        FloatingEffectFlyToTargetInfo info;
        info.count = 1;
        // The flight starts at the target's ball; when the table has no such ball, it starts from
        // a default point instead.
        table::GameBall* ball = gamePool->GetGameBall(target->ballIdx);
        info.startWorldPos = ball ? ball->GetTransform().Position() : engine::Vec3{};
        if (auto* rect = item->GetGameObject().GetComponent<engine::RectTransform>())
            info.targetWorldPos = InterfacePoint(*rect);
        // The update is broadcast when the flight ends, not when it starts, so listeners hear of
        // the target as the icon arrives. The lambda keeps its own copy of `target` because the
        // loop variable is gone by then.
        info.onFinish = [target] {
            engine::MsgCenter::Broadcast(DataEventType::GamePVEFTargetUpdate, target, false);
        };
        panels.flyToTarget->UpdateDataContext(ui::Value::Record(info));
        // Removed from the ruler at launch, ahead of the broadcast above.
        ruler.targetInfos.erase(std::remove(ruler.targetInfos.begin(), ruler.targetInfos.end(), target),
                                ruler.targetInfos.end());
        // One call sends one target; the loop goes further only past items that are gone or empty.
        return;
    }
}

void LevelScreensDemo::BurstChips() {
    FloatingTipsFlyIconInfo info;
    info.iconCount = 10;
    info.startPos = {0, -60, 0};
    // If the rounds display is not found under that path, the burst is still sent, with
    // info.target left at its default.
    if (GameObject* rounds = panels.hud->GetGameObject().FindChild("GO_TopBar/GO_Rounds"))
        info.target = &rounds->GetTransform();
    flyIcon->UpdateDataContext(ui::Value::Record(info));
}

// Stands in for a real shot: it raises the round count and shakes the view, and no ball is struck.
void LevelScreensDemo::PlayShot() {
    ++ruler.roundCount;
    panels.hud->UpdateRulerInfo(ruler);
    panels.game->Shake(0.8f, 0.25f);
}

void LevelScreensDemo::TakeBack() {
    // The count does not drop below 1 here: 3 becomes 2, but 1 stays 1.
    if (ruler.roundCount > 1) --ruler.roundCount;
    // A take-back reopens the targets met by the shot: here, every target of the level.
    ruler.targetInfos = poolInfo->targetInfos;
    // Flights still under way belong to targets that are about to be reopened, so they are cleared
    // and the effect is made ready again before the HUD's targets are rebuilt.
    panels.flyToTarget->Clear();
    panels.flyToTarget->Initialize();
    panels.hud->InitTargets(ruler.targetInfos);
    panels.hud->UpdateRulerInfo(ruler);
}

// Counterpart of the opening code: the handlers added there are removed by name, so the next
// opening does not double them. An empty name means the pop has no such button to clear.
void LevelScreensDemo::ClosePop(ui::VMBehaviour* pop, const std::string& primary, const std::string& close) {
    if (!primary.empty()) pop->RemoveAllBtnEvents(primary);
    if (!close.empty()) pop->RemoveAllBtnEvents(close);
    pop->Hide();
    pop->Clear();
}

void LevelScreensDemo::OpenPop(const std::string& name) {
    // The pops are looked up by name under the HUD, so the HUD has to be up before one is opened.
    if (!panels.hud->GetGameObject().ActiveSelf()) StartHud();
    if (name == "Panel_SettingsPop") {
        auto* pop = panels.hud->GetComponent<VMPVEGSettings>(name);
        pop->Initialize();
        pop->UpdateDataContext(ui::Value::Record(settings));
        pop->AddBtnEvent("Button_Close", [this, pop] { ClosePop(pop, "Button_Quit", "Button_Close"); });
        pop->AddBtnEvent("Button_Quit", [this, pop] {
            ClosePop(pop, "Button_Quit", "Button_Close");
            OpenConfirm("ExitGame");
        });
        pop->Show();
        return;
    }
    // Any name other than the settings and success panels ends at the failure pop. The casts give
    // both branches one common type, so the steps below serve either pop.
    ui::VMBehaviour* pop =
        name == "Panel_SuccessPop"
            ? static_cast<ui::VMBehaviour*>(panels.hud->GetComponent<VMPVEGSuccessPop>(name))
            : static_cast<ui::VMBehaviour*>(panels.hud->GetComponent<VMPVEGFailedPop>(name));
    if (!pop) return;
    pop->Initialize();
    pop->UpdateDataContext(ui::Value::Record(pveInfo));
    pop->AddBtnEvent("Button_OK", [this, pop] { ClosePop(pop, "Button_OK", ""); });
    // The demo's failure is the one players meet most: the ball in another pocket than the named one.
    if (auto* failed = dynamic_cast<VMPVEGFailedPop*>(pop))
        failed->ShowReason(RulerFailReason_G::WrongPocket);
    pop->Show();
}

void LevelScreensDemo::OpenConfirm(const std::string& popId) {
    ui::VMCancelConfirmPop* pop = panels.cancelConfirm;
    pop->Initialize();
    // The same lambda answers both confirm and cancel: in this demo either choice only closes the
    // pop, so "RefreshLevel" and "ExitGame" change nothing else.
    auto close = [this, pop] {
        pop->Hide();
        pop->Clear();
    };
    pop->SetInfo(popId, close, close);
    pop->Show();
}

void LevelScreensDemo::OnDestroy() {
    // The worlds go with the table that used them, while the physics library is surely still
    // loaded (releasing them from the core's static at exit may run after it is unloaded).
    if (core::PoolCore::HasCurrent()) core::PoolCore::DestoryCore();
}

void LevelScreensDemo::Update(float) {
    const engine::Input& input = GetScene().GetInput();
    const std::pair<int, PVELevelType> types[] = {{SDLK_1, PVELevelType::PerfectHit},
                                                  {SDLK_2, PVELevelType::MasterRoad},
                                                  {SDLK_3, PVELevelType::NormalHit},
                                                  {SDLK_4, PVELevelType::NormalHitSeal}};
    for (auto [key, type] : types)
        if (input.GetKeyDown(key)) ShowLevel(type);
    // H works only while the HUD object is active, that is, after StartHud. hudShown_ records
    // whether the HUD is in view, so hiding it this way also stops FlyMetTarget.
    if (input.GetKeyDown(SDLK_h) && panels.hud->GetGameObject().ActiveSelf()) {
        hudShown_ ? panels.hud->Hide() : panels.hud->Show();
        hudShown_ = !hudShown_;
    }
    if (input.GetKeyDown(SDLK_n)) PlayShot();
    if (input.GetKeyDown(SDLK_u)) TakeBack();
    if (input.GetKeyDown(SDLK_e)) FlyMetTarget();
    if (input.GetKeyDown(SDLK_q)) BurstChips();
    if (input.GetKeyDown(SDLK_p))
        tipsLabel->UpdateDataContext(ui::Value::Record(std::make_shared<FloatingTipsLabelInfo>(
            FloatingTipsLabelInfo{"{Level/Success_Title}", engine::Color{255, 230, 120, 255}, 64, 0})));
    if (input.GetKeyDown(SDLK_b))
        tipsLabel->UpdateDataContext(ui::Value::Record(std::make_shared<FloatingTipsLabelInfo>(
            FloatingTipsLabelInfo{"+ 1000", engine::Color::White(), 56, 1})));
    if (input.GetKeyDown(SDLK_k)) panels.game->Shake(1.0f, 0.4f);
    if (input.GetKeyDown(SDLK_s)) OpenPop("Panel_SettingsPop");
    if (input.GetKeyDown(SDLK_w)) OpenPop("Panel_SuccessPop");
    if (input.GetKeyDown(SDLK_f)) OpenPop("Panel_FailedPop");
    if (input.GetKeyDown(SDLK_r)) OpenConfirm("RefreshLevel");
    if (input.GetKeyDown(SDLK_x)) OpenConfirm("ExitGame");
    if (input.GetKeyDown(SDLK_g)) {
        auto& l10n = localization::LocalizationManager::Instance();
        // The list is held in a local variable, so the loop does not depend on what the manager
        // does when the language changes.
        const auto languages = l10n.Languages();
        for (std::size_t i = 0; i < languages.size(); ++i) {
            if (languages[i].code == l10n.CurrentLanguage()) {
                // Steps to the next language and wraps at the end: with three languages, index 2
                // gives (2 + 1) % 3 = 0. A current language missing from the list changes nothing.
                l10n.SetCurrentLanguage(languages[(i + 1) % languages.size()].code);
                // Needed for more than speed: the current language has just changed, so the next
                // pass would match it and step again.
                break;
            }
        }
    }
}

void BuildLevelScreensScene(engine::Scene& scene) {
    const LevelTable table = BuildLevelTable(scene);
    table::GamePool* pool = table.gamePool;
    engine::VirtualCamera* virtualCamera = table.virtualCamera;
    auto* demo = scene.CreateGameObject("LevelScreensDemo")->AddComponent<LevelScreensDemo>();
    demo->gamePool = pool;
    // The panels must be in place before ShowLevel below, which uses them without null checks.
    demo->panels = BuildLevelScreenPanels(scene, virtualCamera, nullptr);
    engine::Canvas* tips = engine::ui::CreateCanvas(scene, "Canvas_Tips", 20);
    demo->flyIcon = BuildFlyIconPanel(tips->GetGameObject());
    demo->tipsLabel = BuildFloatingLabelPanel(tips->GetGameObject());
    // The two tip panels sit on their own canvas and are made ready once here; ShowLevel does not
    // touch them, so they carry over from level to level.
    demo->flyIcon->Initialize();
    demo->tipsLabel->Initialize();
    // The scene opens on the same level as key 1.
    demo->ShowLevel(PVELevelType::PerfectHit);
}

}  // namespace banked::levels
