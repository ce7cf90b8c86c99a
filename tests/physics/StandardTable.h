#pragma once
// The standard table (resources/Configs/Pool/BilliardsConfig.json) set up in a world through
// the C interface, as the game's wrapper does it, without the game's records.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "physics/pool_1_0.h"

namespace pool::test {

struct TableGeometry {
    int left = 0, right = 0, bottom = 0, top = 0;  // the bed inside the cushion noses
    int radius = 0;
    int balls = 0;
    std::vector<std::vector<int>> walls;  // sx, sy, tx, ty
    std::vector<std::vector<int>> holes;  // x, y, r
    std::vector<int> rack;                // x0, y0, x1, y1, ...
};

inline nlohmann::json ReadStandardTable(const std::string& resources) {
    std::ifstream in(resources + "/Configs/Pool/BilliardsConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Builds the table in world h: balls, their parameters, cushions, pockets. Returns its geometry.
inline TableGeometry SetUpStandardTable(int h, const nlohmann::json& table) {
    TableGeometry g;
    const auto& balls = table.at("ballInfos");
    std::vector<int> alive;
    for (const auto& b : balls) {
        g.rack.push_back(b.at("posx").get<int>());
        g.rack.push_back(b.at("posy").get<int>());
        alive.push_back(b.at("alive").get<int>());
    }
    g.balls = static_cast<int>(balls.size());
    InitBallNew(h, g.balls, g.rack.data(), alive.data());
    for (const auto& b : balls) {
        setBallKinematicsParams(h, b.at("idx"), b.at("mass"), b.at("radius"), b.at("sliding_friction"),
                                b.at("rolling_friction"), b.at("ange_friction"), b.at("crash_coefficient"));
        g.radius = b.at("radius");
    }
    for (const auto& w : table.at("wallInfos")) {
        int body = CreateWall(h, w.at("idx"), w.at("sx"), w.at("sy"), w.at("tx"), w.at("ty"));
        setWallKinematicsParams(h, body, w.at("sliding_friction"), w.at("ange_friction"), w.at("crash_coefficient"));
        g.walls.push_back({w.at("sx"), w.at("sy"), w.at("tx"), w.at("ty")});
    }
    for (const auto& p : table.at("holeInfos")) {
        int body = CreateHole(h, p.at("idx"), p.at("posx"), p.at("posy"), p.at("radius"));
        setHoleParams(h, body, p.at("targetx"), p.at("targety"), p.at("normalx"), p.at("normaly"), p.at("angularCos"));
        g.holes.push_back({p.at("posx"), p.at("posy"), p.at("radius")});
    }
    const auto& desk = table.at("deskInfo");
    g.left = desk.at("left");
    g.right = desk.at("right");
    g.bottom = desk.at("bottom");
    g.top = desk.at("top");
    return g;
}

// Puts every ball back on its rack spot, alive and still.
inline void Rerack(int h, const TableGeometry& g) {
    ResetAllBall(h);
    for (int i = 0; i < g.balls; ++i) SetBall(h, i, g.rack[2 * i], g.rack[2 * i + 1], 1, 1);
}

}  // namespace pool::test
