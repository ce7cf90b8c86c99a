#pragma once
// The first window's size: the design's shape at the asked size, scaled down (never up) to fit
// the display's usable area (the screen less panels and docks), so a 720-pixel-tall window
// still opens whole on a 768-pixel laptop screen.
namespace banked::engine {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// `usableWidth`/`usableHeight` of 0 or less mean the usable area is unknown: the size stays.
WindowSize FitWindow(WindowSize wanted, int usableWidth, int usableHeight);

}  // namespace banked::engine
