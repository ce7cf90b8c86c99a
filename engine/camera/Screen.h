#pragma once
// The device screen in real pixels, for aspect adaptation (the design is 720x1280 and the
// renderer letterboxes it; a phone may be narrower). The backend or a test sets it.
namespace banked::engine {

struct Screen {
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static float Aspect() { return Height() > 0 ? float(Width()) / float(Height()) : 0.0f; }
};

}  // namespace banked::engine
