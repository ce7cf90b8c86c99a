#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace banked::engine::geometry {

int CircleSegments(float radius) {
    // About one segment per 4 px of circumference: edges stay under a pixel off the true circle.
    int n = static_cast<int>(std::ceil(2.0f * 3.14159265f * std::fabs(radius) / 4.0f));
    return std::clamp(n, 12, 256);
}

std::vector<Vec2> CirclePoints(Vec2 center, float radius, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({center.x + radius * std::cos(a), center.y - radius * std::sin(a)});
    }
    return pts;
}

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

std::vector<int> Triangulate(std::span<const Vec2> polygon) {
    std::vector<int> out;
    size_t n = polygon.size();
    if (n < 3) return out;
    float area = SignedArea2(polygon);
    if (std::fabs(area) < 1e-6f) return out;
    float sign = area > 0 ? 1.0f : -1.0f;
    std::vector<int> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(i);
    out.reserve((n - 2) * 3);
    size_t guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()];
            int ib = idx[i];
            int ic = idx[(i + 1) % idx.size()];
            Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            float turn = (b - a).Cross(c - b) * sign;
            if (turn <= 0) continue;  // reflex or straight: not an ear
            bool blocked = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(polygon[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Collinear runs or a slightly self-touching outline: drop a straight vertex, or
            // fall back to a fan so something sensible is drawn.
            bool dropped = false;
            for (size_t i = 0; i < idx.size(); ++i) {
                Vec2 a = polygon[idx[(i + idx.size() - 1) % idx.size()]];
                Vec2 b = polygon[idx[i]];
                Vec2 c = polygon[idx[(i + 1) % idx.size()]];
                if (std::fabs((b - a).Cross(c - b)) < 1e-6f) {
                    idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                    break;
                }
            }
            if (!dropped) {
                for (size_t i = 1; i + 1 < idx.size(); ++i)
                    out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
                return out;
            }
        }
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace banked::engine::geometry
