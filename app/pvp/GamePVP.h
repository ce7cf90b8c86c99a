#pragma once
// GamePVP: the two-player eight-ball screen. Two players on this device, or a player against
// the bot, play frames on the shared table with its aiming, power and spin tools. At the strike
// the frame plays the shot in its preview world and the referee judges it; the same shot then
// runs on the live table, and at rest the ruling is shown and carried out (balls spotted, ball
// in hand, the next shooter). Each frame's record is saved after every shot; leaving a frame
// before its end concedes it. The menu button asks "ExitTwoPlayer" before going back to the menu.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/pvp/PVPMatch.h"
#include "app/pvp/PVPStateMachine.h"
#include "core/model/HitInfo.h"
#include "core/pool/PoolCoreStateId.h"
#include "core/pool/PoolPreview.h"
#include "engine/camera/Collider.h"
#include "engine/core/Object.h"
#include "engine/kit/SourceCollection.h"
#include "match/bot/StrengthBot.h"
#include "match/rules/RefereeDecision.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked::levels {
class VMGame;
}
namespace banked::table {
class GamePool;
}
namespace banked::ui {
class VMCancelConfirmPop;
}

namespace banked::game {

class VMPVP;
class OnlinePlay;

// Seconds the bot "thinks" before its shot.
inline constexpr float kBotThinkSeconds = 0.8f;
// The seed of the bot's misses: the same match plays the same way.
inline constexpr std::uint32_t kBotSeed = 20270103u;

class GamePVP {
  public:
    engine::Handle<engine::GameObject> gameRoot;
    engine::Handle<engine::SourceCollection> sourceCollection;
    engine::Handle<table::GamePool> gamePool;
    engine::Handle<levels::VMGame> vMGame;
    engine::Handle<VMPVP> vMPVP;
    std::unique_ptr<PVPStateMachine> stateMachine;
    engine::Handle<ui::VMCancelConfirmPop> cancelConfirmPop;

    GamePVP();
    ~GamePVP();
    GamePVP(const GamePVP&) = delete;
    GamePVP& operator=(const GamePVP&) = delete;

    void Initialize();
    void Enter();
    void Leave();
    void Clear();
    void Update(float deltaTime);
    void FixedUpdate(float deltaTime);

    void OnButton_Talk();
    void OnButton_BackToMain();

    // The phases' work.
    void RackFrame();
    void BeginTurn();
    void TickBot(float deltaTime);
    void EndTurn();
    void ShowResult();
    void HideResult();

    // The match being played; nullptr before Initialize.
    PVPMatch* Match() { return match_.get(); }
    // Plays the shot set up on the table for the shooter at the table (the strike path of the
    // players and the bot). False, with a hint why, when the frame refuses it.
    bool Strike();
    // Plays this shot for the shooter at the table, as the bot's and the online opponent's
    // shots are played: the cue ball placed, the cue set, then the strike.
    bool PlayShot(const match::ShotInput& input);
    // The online side, against a player on the game server; nullptr otherwise.
    OnlinePlay* Online() { return online_.get(); }
    // Calls `pocket` (a hole's idx) for the eight; only when the shooter is on the eight.
    bool CallPocket(int pocket);
    int CalledPocket() const { return calledPocket_; }
    // The ruling on the last shot, once the balls came to rest.
    const std::optional<match::RefereeDecision>& LastDecision() const { return shown_; }
    // The shooter has no ball of their group left: the eight is theirs to pot.
    bool ShooterOnTheEight() const;

  private:
    void OnPopCancel();
    void OnPopConfirm();
    void OnEvent_Power(const int& force, const GameCtrUpdateType& type);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void OnEvent_Freeball(const core::BallInfo& ballInfo, const GameCtrUpdateType& type);
    void OnEvent_CoreStateEnter(core::PoolCoreStateId id);
    // A tap near a pocket while the shooter is on the eight calls it; false for any other tap.
    bool TakePocketTap(const engine::RaycastHit& hit);
    void OnButton_Rematch();
    void OnLanguageChanged();
    void OnButton_Quick(const std::string& name);
    void ClosePop();
    void WireButtons(bool add);

    void PlaceCueInHand();
    void ShotAtRest();
    void SaveFrame();
    void ShowTable();
    void MarkCalledPocket();

    std::unique_ptr<PVPMatch> match_;
    std::unique_ptr<OnlinePlay> online_;
    std::unique_ptr<core::PoolPreview> preview_;     // the frame's own world, on its layout
    std::optional<match::StrengthBot> bot_;          // against the bot only, at the match's strength
    std::optional<match::RefereeDecision> pending_;  // judged at the strike, shown at rest
    std::optional<match::RefereeDecision> shown_;
    int calledPocket_ = -1;
    float botThinking_ = -1;  // seconds left; negative when the bot is not thinking
    bool initialized_ = false;
    // Expires with the mode: a table callback arriving after it is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace banked::game
