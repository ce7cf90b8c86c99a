/*
 * Builds the two replay buttons and keeps them in step with the player. AddReplay puts the player
 * and these controls on the table view's object and wires the taps. A tap only tells the player
 * what to do; Refresh then reads the player's state back into visibility and captions. Refresh
 * also runs each frame, because a replay can end without a tap.
 */
#include "table/replay/ReplayControls.h"

#include "engine/ui/UiBuilder.h"
#include "platform/localization/LocalizedExtension.h"
#include "table/GamePool.h"

namespace banked::table {
namespace {
using engine::ui::Placement;

// Under the power bar, which runs from 240 above the screen's middle to 320 below it.
constexpr engine::Vec2 kReplayAt{-44, -382};
constexpr engine::Vec2 kSpeedAt{-44, -458};

engine::Text* Caption(engine::Button* button, int size) {
    auto* label = button->GetGameObject().GetComponentInChildren<engine::Text>(true);
    if (label) {
        label->fontSize = size;
        label->wrap = false;
    }
    return label;
}
}  // namespace

void ReplayControls::OnButton_Replay() {
    if (!player) return;
    if (player->IsPlaying()) {
        player->Stop();
    } else {
        player->Play();
    }
    Refresh();
}

void ReplayControls::OnButton_Speed() {
    if (!player) return;
    player->SetQuarterSpeed(!player->QuarterSpeed());
    Refresh();
}

void ReplayControls::Update(float) { Refresh(); }

void ReplayControls::Refresh() {
    const bool playing = player && player->IsPlaying();
    // CanReplay is false while a replay runs, so playing is tested on its own; without that the
    // stop button would vanish as soon as playback began.
    const bool shown = player && offered && (playing || player->CanReplay());
    for (engine::Button* b : {replayButton, speedButton}) {
        if (b && b->GetGameObject().ActiveSelf() != shown) b->GetGameObject().SetActive(shown);
    }
    // Bit 0 is playing and bit 1 is quarter speed, so a replay at quarter speed gives 3. The field
    // starts at -1, which no state equals, so the first pass writes both captions.
    const int state = (playing ? 1 : 0) + (player && player->QuarterSpeed() ? 2 : 0);
    if (state == shownState_) return;
    shownState_ = state;
    if (replayLabel)
        localization::SetTextWithLocalization(replayLabel, playing ? "{Tools/Stop}" : "{Tools/Replay}");
    if (speedLabel)
        localization::SetTextWithLocalization(speedLabel, (state & 2) ? "{Tools/Quarter}" : "{Tools/Normal}");
}

ReplayPlayer* AddReplay(GamePool& pool, engine::GameObject& canvas) {
    // A second call hands back the first player and leaves `canvas` alone, so buttons and handlers
    // are not doubled.
    if (ReplayPlayer* existing = ReplayOf(pool)) return existing;
    auto* player = pool.GetGameObject().AddComponent<ReplayPlayer>();
    player->gamePool = &pool;
    engine::Button* replay = engine::ui::CreateButton(
        canvas, ReplayControls::kReplayButton, "", Placement{{1, 0.5f}, kReplayAt, {84, 68}}, "button_blue");
    engine::Button* speed = engine::ui::CreateButton(
        canvas, ReplayControls::kSpeedButton, "", Placement{{1, 0.5f}, kSpeedAt, {84, 52}}, "button_orange");
    // Both stay hidden until Refresh finds a shot to offer.
    replay->GetGameObject().SetActive(false);
    speed->GetGameObject().SetActive(false);
    auto* controls = pool.GetGameObject().AddComponent<ReplayControls>();
    controls->player = player;
    controls->replayButton = replay;
    controls->speedButton = speed;
    controls->replayLabel = Caption(replay, 20);
    controls->speedLabel = Caption(speed, 20);
    replay->onClick.Add(controls, &ReplayControls::OnButton_Replay);
    speed->onClick.Add(controls, &ReplayControls::OnButton_Speed);
    return player;
}

ReplayPlayer* ReplayOf(GamePool& pool) { return pool.GetGameObject().GetComponent<ReplayPlayer>(); }

ReplayControls* ReplayControlsOf(GamePool& pool) {
    return pool.GetGameObject().GetComponent<ReplayControls>();
}

}  // namespace banked::table
