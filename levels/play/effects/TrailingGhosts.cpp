#include "levels/play/effects/TrailingGhosts.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace banked::levels {

void TrailingGhosts::OnEnable() {
    // A piece taken again from the pool starts without the tail of its last flight.
    history_.clear();
}

void TrailingGhosts::LateUpdate(float) {
    engine::Transform& t = GetTransform();
    engine::Transform* piece = t.Parent();
    if (!piece) return;
    const engine::Vec3 here = piece->LocalPosition();
    history_.push_front(here);
    const auto& children = t.Children();
    const std::size_t keep = children.size() * static_cast<std::size_t>(std::max(1, framesApart)) + 1;
    while (history_.size() > keep) history_.pop_back();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::size_t back =
            std::min(history_.size() - 1, (i + 1) * static_cast<std::size_t>(std::max(1, framesApart)));
        // In the piece's own space: the offset from where it is now to where it was.
        children[i]->SetLocalPosition(history_[back] - here);
    }
}

}  // namespace banked::levels
