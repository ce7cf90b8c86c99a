#pragma once
// One ball as the preview saw it after a tick: plain values, so a whole shot's worth sits in one
// array and costs nothing to keep or to let go.
namespace banked::core {

struct BallSnapshot {
    int idx = 0;    // the layout ball's idx
    int alive = 0;  // 1 on the table
    int posx = 0;
    int posy = 0;
    double quaw = 0.0;  // orientation, as BallInfo carries it
    double quax = 0.0;
    double quay = 0.0;
    double quaz = 0.0;

    bool operator==(const BallSnapshot&) const = default;
};

}  // namespace banked::core
