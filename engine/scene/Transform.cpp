/*
 * Converts between local and world space by walking parent links, and edits the hierarchy those
 * links form. No world value is stored: position, rotation and scale are worked out up the chain
 * on each call, so cost grows with depth and moving a parent moves its descendants too. A
 * transform sits in one sibling list, its parent's children_ or the scene's root list, and parent_
 * must agree with that list.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace banked::engine {

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * localScale_.Scaled(local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: the parents first, then this translation, rotation
    // and scale. With position x 10, scale 2, no rotation and no parent, world x 16 gives (16 -
    // 10) / 2 = 3.
    return (localRotation_.Inverse() * (p - localPosition_)).Divided(localScale_);
}

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale().Scaled(localScale_) : localScale_;
}

// Depends on the current parent_, so in SetParent the same call gives the old list before parent_
// changes and the new one after.
std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : owner_->GetScene().RootList();
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent) {
        if (&parent->owner_->GetScene() != &owner_->GetScene()) {
            LogError("scene", "SetParent refused: '" + parent->owner_->Name() +
                                  "' is in another scene than '" + owner_->Name() + "'");
            return false;
        }
        if (parent->IsChildOf(*this)) {
            LogError("scene", "SetParent refused: '" + parent->owner_->Name() + "' is '" + owner_->Name() +
                                  "' or one of its descendants");
            return false;
        }
    }
    // Read while the old chain is still linked; once parent_ changes, these calls would describe
    // the new place.
    Vec3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    auto& oldList = SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    SiblingList().push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        localScale_ = parent_ ? worldScale.Divided(parent_->LossyScale()) : worldScale;
    }
    owner_->RefreshActiveInHierarchy();
    return true;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" means "A/B"; a path without names stays at this
        // transform and gives nullptr.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (!child->owner_->IsDestroyRequested() && child->owner_->Name() == part) {
                // The first live match wins and the search does not back up: with two children
                // named A, "A/B" fails if only the second holds B.
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so index is the final position: moving A to 1 in [A, B, C] gives
    // [B, A, C], and a huge index lands at the end.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace banked::engine
