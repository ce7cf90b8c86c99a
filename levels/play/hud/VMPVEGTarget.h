#pragma once
// One target item of the level HUD (and of the start tips): the kind of target, shown by its
// icon, and how many targets of that kind are still open. The count goes down only when a met
// target's fly effect lands on the item and broadcasts it (DataEventType::GamePVEFTargetUpdate
// with the met std::shared_ptr<PVETargetInfo>), so the number changes as the player sees the
// effect arrive.
#include <memory>
#include <string>

#include "levels/model/PVETargetInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGTarget : public ui::VMBehaviour {
  public:
    PVETargetType targetType = PVETargetType::InHole;
    TargetInfoList targetInfos;

    // Base initialisation, no targets, listening for landed targets.
    void Initialize() override;
    // `data` is the kind (an int of PVETargetType); the base update follows with it.
    void UpdateDataContext(ui::Value data) override;
    void AddTargetInfo(const std::shared_ptr<PVETargetInfo>& target);
    // A landed target of this item's kind leaves the item (matched by identity).
    void OnEvent_FTargetUpdate(const std::shared_ptr<PVETargetInfo>& target);
    // Moves the item after its siblings, then shows it.
    void Show() override;
    // Back to the object pool; stops listening; base clear.
    void Clear() override;

    // The kind's member name ("InHole", "InCircle", ...); also written to the debug log.
    std::string TypeString() const;
    // The kind's name as a term of the term tables ("{Level/Target_InHole}").
    std::string TypeTerm() const;
    int TargetCount() const { return static_cast<int>(targetInfos.size()); }
    bool IsComplete() const { return targetInfos.empty(); }
    // The ball the next open target asks for, shown in the item ("ball_3"); "" for none.
    std::string BallSprite() const;
    bool HasBall() const { return !BallSprite().empty(); }
    // The next open target names its pocket: the item shows the ringed pocket too.
    bool NamesPocket() const;

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVEGTarget, ui::VMBehaviour, BANKED_PROPERTY(typeString, TypeString),
              BANKED_PROPERTY(typeTerm, TypeTerm), BANKED_PROPERTY(targetCount, TargetCount),
              BANKED_PROPERTY(isComplete, IsComplete), BANKED_PROPERTY(ballSprite, BallSprite),
              BANKED_PROPERTY(hasBall, HasBall), BANKED_PROPERTY(namesPocket, NamesPocket))

  private:
    void TargetsChanged();
    bool listening_ = false;
};

// The member name of a target kind; "" for a number that names none.
const char* TargetTypeName(PVETargetType type);

}  // namespace banked::levels
