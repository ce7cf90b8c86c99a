#pragma once
// Scripted input for offscreen runs: timed pointer and key events replayed into the loop.
// Text format, one event per line, '#' starts a comment:
//   <when> down   <pointer> <x> <y>      pointer pressed at design pixel (x, y)
//   <when> move   <pointer> <x> <y>
//   <when> up     <pointer> <x> <y>
//   <when> cancel <pointer> <x> <y>
//   <when> drag   <pointer> <x0> <y0> <x1> <y1> <frames>   down, moves over <frames> frames, up
//   <when> key    <down|up|tap> <KeyName>   SDL key names: Space, Return, Escape, A, Left ...
//   <when> type   <text>                 text typed into the focused field
//   <when> focus  <lost|gained>
//   <when> quit
// <when> is a frame number (0 is the first frame) or seconds with an "s" suffix ("1.5s" is
// frame 90 at 60 frames per second), at most a day (kLastFrame). Events of one frame are
// delivered in file order. Load reads only a regular file; a script that expands to more than
// kMaxEvents events is refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/BackendEvent.h"

namespace banked::engine {

struct ScriptedEvent {
    long long frame = 0;
    BackendEvent event;
};

class InputScript {
  public:
    // A day at 60 frames per second: the latest frame any event, drag end included, may fall on.
    static constexpr long long kLastFrame = 24LL * 60 * 60 * 60;
    // All events of a script once drags and taps are expanded (a drag is one a frame).
    static constexpr std::size_t kMaxEvents = std::size_t{1} << 20;
    // Far above any hand-written script.
    static constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

    // Parses the text; on the first bad line logs "<source>:<line>: <reason>" and returns nothing.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view source = "input");
    static std::optional<InputScript> Load(const std::string& path);

    // The events due at `frame`, in order.
    std::vector<BackendEvent> EventsAt(long long frame) const;
    const std::vector<ScriptedEvent>& Events() const { return events_; }
    long long LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

  private:
    std::vector<ScriptedEvent> events_;  // sorted by frame, stable
};

}  // namespace banked::engine
