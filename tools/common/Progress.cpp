/*
 * Keeps one line of progress up to date on a terminal by rewriting it in place. Changes to the
 * count go through Draw, which gets its text from ProgressLine and skips redraws that come too
 * soon after the last. Draw and Clear share the drawn_ flag, which says whether a line is standing
 * on the terminal. No lock is taken, so threads that share one object have to take turns.
 */
#include "tools/common/Progress.h"

#include <unistd.h>

#include <cmath>

namespace banked::tools {
namespace {

// A terminal is redrawn at most this often: a fast loop would otherwise spend its time on it.
constexpr auto kRedraw = std::chrono::milliseconds(100);

// Rounds before splitting, so 59.6 gives 1:00 and not 0:60; 3725 gives 1:02:05. Negative times
// count as zero.
std::string Duration(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    const long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", h, m, s);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", m, s);
    return text;
}

}  // namespace

std::string ProgressLine(std::string_view label, std::size_t done, std::size_t total, double elapsedSeconds,
                         std::string_view note) {
    std::string line(label);
    line += ": " + std::to_string(done) + "/" + std::to_string(total);
    if (!note.empty()) line += ", " + std::string(note);
    if (done >= total && total > 0) {
        line += ", done in " + Duration(elapsedSeconds);
    } else if (done > 0) {
        // Average time per finished step times the steps left: 50 of 200 done after 10 seconds is
        // 0.2 each, so 150 more take about 0:30.
        const double left = elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done);
        line += ", about " + Duration(left) + " left";
    }
    return line;
}

Progress::Progress(std::string label, std::size_t total)
    : Progress(std::move(label), total, stderr, ::isatty(::fileno(stderr)) == 1) {}

Progress::Progress(std::string label, std::size_t total, std::FILE* out, bool shown)
    : label_(std::move(label)), total_(total), out_(out), shown_(shown) {
    Draw(true);
}

void Progress::Advance(std::size_t steps) {
    done_ += steps;
    // The last step forces a draw, or the redraw limit could swallow the "done in" line.
    Draw(done_ >= total_);
}

// Only stored; it shows with the next draw.
void Progress::SetNote(std::string note) { note_ = std::move(note); }

void Progress::Clear() {
    if (!drawn_) return;
    std::fputs("\r\x1b[K", out_);
    std::fflush(out_);
    // Lets the next Draw go ahead at once, without waiting out the redraw interval.
    drawn_ = false;
}

void Progress::Draw(bool force) {
    if (!shown_) return;
    const auto now = Clock::now();
    if (!force && drawn_ && now - lastDraw_ < kRedraw) return;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // Goes back to the line's start and erases it first, as a shorter text would leave the tail of
    // a longer one. There is no newline, hence the explicit flush.
    std::fprintf(out_, "\r\x1b[K%s", ProgressLine(label_, done_, total_, elapsed, note_).c_str());
    std::fflush(out_);
    drawn_ = true;
    lastDraw_ = now;
}

}  // namespace banked::tools
