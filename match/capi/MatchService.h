#pragma once
// What the C interface stands on, once per process: the racked table, the world every shot is
// played in, and the frames by handle. One lock guards it all: a server calls from one thread,
// and a shot to rest takes well under a millisecond.
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "core/pool/PoolPreview.h"
#include "match/capi/OnlineFrame.h"

namespace banked::match::capi {

class MatchService {
  public:
    // More frames than one server process ever holds; a caller that leaks them is refused, not
    // let to grow without end.
    static constexpr std::size_t kMaxFrames = 20000;

    static MatchService& Instance();

    static nlohmann::json Versions();
    nlohmann::json Init(const char* resourcesDir);
    nlohmann::json Create(const nlohmann::json& request);
    nlohmann::json Shoot(int frame, const nlohmann::json& request);
    nlohmann::json TimeFoul(int frame);
    nlohmann::json Concede(int frame, int player);
    nlohmann::json State(int frame);
    std::string Record(int frame);
    static nlohmann::json Replay(const char* recordText);
    bool Destroy(int frame);

  private:
    MatchService() = default;
    void EnsureReady();  // under the lock
    OnlineFrame& Find(int frame);
    static nlohmann::json StateAnswer(const OnlineFrame& frame);

    std::mutex mutex_;
    std::shared_ptr<core::PoolInfo> rack_;
    std::unique_ptr<core::PoolPreview> preview_;
    std::map<int, std::unique_ptr<OnlineFrame>> frames_;
    int nextHandle_ = 1;
};

}  // namespace banked::match::capi
