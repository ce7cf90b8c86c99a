#pragma once
// The level's player tools: the instant replay of the last shot (the table's replay, offered
// while the level is played and from the success and failure pops' "See the shot") and the
// hint. A hint costs the chips of its product record, paid only when a winning shot is shown:
// the search runs off the main thread ("Thinking…" on the button meanwhile); a shot found is
// shown as the aim on the sight, the force as a mark on the power bar and the spin on the spin
// control, and the player still shoots. Too few chips offers the buy-chips pop; no winning shot
// found says so and costs nothing; a search overtaken by the game (a shot struck, a round taken
// back, the level left) is dropped without a cost.
#include <memory>
#include <optional>

#include "core/model/HitInfo.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "levels/play/mode/parts/HintJob.h"
#include "progression/ProductInfo.h"
#include "ui/pops/PopSession.h"

namespace banked::table {
class ReplayPlayer;
}

namespace banked::levels {

class PVE_G;

inline constexpr const char* kHintProductPath = "Configs/Products/ProductInfo_30301001";

class PVEPlayerTools_G {
  public:
    explicit PVEPlayerTools_G(PVE_G& mode) : mode_(mode) {}
    ~PVEPlayerTools_G() { Clear(); }
    PVEPlayerTools_G(const PVEPlayerTools_G&) = delete;
    PVEPlayerTools_G& operator=(const PVEPlayerTools_G&) = delete;

    HintOptions hintOptions;
    progression::ProductInfo hintProduct;  // priceCount chips a hint shown
    progression::ProductInfo chipProduct;  // the free pack the buy-chips pop offers

    // Reads the products and wires the hint button; offers the replay.
    void Initialize();
    // Takes a finished search's result.
    void Update();
    // Cancels a search, stops a replay and closes the buy-chips pop.
    void Clear();

    void OnButton_Hint();
    // "See the shot" on a result pop: the pop steps aside while the last shot plays again.
    void OnPopButton_SeeShot(engine::GameObject& pop);
    // A round was taken back: the last shot and any hint belong to the table before.
    void OnRoundReset();
    // A shot is struck: the hint's mark goes.
    void OnStrike();

    bool Thinking() const { return job_.Busy(); }
    bool BuyChipPopOpen() const { return buyChipSession_.IsOpen(); }
    // The hint on show (until the next shot), if any.
    const std::optional<core::HitInfo>& ShownHint() const { return shown_; }
    table::ReplayPlayer* Replay() const;

  private:
    // The round a search was started for: its result is for that table only.
    struct Asked {
        int roundCount = 0;
        int roundResetCount = 0;
    };
    bool CanAskNow() const;
    bool StillAsked() const;
    void ShowHint(const core::HitInfo& hint);
    void OpenBuyChipPop();
    void CloseBuyChipPop();

    PVE_G& mode_;
    bool initialized_ = false;
    HintJob job_;
    Asked asked_;
    std::optional<core::HitInfo> shown_;
    ui::PopSession buyChipSession_;
    engine::Handle<engine::GameObject> steppedAside_;  // a result pop hidden for a replay
};

}  // namespace banked::levels
