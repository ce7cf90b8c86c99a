/*
 * Paints the whole table from the pool's desk, wall and hole records, back to front, so each layer
 * hides what it overlaps: frame, leather, cushions, pocket mouths, bed, markings, noses, holes and
 * diamonds. Render tries the cached layer first and draws directly when caching is off or the
 * layer cannot be shown. The cache is keyed by the values the picture depends on. Positions are
 * computed in world units and converted through the view, while a few line widths and dot sizes
 * are fixed in screen units.
 */
#include "table/view/TableBed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "table/view/PoolView.h"

namespace banked::table {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr Color kRailEdge{52, 28, 14, 255};
constexpr Color kCushion{20, 98, 58, 255};
constexpr Color kCushionNose{46, 160, 96, 255};
constexpr Color kMouth{24, 110, 66, 255};
constexpr Color kLeather{38, 24, 16, 255};
constexpr Color kHole{8, 8, 8, 255};
constexpr Color kDiamond{238, 226, 196, 255};
constexpr Color kSpot{210, 230, 215, 110};
}  // namespace

void TableBed::Awake() {
    auto& lib = engine::SpriteLibrary::Instance();
    cloth_ = lib.Get("cloth");
    rail_ = lib.Get("rail_wood");
    pocket_ = lib.Get("pocket");
}

// Only right and top are read because Draw mirrors the frame about the world origin, so the desk
// has to be centred there. The fixed size serves until a desk is known.
Vec2 TableBed::FrameHalfSize() const {
    if (!poolInfo || !poolInfo->deskInfo) return {3.6f, 6.6f};
    const auto& d = *poolInfo->deskInfo;
    return {ToWorld(d.right) + cushionDepth + railWidth, ToWorld(d.top) + cushionDepth + railWidth};
}

void TableBed::Render(engine::RenderContext& context) {
    if (!poolInfo || !poolInfo->deskInfo) return;
    if (cached && layer_.Show(context.renderer, LayerKey(context.view), [&] { Draw(context); })) return;
    Draw(context);
}

// Whatever Draw reads that can change belongs in this key; a value left out could change without
// the cached picture following it.
engine::LayerCache::Key TableBed::LayerKey(const engine::ViewTransform& view) const {
    const auto& d = *poolInfo->deskInfo;
    engine::LayerCache::Key key = {view.screenCenter.x,
                                   view.screenCenter.y,
                                   view.focus.x,
                                   view.focus.y,
                                   view.pixelsPerUnit,
                                   view.rotationDegrees,
                                   railWidth,
                                   cushionDepth,
                                   static_cast<double>(d.left),
                                   static_cast<double>(d.right),
                                   static_cast<double>(d.bottom),
                                   static_cast<double>(d.top)};
    // The art, by the sprites' addresses (a sprite swapped for another is another picture).
    for (const auto& sprite : {cloth_, rail_, pocket_})
        key.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(sprite.get())));
    for (const auto& w : poolInfo->wallInfos) {
        if (w) key.insert(key.end(), {double(w->sx), double(w->sy), double(w->tx), double(w->ty)});
    }
    for (const auto& h : poolInfo->holeInfos) {
        if (h) key.insert(key.end(), {double(h->posx), double(h->posy), double(h->radius)});
    }
    return key;
}

void TableBed::Draw(engine::RenderContext& context) {
    auto& r = context.renderer;
    const auto& view = context.view;
    auto screen = [&](float x, float z) { return view.WorldToScreen({x, 0, z}); };
    // Takes the low and high world corners. z runs up the table while screen y runs down, so x0
    // pairs with z1 to give the top-left corner.
    auto rectOf = [&](float x0, float z0, float x1, float z1) {
        const Vec2 a = screen(x0, z1), b = screen(x1, z0);
        return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    auto px = [&](int physics) { return ToWorld(physics); };
    const auto& d = *poolInfo->deskInfo;
    const float L = px(d.left), R = px(d.right), B = px(d.bottom), T = px(d.top);
    const Vec2 half = FrameHalfSize();

    // Wooden frame with a dark edge.
    const Rect frame = rectOf(-half.x, -half.y, half.x, half.y);
    r.FillRect({frame.x - 3, frame.y - 3, frame.w + 6, frame.h + 6}, kRailEdge);
    // Awake may find no sprite under a name, so rail, cloth and pocket each have a plain colour to
    // fall back on.
    if (rail_) {
        railCopy_.Draw(r, *rail_, frame, Color::White());
    } else {
        r.FillRect(frame, Color{120, 70, 36, 255});
    }
    // Leather around each pocket, cut into the rail.
    for (const auto& h : poolInfo->holeInfos)
        r.FillCircle(screen(px(h->posx), px(h->posy)), view.UnitsToPixels(px(h->radius) * 1.9f), kLeather);
    // Cushion rubber between the noses and the rail.
    r.FillRect(rectOf(L - cushionDepth, B - cushionDepth, R + cushionDepth, T + cushionDepth), kCushion);
    // The pocket mouths: the cloth runs between the jaws, past the desk rectangle.
    std::vector<Vec2> poly;
    for (const auto& h : poolInfo->holeInfos) {
        const float hx = px(h->posx), hz = px(h->posy);
        poly.clear();
        // The corner of the desk nearest the pocket, then the jaw points around it.
        const float cx = std::clamp(hx, L, R), cz = std::clamp(hz, B, T);
        // Collects the jaw points: wall ends close to this pocket. A point shared by two adjoining
        // segments is kept once.
        std::vector<Vec2> pts;
        for (const auto& w : poolInfo->wallInfos) {
            for (Vec2 p : {Vec2{px(w->sx), px(w->sy)}, Vec2{px(w->tx), px(w->ty)}}) {
                const float dx = p.x - hx, dz = p.y - hz;
                // Squared distances are compared, so no root is needed: a wall end 0.6 across and
                // 0.5 along gives 0.61, under 0.7225, and counts.
                if (dx * dx + dz * dz < 0.85f * 0.85f && std::find(pts.begin(), pts.end(), p) == pts.end())
                    pts.push_back(p);
            }
        }
        // With the desk corner added below, two jaw points make a triangle, the least that can be
        // filled. A pocket with fewer gets no mouth.
        if (pts.size() < 2) continue;
        // Order the points by angle about the pocket so the polygon is simple.
        const Vec2 centre{(hx + cx) / 2, (hz + cz) / 2};
        pts.push_back({cx, cz});
        // The angles are taken about the midpoint between pocket and desk corner. In the order the
        // walls list them, the points could give a polygon that crosses itself.
        std::sort(pts.begin(), pts.end(), [&](Vec2 a, Vec2 b) {
            return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
        });
        for (Vec2 p : pts) poly.push_back(screen(p.x, p.y));
        r.FillPolygon(poly, kMouth);
    }
    // The bed.
    const Rect bed = rectOf(L, B, R, T);
    // Painted after the mouths, so the bed covers any part of them that reaches inside the desk.
    if (cloth_) {
        clothCopy_.Draw(r, *cloth_, bed, Color::White());
    } else {
        r.FillRect(bed, Color{30, 140, 87, 255});
    }
    // Head string and spots, faint.
    const float headZ = B + (T - B) / 4;
    // With B = -6 and T = 6 the line and its spot lie at z = -3, and the other spot at z = 3.
    r.DrawLine(screen(L, headZ), screen(R, headZ), 1.5f, kSpot);
    r.FillCircle(screen(0, headZ), 3, kSpot);
    r.FillCircle(screen(0, B + (T - B) * 3 / 4), 3, kSpot);
    // Cushion noses: the segments the balls bounce off.
    for (const auto& w : poolInfo->wallInfos)
        r.DrawLine(screen(px(w->sx), px(w->sy)), screen(px(w->tx), px(w->ty)), 3.0f, kCushionNose);
    // Holes at the capture circles.
    pocketCopies_.resize(poolInfo->holeInfos.size());
    // pocketCopies_ runs parallel to holeInfos, so the resize above must come before this
    // indexing.
    for (size_t i = 0; i < poolInfo->holeInfos.size(); ++i) {
        const auto& h = poolInfo->holeInfos[i];
        const Vec2 c = screen(px(h->posx), px(h->posy));
        // The hole is drawn at 1.3 capture radii and the leather at 1.9, which leaves a leather
        // rim where the cushions do not cover it.
        const float rad = view.UnitsToPixels(px(h->radius) * 1.3f);
        if (pocket_) {
            pocketCopies_[i].Draw(r, *pocket_, {c.x - rad, c.y - rad, 2 * rad, 2 * rad}, Color::White());
        } else {
            r.FillCircle(c, rad, kHole);
        }
    }
    // Sighting diamonds on the rails, at eighths of the long sides and quarters of the short.
    const float railMid = cushionDepth + railWidth * 0.5f;
    // For L = -3 and R = 3 the diamonds fall at x = -1.5, 0 and 1.5 on both short rails, midway
    // across the wood.
    for (int i = 1; i < 4; ++i) {
        const float x = L + (R - L) * static_cast<float>(i) / 4;
        for (float z : {T + railMid, B - railMid}) r.FillCircle(screen(x, z), 3.5f, kDiamond);
    }
    for (int i = 1; i < 8; ++i) {
        // The fourth eighth is the middle of the long rail, where a side pocket sits, leaving six
        // diamonds on each long side.
        if (i == 4) continue;
        const float z = B + (T - B) * static_cast<float>(i) / 8;
        for (float x : {L - railMid, R + railMid}) r.FillCircle(screen(x, z), 3.5f, kDiamond);
    }
}

}  // namespace banked::table
