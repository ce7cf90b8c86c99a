/*
 * Works out where an element lies by climbing its parents and combining anchors, pivot, size
 * delta, position and scale into a Frame. ComputeFrame and ParentFrame call each other until a
 * canvas or the top is reached, and the public queries convert the resulting Frame. Nothing is
 * cached: a changed field counts from the next query, and each query repeats the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace banked::engine {

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // The z is read back and kept, since only x and y belong to the layout.
    Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

// With both anchors on the parent's corners, sizeDelta is added to the parent's size: inset 10 in
// a 200 by 100 parent gives 180 by 80, centred by the middle pivot and zero position.
void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    // Equal anchors span nothing, so sizeDelta alone is the size.
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

RectTransform::Frame RectTransform::ParentFrame(const Transform& self) {
    const Transform* parent = self.Parent();
    if (parent) {
        GameObject& p = parent->GetGameObject();
        if (p.GetComponent<Canvas>() == nullptr) {
            if (auto* rect = p.GetComponent<RectTransform>()) return rect->ComputeFrame();
        }
    }
    // The canvas (or no parent at all): the whole design screen.
    const Vec2 size{float(kDesignWidth), float(kDesignHeight)};
    // The origin is the middle of the screen, so local coordinates run from minus half to plus
    // half of the design size.
    return Frame{{size.x / 2, size.y / 2}, {1, 1}, Rect{-size.x / 2, -size.y / 2, size.x, size.y}};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    const Frame parent = ParentFrame(GetTransform());
    const Rect& pl = parent.local;
    const Vec2 amin{pl.x + anchorMin.x * pl.w, pl.y + anchorMin.y * pl.h};
    const Vec2 amax{pl.x + anchorMax.x * pl.w, pl.y + anchorMax.y * pl.h};
    const Vec2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
    const Vec2 position = AnchoredPosition();
    // The pivot is placed between the anchors, then shifted by the position. For a parent from x
    // -100 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5 and position 5, the width is 180, the
    // pivot lies at 5 and local.x is -90.
    const Vec2 pivotLocal{amin.x + (amax.x - amin.x) * pivot.x + position.x,
                          amin.y + (amax.y - amin.y) * pivot.y + position.y};
    const Vec3 s = GetTransform().LocalScale();
    Frame frame;
    frame.pivotWorld = {parent.pivotWorld.x + pivotLocal.x * parent.scale.x,
                        parent.pivotWorld.y + pivotLocal.y * parent.scale.y};
    // The element's own scale joins only here, after its pivot is placed, so it enlarges the
    // content and children about the pivot without moving it.
    frame.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    frame.local = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return frame;
}

Rect RectTransform::LocalRect() const { return ComputeFrame().local; }

Rect RectTransform::ScreenRect() const {
    const Frame f = ComputeFrame();
    float x0 = f.pivotWorld.x + f.local.x * f.scale.x;
    float x1 = f.pivotWorld.x + (f.local.x + f.local.w) * f.scale.x;
    float y0 = f.pivotWorld.y + f.local.y * f.scale.y;
    float y1 = f.pivotWorld.y + (f.local.y + f.local.h) * f.scale.y;
    if (x1 < x0) std::swap(x0, x1);  // negative scales mirror
    if (y1 < y0) std::swap(y0, y1);
    // Flipping y turns the upper edge y1 into the smaller screen y, which is why the rectangle
    // starts there.
    return Rect{x0, float(kDesignHeight) - y1, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    const Frame f = ComputeFrame();
    const Vec2 canvas{screen.x, float(kDesignHeight) - screen.y};
    // An axis scaled to zero has no inverse, so it yields 0 instead of dividing by zero.
    auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safe(canvas.x - f.pivotWorld.x, f.scale.x), safe(canvas.y - f.pivotWorld.y, f.scale.y)};
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    const Frame f = ComputeFrame();
    return {f.pivotWorld.x + local.x * f.scale.x,
            float(kDesignHeight) - (f.pivotWorld.y + local.y * f.scale.y)};
}

}  // namespace banked::engine
