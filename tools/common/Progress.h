#pragma once
// The progress line of a long run: "levelcheck: 37/143 levels, about 0:41 left", redrawn in
// place on stderr when stderr is a terminal and never written otherwise, so logs and CI output
// stay as they were. A tool that prints its own lines calls Clear() first; the next Advance()
// draws the line again.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace banked::tools {

// The line itself: the count, and once something is done, the time left at the pace so far
// (or the time taken, when all is done). `note` is added after the count.
std::string ProgressLine(std::string_view label, std::size_t done, std::size_t total, double elapsedSeconds,
                         std::string_view note = {});

class Progress {
  public:
    // Shown only when stderr is a terminal.
    Progress(std::string label, std::size_t total);
    Progress(std::string label, std::size_t total, std::FILE* out, bool shown);
    ~Progress() { Clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Advance(std::size_t steps = 1);
    void SetNote(std::string note);
    // Takes the line off the terminal.
    void Clear();

  private:
    using Clock = std::chrono::steady_clock;
    void Draw(bool force);

    std::string label_, note_;
    std::size_t total_, done_ = 0;
    std::FILE* out_;
    bool shown_, drawn_ = false;
    Clock::time_point start_ = Clock::now(), lastDraw_{};
};

}  // namespace banked::tools
