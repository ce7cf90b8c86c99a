/*
 * Turns script text into a flat list of timed events and answers which of them fall on a given
 * frame. Load reads the file and hands its text to Parse, which cuts each line into words,
 * converts the time and arguments and appends one or more events. The first bad line discards
 * everything gathered so far. The list is sorted by frame once parsing is over, and EventsAt
 * relies on that order.
 */
#include "engine/input/InputScript.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace banked::engine {

namespace {

// Splits on any whitespace, so indentation, runs of spaces and the carriage return of a CRLF line
// all vanish.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Accepts a word only if the whole of it is a finite number: "12px" stops short of the end, and
// "inf" or "nan" parse but fail the isfinite test.
std::optional<double> Number(const std::string& s) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> When(const std::string& s) {
    if (!s.empty() && s.back() == 's') {
        auto seconds = Number(s.substr(0, s.size() - 1));
        // Bounded before the conversion, so it stays defined; the caller checks the day limit.
        if (!seconds || *seconds < 0 || *seconds > 1e12) return std::nullopt;
        // Rounds to the nearest frame: 0.01s is 0.6 of a frame and becomes frame 1.
        return std::llround(*seconds * 60.0);
    }
    long long frame = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), frame);
    // A number with too many digits for long long is still well formed. Returning one past the
    // limit makes the caller report it as too late instead of malformed.
    if (ec == std::errc::result_out_of_range && ptr == s.data() + s.size())
        return InputScript::kLastFrame + 1;
    if (ec != std::errc() || ptr != s.data() + s.size() || frame < 0) return std::nullopt;
    return frame;
}

std::string PastTheLastFrame() {
    return "past the last frame a script may use (" + std::to_string(InputScript::kLastFrame) +
           ", a day at 60 frames per second)";
}

BackendEvent PointerAt(PointerPhase phase, int id, float x, float y) {
    BackendEvent e;
    e.type = BackendEvent::Type::Pointer;
    e.pointer = PointerEvent{phase, id, {x, y}};
    return e;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // After the last line pos becomes size + 1, which ends the loop. A text ending in a
        // newline gets one more pass with an empty line, skipped below.
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        // Comments go before the words are split, so a '#' ends the line even inside the text of a
        // type event.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            LogError("input", std::string(source) + ":" + std::to_string(lineNo) + ": " + why);
            return std::nullopt;
        };
        auto when = When(w[0]);
        if (!when) return fail("bad time '" + w[0] + "' (a frame number or seconds like 1.5s)");
        // Every frame below is at most `when` plus a day, so none of the sums can overflow.
        if (*when > kLastFrame) return fail("time '" + w[0] + "' is " + PastTheLastFrame());
        if (w.size() < 2) return fail("missing event after the time");
        const std::string& kind = w[1];
        auto add = [&](long long frame, BackendEvent e) { script.events_.push_back({frame, e}); };
        auto fits = [&](long long events) {
            return script.events_.size() + static_cast<std::size_t>(events) <= kMaxEvents;
        };
        auto tooMany = [&] {
            return fail("the script expands to more than " + std::to_string(kMaxEvents) + " events");
        };
        // Two is the most that a line other than a drag adds (a key tap), so this one test covers
        // them all; a drag checks its own count below.
        if (!fits(2)) return tooMany();
        if (kind == "down" || kind == "move" || kind == "up" || kind == "cancel") {
            if (w.size() != 5) return fail(kind + " needs: <pointer> <x> <y>");
            auto id = Number(w[2]);
            auto x = Number(w[3]);
            auto y = Number(w[4]);
            if (!id || !x || !y || *id < 0 || *id > 63 || std::floor(*id) != *id)
                return fail("bad pointer or position");
            PointerPhase phase = kind == "down"   ? PointerPhase::Down
                                 : kind == "move" ? PointerPhase::Move
                                 : kind == "up"   ? PointerPhase::Up
                                                  : PointerPhase::Cancel;
            add(*when, PointerAt(phase, static_cast<int>(*id), float(*x), float(*y)));
        } else if (kind == "drag") {
            if (w.size() != 8) return fail("drag needs: <pointer> <x0> <y0> <x1> <y1> <frames>");
            auto id = Number(w[2]);
            auto x0 = Number(w[3]), y0 = Number(w[4]), x1 = Number(w[5]), y1 = Number(w[6]);
            auto frames = Number(w[7]);
            if (!id || !x0 || !y0 || !x1 || !y1 || !frames || *id < 0 || *id > 63 || std::floor(*id) != *id ||
                *frames < 1 || std::floor(*frames) != *frames)
                return fail("bad drag arguments");
            // Compared as doubles before the cast to int, since a huge frame count would not fit
            // an int. The subtraction cannot go negative because the time was checked above.
            if (*frames > static_cast<double>(kLastFrame - *when))
                return fail("a drag of " + w[7] + " frames from frame " + std::to_string(*when) + " ends " +
                            PastTheLastFrame());
            int n = static_cast<int>(*frames);
            // One move per frame plus the press and the release, tested before adding, so a
            // refused drag appends nothing.
            if (!fits(n + 2LL)) return tooMany();
            int pid = static_cast<int>(*id);
            add(*when, PointerAt(PointerPhase::Down, pid, float(*x0), float(*y0)));
            for (int i = 1; i <= n; ++i) {
                // t runs from 1/n to exactly 1, so x from 0 to 100 over 4 frames gives 25, 50, 75
                // and 100. The press already covers the start point.
                float t = float(i) / float(n);
                add(*when + i, PointerAt(PointerPhase::Move, pid, float(*x0 + (*x1 - *x0) * t),
                                         float(*y0 + (*y1 - *y0) * t)));
            }
            add(*when + n, PointerAt(PointerPhase::Up, pid, float(*x1), float(*y1)));
        } else if (kind == "key") {
            if (w.size() != 4) return fail("key needs: <down|up|tap> <KeyName>");
            SDL_Keycode key = SDL_GetKeyFromName(w[3].c_str());
            if (key == SDLK_UNKNOWN) return fail("unknown key name '" + w[3] + "'");
            BackendEvent e;
            e.type = BackendEvent::Type::Key;
            e.key = KeyEvent{key, true, false};
            if (w[2] == "down") {
                add(*when, e);
            } else if (w[2] == "up") {
                e.key.down = false;
                add(*when, e);
            } else if (w[2] == "tap") {
                add(*when, e);
                // add took its own copy of e, so the press keeps down = true while e is reused for
                // the release: a tap at frame 10 releases at frame 11.
                e.key.down = false;
                add(*when + 1, e);
            } else {
                return fail("key action must be down, up or tap");
            }
        } else if (kind == "type") {
            // Text typed into the focused field; the words after "type", joined by one space.
            if (w.size() < 3) return fail("type needs the text to type");
            std::string typed = w[2];
            for (size_t i = 3; i < w.size(); ++i) typed += " " + w[i];
            BackendEvent e;
            e.type = BackendEvent::Type::Key;
            e.key = KeyEvent::Typed(typed);
            add(*when, e);
        } else if (kind == "focus") {
            if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained"))
                return fail("focus needs: lost or gained");
            BackendEvent e;
            e.type = w[2] == "lost" ? BackendEvent::Type::FocusLost : BackendEvent::Type::FocusGained;
            add(*when, e);
        } else if (kind == "quit") {
            if (w.size() != 2) return fail("quit takes no arguments");
            add(*when, BackendEvent{});
        } else {
            return fail("unknown event '" + kind + "'");
        }
    }
    // Lines may come in any time order, and a drag spreads over frames that later lines also use,
    // so sorting waits until the end. Stability also keeps a drag's last move ahead of its release
    // on the same frame.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
    FileRead read = ReadRegularFile(path, kMaxScriptBytes);
    if (!read.Ok()) {
        const std::string reason = read.status == FileRead::Status::Missing ? "no such file" : read.reason;
        LogError("input", "cannot read input script '" + path + "': " + reason);
        return std::nullopt;
    }
    return Parse(read.text, path);
}

std::vector<BackendEvent> InputScript::EventsAt(long long frame) const {
    std::vector<BackendEvent> out;
    // Finds the first event not earlier than the frame, then copies until the frame changes. No
    // position is kept between calls, so frames may be asked for in any order, and one without
    // events gives an empty list.
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const ScriptedEvent& e, long long f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) out.push_back(it->event);
    return out;
}

}  // namespace banked::engine
