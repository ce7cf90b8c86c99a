#pragma once
// VMFloatingTipsLabel ("Panel_FloatingTMP"): short-lived texts over the screen: a plain label
// that pops in, stays, then rises and fades (type 0), or a label on a badge ("+ 1000") removed
// after 3 s (type 1).
#include <functional>
#include <memory>
#include <vector>

#include "engine/resources/Prefab.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "levels/play/effects/FloatingRequests.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMFloatingTipsLabel : public ui::VMBehaviour {
  public:
    static constexpr float kBadgeSeconds = 3.0f;

    engine::PrefabRef labelPrefab;        // a Text
    engine::PrefabRef labelWithBgPrefab;  // its registry holds the text "TMP_number"
    float delayTime = 2;
    engine::Vec3 moveOffset{0, 5, 0};
    std::vector<engine::Handle<engine::Text>> labels;
    std::vector<std::shared_ptr<engine::Sequence>> sequences;
    std::vector<engine::Handle<engine::GameObject>> labelWithBgs;
    std::vector<std::function<void()>> cancels;

    void Initialize() override;
    // Must be given a FloatingTipsLabelInfo record: it shows the label.
    void UpdateDataContext(ui::Value data) override;
    // Every label removed at once and every pending badge removal cancelled.
    void Clear() override;

    void CreateLabel(const FloatingTipsLabelInfo& info);

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<FloatingTipsLabelInfo>(); }
    BANKED_VM(VMFloatingTipsLabel, ui::VMBehaviour)

  private:
    void CreatePlainLabel(const FloatingTipsLabelInfo& info);
    void CreateBadgeLabel(const FloatingTipsLabelInfo& info);
    void RemoveBadge(engine::GameObject* badge);
};

}  // namespace banked::levels
