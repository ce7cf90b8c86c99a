/*
 * Tracks the open targets of one kind for a target item. UpdateDataContext sets the kind,
 * AddTargetInfo fills the list, and the landing message takes entries out one at a time; both
 * changes end in TargetsChanged, which marks the derived properties dirty. Count, completeness,
 * ball and pocket are computed from the list on request, the last two from its front entry.
 */
#include "levels/play/hud/VMPVEGTarget.h"

#include <algorithm>

#include "engine/kit/ExtentionFun.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "table/messages/DataEventType.h"

namespace banked::levels {

const char* TargetTypeName(PVETargetType type) {
    switch (type) {
        case PVETargetType::InHole:
            return "InHole";
        case PVETargetType::InCircle:
            return "InCircle";
        case PVETargetType::OutCircle:
            return "OutCircle";
        case PVETargetType::CrashBall:
            return "CrashBall";
        case PVETargetType::CrashWall:
            return "CrashWall";
    }
    return "";
}

void VMPVEGTarget::Initialize() {
    ui::VMBehaviour::Initialize();
    targetInfos.clear();
    // Initialize may run again without a Clear in between; removing the old listener first keeps a
    // single registration, so each message is handled once.
    if (listening_)
        engine::MsgCenter::RemoveListener(DataEventType::GamePVEFTargetUpdate, this,
                                          &VMPVEGTarget::OnEvent_FTargetUpdate);
    engine::MsgCenter::AddListener(DataEventType::GamePVEFTargetUpdate, this,
                                   &VMPVEGTarget::OnEvent_FTargetUpdate, false);
    listening_ = true;
}

void VMPVEGTarget::UpdateDataContext(ui::Value data) {
    // Data that is not a number leaves targetType as it was, though the base is still updated with
    // it.
    if (auto kind = data.ToNumber()) targetType = static_cast<PVETargetType>(static_cast<int>(*kind));
    ui::VMBehaviour::UpdateDataContext(std::move(data));
}

void VMPVEGTarget::AddTargetInfo(const std::shared_ptr<PVETargetInfo>& target) {
    if (!target) return;
    targetInfos.push_back(target);
    TargetsChanged();
}

void VMPVEGTarget::TargetsChanged() {
    // A new property computed from targetInfos must be named here too, or its bindings are not
    // told when the list changes.
    for (const char* property : {"targetCount", "isComplete", "ballSprite", "hasBall", "namesPocket"})
        SetDirty(property);
}

std::string VMPVEGTarget::BallSprite() const {
    if (targetInfos.empty() || !targetInfos.front()) return "";
    const int ball = targetInfos.front()->ballIdx;
    // Pocket and circle targets name a ball of the rack; other kinds may not.
    if (ball < 0 || ball > 15) return "";
    return "ball_" + std::to_string(ball);
}

bool VMPVEGTarget::NamesPocket() const {
    // A targetIdx of -1 means that no particular pocket is named.
    return !targetInfos.empty() && targetInfos.front() &&
           targetInfos.front()->targetType() == PVETargetType::InHole && targetInfos.front()->targetIdx != -1;
}

void VMPVEGTarget::OnEvent_FTargetUpdate(const std::shared_ptr<PVETargetInfo>& target) {
    // Items of other kinds receive the same message, so the kind is compared before the list is
    // searched. A target that was already removed changes nothing and plays no punch.
    if (!target || target->targetType() != targetType) return;
    auto it = std::find(targetInfos.begin(), targetInfos.end(), target);
    if (it == targetInfos.end()) return;
    targetInfos.erase(it);
    TargetsChanged();
    // The item answers the effect that just landed on it.
    engine::Transform& t = GetTransform();
    // Ends a punch still running, so that two landings in quick succession do not pile up on the
    // item's scale.
    engine::KillTweens(t, true);
    engine::DOPunchScale(t, {0.3f, 0.3f, 0}, 0.35f, 6, 0.6f);
}

void VMPVEGTarget::Show() {
    GetTransform().SetAsLastSibling();
    ui::VMBehaviour::Show();
}

void VMPVEGTarget::Clear() {
    engine::ExtentionFun::Push(&GetGameObject());
    if (listening_)
        engine::MsgCenter::RemoveListener(DataEventType::GamePVEFTargetUpdate, this,
                                          &VMPVEGTarget::OnEvent_FTargetUpdate);
    listening_ = false;
    ui::VMBehaviour::Clear();
}

std::string VMPVEGTarget::TypeTerm() const {
    const std::string name = TargetTypeName(targetType);
    return name.empty() ? "" : "{Level/Target_" + name + "}";
}

std::string VMPVEGTarget::TypeString() const {
    const std::string name = TargetTypeName(targetType);
    engine::ExtentionFun::CLog(name);
    return name;
}

}  // namespace banked::levels
