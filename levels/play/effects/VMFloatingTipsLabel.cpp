/*
 * Shows each label request as a pooled text or badge object and gives it back to the pool when its
 * time is up. UpdateDataContext checks the record and CreateLabel picks the kind: a plain label is
 * driven by a tween sequence, a badge by a timeout. The member lists hold what is on screen and
 * what is still pending, so Clear can end it all early. The delayed callbacks hold handles and
 * test them, since the panel or the label may be gone by the time they run.
 */
#include "levels/play/effects/VMFloatingTipsLabel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/MonoPool.h"
#include "engine/kit/SourceCollection.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::levels {

namespace {

constexpr float kFadeInSeconds = 0.1f;
constexpr float kPopSeconds = 0.3f;
constexpr float kPopFrom = 1.5f;
constexpr float kFadeOutSeconds = 0.3f;

void SetLabel(engine::Text& text, const FloatingTipsLabelInfo& info) {
    localization::SetTextWithLocalization(&text, info.content);
    text.color = info.color;
    // Adding half before the cast rounds to the nearest whole size: 23.5 gives 24 and 23.4 gives
    // 23. A bare cast would cut both to 23.
    text.fontSize = static_cast<int>(info.size + 0.5f);
}

}  // namespace

void VMFloatingTipsLabel::Initialize() {
    ui::VMBehaviour::Initialize();
    labels.clear();
    sequences.clear();
    labelWithBgs.clear();
    cancels.clear();
}

void VMFloatingTipsLabel::UpdateDataContext(ui::Value data) {
    const ui::RecordRef* record = data.AsRecord();
    // The type has to match exactly, because the static_cast below checks nothing. A rejected
    // value does not reach the base class either.
    if (!record || !record->object || record->type != &ui::TypeOf<FloatingTipsLabelInfo>()) {
        LogError("VMFloatingTipsLabel", "given something other than a label request; nothing is shown");
        return;
    }
    // The record was obtained from data, so it is read before data is moved into the base call.
    CreateLabel(*static_cast<const FloatingTipsLabelInfo*>(record->object));
    ui::VMBehaviour::UpdateDataContext(std::move(data));
}

// A type other than 0 or 1 shows nothing, though UpdateDataContext still hands the record to the
// base class.
void VMFloatingTipsLabel::CreateLabel(const FloatingTipsLabelInfo& info) {
    if (info.type == 0) CreatePlainLabel(info);
    if (info.type == 1) CreateBadgeLabel(info);
}

void VMFloatingTipsLabel::CreatePlainLabel(const FloatingTipsLabelInfo& info) {
    auto* label = engine::MonoPool::Allocate<engine::Text>(labelPrefab, &GetGameObject());
    if (!label) {
        LogError("VMFloatingTipsLabel", "the label template makes no text");
        return;
    }
    SetLabel(*label, info);
    engine::GameObject& o = label->GetGameObject();
    o.SetActive(true);
    labels.emplace_back(label);

    engine::Transform& t = o.GetTransform();
    // The template's own scale is read before the pop enlarges it, as it is both the end of the
    // pop and the value put back at the end. With an own scale of 1 the label starts at 1.5 and
    // shrinks to 1.
    const engine::Vec3 ownScale = t.LocalScale();
    const float startY = t.LocalPosition().y;
    // Must follow SetLabel, which writes the whole colour, alpha included; the first fade then
    // starts from 0.
    label->color.a = 0;
    t.SetLocalScale(ownScale * kPopFrom);
    // A Join runs beside the tween appended before it. With delayTime at 2 the label fades in over
    // 0.1 s while it pops over 0.3 s, holds for 2 s, then rises and fades for 0.3 s: about 2.6 s
    // in all.
    auto sequence = engine::NewSequence();
    sequence->Append(engine::DOFade(*label, 1.0f, kFadeInSeconds));
    sequence->Join(
        engine::DOScale(t, ownScale, kPopSeconds)->SetEase(engine::Ease::OutBack).shared_from_this());
    sequence->AppendInterval(delayTime);
    sequence->Append(engine::DOFade(*label, 0.0f, kFadeOutSeconds));
    sequence->Join(engine::DOLocalMoveY(t, startY + moveOffset.y, kFadeOutSeconds));
    engine::Handle<VMFloatingTipsLabel> self(this);
    engine::Handle<engine::Text> handle(label);
    // The sequence owns its completion callback, so capturing a shared pointer to itself there
    // would keep it alive for good.
    std::weak_ptr<engine::Sequence> weak = sequence;
    sequence->OnComplete([self, handle, weak, ownScale] {
        VMFloatingTipsLabel* panel = self.Get();
        engine::Text* text = handle.Get();
        if (!panel) return;
        auto& live = panel->labels;
        // Entries whose text has been destroyed go too, so the list is tidied even when this label
        // no longer exists.
        live.erase(
            std::remove_if(live.begin(), live.end(), [text](const auto& h) { return h.Get() == text || !h; }),
            live.end());
        auto& running = panel->sequences;
        running.erase(std::remove(running.begin(), running.end(), weak.lock()), running.end());
        if (!text) return;
        engine::GameObject& go = text->GetGameObject();
        go.SetActive(false);
        engine::MonoPool::Push(&go);
        // The rise left the label moveOffset.y higher. CreatePlainLabel reads its starting height
        // and scale from the object, so what one run leaves behind could carry into the next.
        go.GetTransform().SetLocalPosition({0, 0, 0});
        go.GetTransform().SetLocalScale(ownScale);
    });
    sequences.push_back(sequence);
}

void VMFloatingTipsLabel::CreateBadgeLabel(const FloatingTipsLabelInfo& info) {
    engine::GameObject* badge = engine::MonoPool::Allocate(labelWithBgPrefab, &GetGameObject());
    if (!badge) {
        LogError("VMFloatingTipsLabel", "the badge template makes nothing");
        return;
    }
    auto* sources = badge->GetComponent<engine::SourceCollection>();
    engine::Text* number = sources ? sources->GetComponent<engine::Text>("TMP_number") : nullptr;
    // A badge without the text is still shown and still timed out; just its wording is missing.
    if (number) {
        SetLabel(*number, info);
    } else {
        LogWarning("VMFloatingTipsLabel", "the badge template has no text \"TMP_number\"");
    }
    badge->SetActive(true);
    labelWithBgs.emplace_back(badge);
    engine::Handle<VMFloatingTipsLabel> self(this);
    engine::Handle<engine::GameObject> handle(badge);
    // The canceller is kept for Clear, which returns the badge itself. A timeout left running
    // would push the same object a second time, perhaps while it is in use elsewhere.
    cancels.push_back(engine::ExtentionFun::SetTimeout(
        this,
        [self, handle] {
            if (VMFloatingTipsLabel* panel = self.Get()) panel->RemoveBadge(handle.Get());
        },
        kBadgeSeconds));
}

// Accepts null, which is what the timeout passes when the badge has been destroyed: dead handles
// are dropped and nothing is pushed.
void VMFloatingTipsLabel::RemoveBadge(engine::GameObject* badge) {
    labelWithBgs.erase(std::remove_if(labelWithBgs.begin(), labelWithBgs.end(),
                                      [badge](const auto& h) { return h.Get() == badge || !h; }),
                       labelWithBgs.end());
    if (!badge) return;
    badge->SetActive(false);
    engine::MonoPool::Push(badge);
}

void VMFloatingTipsLabel::Clear() {
    // The lists are moved to locals before anything is ended, so code run by a kill or a push
    // finds the members already empty. Sequences go first, so none is still animating a label when
    // it returns to the pool.
    auto running = std::move(sequences);
    sequences.clear();
    for (auto& sequence : running) sequence->Kill();
    auto live = std::move(labels);
    labels.clear();
    for (auto& h : live) {
        if (engine::Text* text = h.Get()) {
            engine::GameObject& go = text->GetGameObject();
            go.SetActive(false);
            engine::MonoPool::Push(&go);
            go.GetTransform().SetLocalPosition({0, 0, 0});
        }
    }
    auto badges = std::move(labelWithBgs);
    labelWithBgs.clear();
    for (auto& h : badges) {
        if (engine::GameObject* badge = h.Get()) {
            badge->SetActive(false);
            engine::MonoPool::Push(badge);
        }
    }
    auto pending = std::move(cancels);
    cancels.clear();
    for (auto& cancel : pending)
        if (cancel) cancel();
    ui::VMBehaviour::Clear();
}

}  // namespace banked::levels
