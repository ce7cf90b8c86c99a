#pragma once
// A plain eight-ball player for the match runner and the tests: for each of its balls and each
// pocket it aims the straight-line ghost ball, tries a few forces in the preview and plays the
// first shot the referee would let it keep the table with; with nothing to pot it plays a safe
// touch on one of its balls. With ball in hand it tries a few places for the cue ball first.
#include <cstdint>
#include <random>

#include "core/pool/PoolPreview.h"
#include "match/frame/Frame.h"

namespace banked::match {

class SimpleBot {
  public:
    explicit SimpleBot(std::uint32_t seed) : random_(seed) {}

    // The shot for the frame's shooter. The preview must be built on the frame's layout.
    ShotInput Choose(const Frame& frame, core::PoolPreview& preview);

  private:
    std::mt19937 random_;
};

}  // namespace banked::match
