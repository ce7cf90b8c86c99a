#pragma once
// The standard table's break rebuilt in the two peer engines: the same balls (radius, mass,
// restitution), the same cushion segments, the cue ball at the same speed. The peers have no
// cloth, so linear damping stands in for it, chosen to bring the break to rest as late as ours.
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

namespace bench {

struct BreakResult {
    int steps = 0;
};

class PeerBreak {
public:
    virtual ~PeerBreak() = default;
    // Racks the balls, strikes the cue ball, steps at 1/60 s until every ball is slower than
    // 5 mm/s (or a limit); returns the steps taken.
    virtual int Run(double damping) = 0;
};

std::unique_ptr<PeerBreak> MakeBox2dBreak(const nlohmann::json& table);
std::unique_ptr<PeerBreak> MakeChipmunkBreak(const nlohmann::json& table);

}  // namespace bench
