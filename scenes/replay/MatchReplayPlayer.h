#pragma once
// Plays a frame record back on the live table: the rack glides in, then each shot in turn is
// set up from the balls the record holds before it (the cue ball where it was placed by hand),
// struck, and run to rest, with its number and the ruling in words; a short pause between
// shots. A record that cannot be read leaves the table empty and says so.
#include <memory>
#include <optional>
#include <string>

#include "core/pool/PoolCoreStateId.h"
#include "engine/scene/Component.h"
#include "match/record/MatchRecord.h"

namespace banked::engine {
class Text;
}
namespace banked::table {
class GamePool;
}

namespace banked::scenes {

// Seconds the table rests between two shots of a replay.
inline constexpr float kReplayPauseSeconds = 0.8f;

class MatchReplayPlayer : public engine::Component {
  public:
    enum class Phase { Empty, Racking, Pausing, Rolling, Done };

    table::GamePool* gamePool = nullptr;
    engine::Text* caption = nullptr;   // "Shot 3 of 41"
    engine::Text* decision = nullptr;  // the ruling on the shot, in words
    engine::Text* players = nullptr;   // who played, as the record says: "Player 1 against Bot (hard)"

    // Reads the record and racks it; false (logged, shown) when the file holds no frame record.
    bool Load(const std::string& path);
    Phase CurrentPhase() const { return phase_; }
    int ShotsPlayed() const { return next_; }
    const std::optional<match::MatchRecord>& Record() const { return record_; }

    void Update(float dt) override;
    void FixedUpdate(float dt) override;
    void OnDestroy() override;

  private:
    void Strike();
    void OnCoreState(core::PoolCoreStateId id);
    void Say(engine::Text* label, const std::string& text);

    std::optional<match::MatchRecord> record_;
    Phase phase_ = Phase::Empty;
    int next_ = 0;
    float wait_ = 0;
    bool subscribed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace banked::scenes
