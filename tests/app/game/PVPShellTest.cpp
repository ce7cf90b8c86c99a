// The two-player screen, opened straight away as `banked --scene pvp` does: the break is up, a
// hit request plays the shot, and the menu button asks before it leads to the main menu.
#include <gtest/gtest.h>

#include "table/messages/DataEventType.h"
#include "app/manager/GameManager.h"
#include "engine/messages/MsgCenter.h"
#include "app/pvp/GamePVP.h"
#include "app/states/GameStatePVP.h"
#include "core/pool/PoolCore.h"
#include "tests/app/game/GameRunner.h"

namespace banked::game::test {
namespace {

using frame::GameManager;
using frame::GameStateId;

// Finds the mode through the state machine on each call instead of keeping a pointer. The result
// is null when the registered state is not a GameStatePVP or its gamePVP is empty, so check it
// before dereferencing.
GamePVP* Mode() {
    auto* state = dynamic_cast<GameStatePVP*>(
        GameManager::Instance().stateMachine->GetState(GameStateId::GameStatePVP));
    return state ? state->gamePVP.get() : nullptr;
}

TEST(PVPShell, ExitGameCancelledStaysConfirmedGoesToTheMenu) {
    GameRunner game;
    game.Start("pvp");
    game.RunSeconds(1);
    ASSERT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStatePVP);
    // Must be a fatal assertion, because the lines below dereference Mode() unchecked.
    ASSERT_NE(Mode(), nullptr);
    EXPECT_EQ(Mode()->stateMachine->GetCurrentStateId(), PVPStateId::Playing);
    ASSERT_TRUE(game.IsShown("Panel_PVP"));
    // The talk button opens the quick messages and leaves the table as it was.
    ASSERT_TRUE(game.TapButton("Button_Talk"));
    EXPECT_TRUE(game.IsShown("GO_TalkList"));
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStatePVP);
    EXPECT_EQ(Mode()->stateMachine->GetCurrentStateId(), PVPStateId::Playing);

    ASSERT_TRUE(game.TapButton("Button_Menu"));
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.IsShown("Panel_CancelConfirmPop"));
    ASSERT_TRUE(game.TapButtonIn("Panel_CancelConfirmPop", "Button_Close"));
    game.RunSeconds(0.5);
    EXPECT_FALSE(game.IsShown("Panel_CancelConfirmPop"));
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStatePVP);

    // Opening the popup a second time also proves that cancelling left the menu button working.
    ASSERT_TRUE(game.TapButton("Button_Menu"));
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.TapButtonIn("Panel_CancelConfirmPop", "Button_Confirm"));
    // The state change and the hidden table panel are checked right after the tap, while the main
    // menu panel gets up to 1 second to appear.
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateMain);
    EXPECT_FALSE(game.IsShown("Panel_PVP"));
    EXPECT_TRUE(game.RunUntil([&] { return game.IsShown("Panel_MainUI"); }, 1));
}

TEST(PVPShell, AHitRequestPreviewsThenPlaysTheShotToRest) {
    GameRunner game;
    game.Start("pvp");
    game.RunSeconds(1);
    auto& core = core::PoolCore::current();
    core.SetForce(65536 / 2);
    // Copied after SetForce, so whatever that call changes in hitInfo travels with the request.
    core::HitInfo shot = core.hitInfo;
    engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, shot, false);
    // No frames are run after the broadcast, so its handler has to fill the preview and enter Work
    // before Broadcast returns; deferring either would fail here.
    EXPECT_FALSE(core.previewInfo.tickInfos.empty());
    EXPECT_EQ(core.coreSM->GetCurrentStateId(), core::PoolCoreStateId::Work);
    // Relies on the Work check above: a core that had never left Wait would satisfy this condition
    // at once.
    EXPECT_TRUE(
        game.RunUntil([&] { return core.coreSM->GetCurrentStateId() == core::PoolCoreStateId::Wait; }, 30));
}

}  // namespace
}  // namespace banked::game::test
