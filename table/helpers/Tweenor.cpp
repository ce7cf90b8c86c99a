/*
 * Switches animations by activating one child object and deactivating the previous one, with
 * currentAnimation remembering which is on. Awake does not collect children, so CollectChildren
 * must run before Initialize if they are to be switched off at the start.
 */
#include "table/helpers/Tweenor.h"

namespace banked::table {

using engine::GameObject;

void Tweenor::CollectChildren() {
    // A list that already has entries is kept as it is, so calling this again adds no duplicates.
    if (!tweenAnimationSources.empty()) return;
    for (engine::Transform* child : GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        tweenAnimationSources.push_back({o.Name(), &o});
    }
}

void Tweenor::Awake() { Initialize(); }

void Tweenor::Initialize() {
    for (auto& entry : tweenAnimationSources) {
        if (entry.animation) entry.animation->SetActive(false);
    }
    currentAnimation = defaultAnimation;
    if (!currentAnimation && !tweenAnimationSources.empty())
        currentAnimation = tweenAnimationSources.front().animation;
    if (currentAnimation) currentAnimation->SetActive(true);
}

GameObject* Tweenor::Get(std::string_view key) const {
    for (const auto& entry : tweenAnimationSources) {
        if (entry.key == key) return entry.animation.Get();
    }
    return nullptr;
}

void Tweenor::Play(std::string_view key) {
    GameObject* found = Get(key);
    if (!found) return;  // unknown keys leave the current animation running
    // Off before on, so that playing the current key again deactivates and reactivates it, which
    // restarts its animations.
    if (currentAnimation) currentAnimation->SetActive(false);
    found->SetActive(true);
    currentAnimation = found;
}

void Tweenor::Stop() {
    if (currentAnimation) currentAnimation->SetActive(false);
}

// Leaves currentAnimation alone, so a later Play or Stop does not end this one; StopAddtive does.
void Tweenor::PlayAddtive(std::string_view key) {
    if (GameObject* found = Get(key)) found->SetActive(true);
}

void Tweenor::StopAddtive(std::string_view key) {
    if (GameObject* found = Get(key)) found->SetActive(false);
}

}  // namespace banked::table
