// Outlines from authored or computed data may be anything: triangulation must end and must
// only name vertices that exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/Geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<banked::engine::Vec2> points(size / sizeof(banked::engine::Vec2));
    if (points.size() > 512) points.resize(512);
    if (!points.empty()) std::memcpy(points.data(), data, points.size() * sizeof(banked::engine::Vec2));
    std::vector<int> idx = banked::engine::geometry::Triangulate(points);
    if (idx.size() % 3 != 0) std::abort();
    for (int i : idx) {
        if (i < 0 || static_cast<size_t>(i) >= points.size()) std::abort();
    }
    return 0;
}
