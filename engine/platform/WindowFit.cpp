#include "engine/platform/WindowFit.h"

#include <algorithm>

namespace banked::engine {

WindowSize FitWindow(WindowSize wanted, int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
    if (wanted.width <= usableWidth && wanted.height <= usableHeight) return wanted;
    // Whichever side overflows more sets the scale; the other follows, rounded down, so the
    // window stays inside the area and keeps the design's aspect within a pixel.
    const long long byWidth = static_cast<long long>(usableWidth) * wanted.height;
    const long long byHeight = static_cast<long long>(usableHeight) * wanted.width;
    WindowSize fitted;
    if (byWidth < byHeight) {
        fitted.width = usableWidth;
        fitted.height = static_cast<int>(byWidth / wanted.width);
    } else {
        fitted.height = usableHeight;
        fitted.width = static_cast<int>(byHeight / wanted.height);
    }
    fitted.width = std::max(1, fitted.width);
    fitted.height = std::max(1, fitted.height);
    return fitted;
}

}  // namespace banked::engine
