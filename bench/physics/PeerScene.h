#pragma once
// The standard table's break rebuilt for the two peer engines, in metres: the same balls
// (radius, mass, restitution), the same cushion segments, the six pockets as sensors that take
// a ball off the table by the same rule as ours, and the cue ball struck at the same speed. The
// peers have no cloth, so linear damping stands in for it, chosen to bring the break to rest
// as late as ours. Each peer builds its world once; a run re-racks it.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BreakWork.h"

namespace bench {

struct Pocket {
    double x = 0, y = 0, r = 0;  // capture circle: the ball's centre must lie inside
    double nx = 0, ny = 0;       // unit mouth direction, into the pocket
    double cosAccept = -1;       // a ball drops heading within this cosine of the mouth
};

struct Scene {
    std::vector<std::array<double, 2>> balls;  // rack spots
    std::vector<std::array<double, 4>> walls;  // sx, sy, tx, ty
    std::vector<Pocket> pockets;
    double radius = 0, mass = 0, ballRestitution = 0, wallRestitution = 0, wallFriction = 0;
    double minx = 0, miny = 0, maxx = 0, maxy = 0;  // the cushions' outer box: beyond it a ball has left
    double cueSpeed = 0;                            // m/s, straight up the table

    static Scene FromTable(const nlohmann::json& table);
    // Whether a ball at (x, y) moving at (vx, vy) over pocket p drops: heading into the mouth, or
    // come to rest there.
    bool Drops(const Pocket& p, double x, double y, double vx, double vy) const;
    bool OffTable(double x, double y) const { return x < minx || x > maxx || y < miny || y > maxy; }
    // The end-of-break counts that need only the balls' final state.
    void CountEnd(const std::vector<std::array<double, 2>>& finalSpots, const std::vector<bool>& pocketed,
                  BreakWork& work) const;
};

inline constexpr double kUnitsPerMetre = 81225.0;
inline constexpr double kStep = 1.0 / 60.0;
inline constexpr double kRestSpeed = 0.005;  // m/s: every ball slower than this is at rest
inline constexpr int kMaxSteps = 60 * 60;

class PeerBreak {
  public:
    virtual ~PeerBreak() = default;
    // Brings the engine to the state every run starts from; called before each run, not timed.
    virtual void Prepare() {}
    // Racks the balls, strikes the cue ball and steps until the table is at rest (or a limit),
    // taking pocketed balls off the table.
    virtual BreakWork Run(double damping) = 0;
    // What the engine is given so that nothing passes through a ball or a cushion.
    virtual std::string Settings() const = 0;
};

std::unique_ptr<PeerBreak> MakeBox2dBreak(const Scene& scene);
std::unique_ptr<PeerBreak> MakeChipmunkBreak(const Scene& scene);
// Which Chipmunk is measured: its version and the library file linked.
std::string ChipmunkBuild();

}  // namespace bench
