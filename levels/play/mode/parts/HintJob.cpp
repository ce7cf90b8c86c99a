/*
 * Runs FindHint on a worker thread and passes its result to the polling thread through done_, with
 * cancel_ as the early way out.
 */
#include "levels/play/mode/parts/HintJob.h"

#include <utility>

namespace banked::levels {

void HintJob::Start(std::shared_ptr<const PVEPoolInfo> level, RulerInfo_G live, HintOptions options) {
    // Assigning to a std::thread that is still joinable ends the program, so the old one is joined
    // first.
    Cancel();
    cancel_.store(false);
    done_.store(false);
    thread_ = std::thread([this, level = std::move(level), live = std::move(live), options] {
        HintResult found = FindHint(level, live, &cancel_, options);
        result_ = std::move(found);
        // Pairs with the acquire load in Take: whoever reads true also sees the finished result_.
        done_.store(true, std::memory_order_release);
    });
}

std::optional<HintResult> HintJob::Take() {
    if (!thread_.joinable() || !done_.load(std::memory_order_acquire)) return std::nullopt;
    thread_.join();
    return std::move(result_);
}

void HintJob::Cancel() {
    if (!thread_.joinable()) return;
    cancel_.store(true);
    thread_.join();
    result_ = HintResult{};
}

}  // namespace banked::levels
