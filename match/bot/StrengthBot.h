#pragma once
// The eight-ball bot of the match screen and the match runner, easy, medium or hard.
//
// For each clear straight pot of one of its balls (or the eight, calling that pocket), or, when
// none of those goes, each clear one-cushion bank (the pocket mirrored over the cushion), it
// plays a small grid of shots in the preview around the ghost-ball aim: aims within two degrees, a few
// forces, centre, follow and draw. A shot counts when the referee lets it keep the table (or
// win). The hard bot takes the one that leaves the best next pot; the others the one nearest
// the plain aim with the widest margin, then miss it by a human-sized, seeded error. With no pot
// it plays safe: a legal touch on one of its balls that leaves the opponent the worst pot. With
// ball in hand it scores a grid of places by the pots they give and searches the best few.
//
// The search is budgeted, a fixed number of previews a decision, so a decision takes the same
// time whatever the table (well under a second on one core).
#include <cstdint>
#include <random>

#include "core/pool/PoolPreview.h"
#include "match/bot/BotStrength.h"
#include "match/frame/Frame.h"

namespace banked::match {

class StrengthBot {
  public:
    // At most this many shots are played in the preview for one decision.
    static constexpr int kPreviewBudget = 3000;

    StrengthBot(BotStrength strength, std::uint32_t seed) : strength_(strength), random_(seed) {}

    // The shot for the frame's shooter. The preview must be built on the frame's layout.
    ShotInput Choose(const Frame& frame, core::PoolPreview& preview);

    // The shot as the bot plays it: the chosen one with its strength's error in aim and force.
    core::HitInfo WithError(const core::HitInfo& chosen);

  private:
    // A normal-ish draw of spread one, the same on every platform for the same seed.
    double Spread();

    BotStrength strength_;
    std::mt19937 random_;
};

}  // namespace banked::match
