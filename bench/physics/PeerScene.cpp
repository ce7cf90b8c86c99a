/*
 * Turns the table's JSON into a Scene in metres and applies the pocket and end-of-break rules to
 * it. FromTable fills the rack, cushions and pockets once; an engine then asks Drops about balls
 * over a pocket as it steps, and passes final positions to CountEnd. CountEnd adds to the tallies
 * it is given, so they must start at zero.
 */
#include "PeerScene.h"

#include <algorithm>
#include <cmath>

#include "physics/pool_1_0.h"

namespace bench {

Scene Scene::FromTable(const nlohmann::json& t) {
    auto metres = [](const nlohmann::json& v) { return v.get<double>() / kUnitsPerMetre; };
    Scene s;
    for (const auto& b : t.at("ballInfos")) {
        s.balls.push_back({metres(b.at("posx")), metres(b.at("posy"))});
        // Scene holds one radius, mass and restitution for all balls, so the last entry's values
        // win.
        s.radius = metres(b.at("radius"));
        s.mass = b.at("mass").get<double>() / 1000.0;
        s.ballRestitution = b.at("crash_coefficient").get<double>() / POOL_ONE;
    }
    // Inverted bounds let the first cushion set the box; with no cushions, OffTable is true
    // everywhere.
    s.minx = s.miny = 1e9;
    s.maxx = s.maxy = -1e9;
    for (const auto& w : t.at("wallInfos")) {
        std::array<double, 4> seg = {metres(w.at("sx")), metres(w.at("sy")), metres(w.at("tx")),
                                     metres(w.at("ty"))};
        s.walls.push_back(seg);
        s.wallRestitution = w.at("crash_coefficient").get<double>() / POOL_ONE;
        s.wallFriction = w.at("sliding_friction").get<double>() / POOL_ONE;
        s.minx = std::min({s.minx, seg[0], seg[2]});
        s.maxx = std::max({s.maxx, seg[0], seg[2]});
        s.miny = std::min({s.miny, seg[1], seg[3]});
        s.maxy = std::max({s.maxy, seg[1], seg[3]});
    }
    for (const auto& h : t.at("holeInfos")) {
        Pocket p;
        p.x = metres(h.at("posx"));
        p.y = metres(h.at("posy"));
        p.r = metres(h.at("radius"));
        double nx = h.at("normalx").get<double>(), ny = h.at("normaly").get<double>();
        double len = std::hypot(nx, ny);
        p.nx = len > 0 ? nx / len : 0;
        p.ny = len > 0 ? ny / len : 0;
        p.cosAccept = h.at("angularCos").get<double>() / POOL_ONE;
        s.pockets.push_back(p);
    }
    s.cueSpeed = 731025.0 / kUnitsPerMetre;  // a full-power strike, 9 m/s
    return s;
}

bool Scene::Drops(const Pocket& p, double x, double y, double vx, double vy) const {
    double dx = x - p.x, dy = y - p.y;
    if (dx * dx + dy * dy > p.r * p.r) return false;
    double speed = std::hypot(vx, vy);
    // Comparing the dot product with cosAccept * speed avoids dividing by speed: at cosAccept 0.5,
    // a 2 m/s ball needs 1 m/s along the mouth. A resting ball has no useful heading, so it drops
    // regardless.
    return speed < kRestSpeed || vx * p.nx + vy * p.ny >= p.cosAccept * speed;
}

void Scene::CountEnd(const std::vector<std::array<double, 2>>& finalSpots, const std::vector<bool>& pocketed,
                     BreakWork& work) const {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        // A pocketed ball counts as moved wherever it was taken off, and never as escaped.
        if (pocketed[i]) {
            ++work.pocketed;
            ++work.moved;
            continue;
        }
        double dx = finalSpots[i][0] - balls[i][0], dy = finalSpots[i][1] - balls[i][1];
        if (dx * dx + dy * dy > 0.01 * 0.01) ++work.moved;
        if (OffTable(finalSpots[i][0], finalSpots[i][1])) ++work.escaped;
    }
}

}  // namespace bench
