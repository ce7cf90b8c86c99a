#pragma once
// One hint search at a time, on a thread of its own, so the screen never waits for it: the
// level mode starts it with copies of the level and of the judged state (nothing shared with
// the live game), polls it every frame, and cancels it when the level goes away. Cancelling
// waits for the thread, which gives up within one judged shot.
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "levels/model/PVEPoolInfo.h"
#include "levels/model/RulerInfo_G.h"
#include "levels/solve/HintSearch.h"

namespace banked::levels {

class HintJob {
  public:
    HintJob() = default;
    ~HintJob() { Cancel(); }
    HintJob(const HintJob&) = delete;
    HintJob& operator=(const HintJob&) = delete;

    // Starts a search for the round `live` is at (a running one is cancelled first).
    void Start(std::shared_ptr<const PVEPoolInfo> level, RulerInfo_G live, HintOptions options);
    // A search was started and its result not taken yet.
    bool Busy() const { return thread_.joinable(); }
    // The result of a finished search, once; nothing while it runs or when none was started.
    std::optional<HintResult> Take();
    // Stops a running search and waits for it; its result is dropped.
    void Cancel();

  private:
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    HintResult result_;  // written by the search's thread before done_, read after it
};

}  // namespace banked::levels
