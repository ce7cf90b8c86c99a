/*
 * Turns circles and polygons into points and triangle indices. Triangulate uses SignedArea2 to
 * learn the winding and reject flat outlines, then cuts off one corner at a time, with InTriangle
 * checking that no other point lies in the cut. The functions keep no state between calls.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace banked::engine::geometry {

int CircleSegments(float radius) {
    // About one segment per 4 px of circumference: edges stay under a pixel off the true circle.
    int n = static_cast<int>(std::ceil(2.0f * 3.14159265f * std::fabs(radius) / 4.0f));
    // Radius 1 gives 2, raised to 12; radius 100 gives 158; radius 1000 gives 1571, cut to 256.
    return std::clamp(n, 12, 256);
}

std::vector<Vec2> CirclePoints(Vec2 center, float radius, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(segments);
        // Screen y grows downwards, so subtracting the sine makes rising angles run
        // counter-clockwise: a quarter turn lies above the centre.
        pts.push_back({center.x + radius * std::cos(a), center.y - radius * std::sin(a)});
    }
    return pts;
}

// The shoelace sum, with the last point joined back to the first. A unit square gives 2 or -2
// depending on its winding.
float SignedArea2(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += p[i].Cross(p[(i + 1) % n]);
    return a;
}

namespace {
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Orientation-agnostic: p is inside (or on an edge) when all three signs agree.
    float d1 = (b - a).Cross(p - a);
    float d2 = (c - b).Cross(p - b);
    float d3 = (a - c).Cross(p - c);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
}  // namespace

// Indices refer to the caller's points. A square 0,1,2,3 loses corner 0 first, giving 3,0,1, and
// the remaining 1,2,3 ends the list.
std::vector<int> Triangulate(std::span<const Vec2> polygon) {
    std::vector<int> out;
    size_t n = polygon.size();
    if (n < 3) return out;
    for (Vec2 p : polygon) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
    }
    float area = SignedArea2(polygon);
    // Finite coordinates can still overflow when multiplied, hence the second finiteness check.
    if (!std::isfinite(area) || std::fabs(area) < 1e-6f) return out;
    // Multiplying by this sign makes convex corners positive for either winding.
    float sign = area > 0 ? 1.0f : -1.0f;
    std::vector<int> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(i);
    out.reserve((n - 2) * 3);

    auto isEar = [&](size_t i) {
        size_t m = idx.size();
        int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
        Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        if (!((b - a).Cross(c - b) * sign > 0)) return false;  // reflex or straight
        for (int j : idx) {
            if (j != ia && j != ib && j != ic && InTriangle(polygon[j], a, b, c)) return false;
        }
        return true;
    };
    // Walk round the outline clipping ears; a full lap without one means collinear runs or a
    // self-touching outline: drop a straight vertex, or fan the rest so something is drawn.
    size_t i = 0, sinceClip = 0;
    while (idx.size() > 3) {
        size_t m = idx.size();
        if (sinceClip >= m) {
            bool dropped = false;
            for (size_t k = 0; k < m && !dropped; ++k) {
                Vec2 a = polygon[idx[(k + m - 1) % m]], b = polygon[idx[k]], c = polygon[idx[(k + 1) % m]];
                // A dropped straight vertex adds no triangle, so the result can hold fewer than n
                // - 2.
                if (std::fabs((b - a).Cross(c - b)) < 1e-6f) {
                    idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
                    dropped = true;
                }
            }
            if (!dropped) {
                for (size_t k = 1; k + 1 < idx.size(); ++k)
                    out.insert(out.end(), {idx[0], idx[k], idx[k + 1]});
                return out;
            }
            i = 0;
            sinceClip = 0;
            continue;
        }
        if (isEar(i)) {
            out.insert(out.end(), {idx[(i + m - 1) % m], idx[i], idx[(i + 1) % m]});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            // After the erase, i already names the next vertex; it wraps only when the last one
            // was removed.
            if (i >= idx.size()) i = 0;
            sinceClip = 0;
        } else {
            i = (i + 1) % m;
            ++sinceClip;
        }
    }
    out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace banked::engine::geometry
