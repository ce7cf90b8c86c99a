/*
 * Measures the active children in one pass and places them in a second, since the row's left end
 * depends on its full width.
 */
#include "engine/ui/HorizontalLayout.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace banked::engine {

void HorizontalLayout::Arrange() {
    std::vector<RectTransform*> row;
    float width = 0;
    for (Transform* child : GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        auto* rect = o.GetComponent<RectTransform>();
        if (!rect || !o.ActiveSelf()) continue;
        if (!row.empty()) width += spacing;
        width += rect->sizeDelta.x;
        row.push_back(rect);
    }
    // Widths 100 and 50 with spacing 12 make 162, so the row starts at -81; with centred pivots
    // the children land at -31 and 56.
    float x = -width / 2;
    for (RectTransform* rect : row) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        const float w = rect->sizeDelta.x;
        rect->SetAnchoredPosition({x + w * rect->pivot.x, rect->AnchoredPosition().y});
        x += w + spacing;
    }
}

}  // namespace banked::engine
