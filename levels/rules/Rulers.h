#pragma once
// The rule kinds. Pocket and circle targets are the real judges; the others close the list:
// all targets met wins, the last allowed shot with targets open loses, anything else goes on.
#include <memory>

#include "levels/model/PVETargetInfo.h"
#include "levels/rules/IRuler_G.h"

namespace banked::levels {

// A pocketed cue ball goes back on the table; never a verdict.
class Ruler_CueBall_G final : public IRuler_G {
  public:
    RulerType_G GetRulerType() const override { return RulerType_G::CueBall2Bag_FreeBall; }
    bool Check(RulerMgr_G& rulerMgr) override;
};

// Pocket targets: a target of this round whose ball is not pocketed fails the level.
class Ruler_InHole_G final : public IRuler_G {
  public:
    TargetInfoList fTargetInfos;  // pocket targets met by the shot being judged

    RulerType_G GetRulerType() const override { return RulerType_G::InHole; }
    void Initialize(RulerMgr_G&) override { fTargetInfos.clear(); }
    bool Check(RulerMgr_G& rulerMgr) override;

  private:
    bool CheckIsInHole(RulerMgr_G& rulerMgr, const PVETargetInfo& target);
    // Why a target of this round was not met by the shot being judged.
    RulerFailReason_G MissReason(const RulerMgr_G& rulerMgr, const PVETargetInfo& target) const;
};

// Circle targets: a target of this round whose ball does not stop in its circle fails.
class Ruler_InCircle_G final : public IRuler_G {
  public:
    TargetInfoList fTargetInfos;
    float maxR = 0.0f;               // outer radius of the last circle tested
    float sqrBall2TargetDis = 0.0f;  // squared ball-to-centre distance of that test

    RulerType_G GetRulerType() const override { return RulerType_G::InCircle; }
    void Initialize(RulerMgr_G&) override { fTargetInfos.clear(); }
    bool Check(RulerMgr_G& rulerMgr) override;
};

// Kinds without a judging rule yet: never a verdict, never a met target.
template <RulerType_G Kind>
class Ruler_Unjudged_G final : public IRuler_G {
  public:
    RulerType_G GetRulerType() const override { return Kind; }
    bool Check(RulerMgr_G&) override { return false; }
};
using Ruler_OutCircle_G = Ruler_Unjudged_G<RulerType_G::OutCircle>;
using Ruler_CrashBall_G = Ruler_Unjudged_G<RulerType_G::CrashBall>;
using Ruler_CrashWall_G = Ruler_Unjudged_G<RulerType_G::CrashWall>;

class Ruler_TargetsFinished_G final : public IRuler_G {
  public:
    RulerType_G GetRulerType() const override { return RulerType_G::TargetsFinished; }
    bool Check(RulerMgr_G& rulerMgr) override;
};

class Ruler_RoundCountOut_G final : public IRuler_G {
  public:
    RulerType_G GetRulerType() const override { return RulerType_G::RoundCount_Out; }
    bool Check(RulerMgr_G& rulerMgr) override;
};

class Ruler_Default_G final : public IRuler_G {
  public:
    RulerType_G GetRulerType() const override { return RulerType_G::Default; }
    bool Check(RulerMgr_G& rulerMgr) override;
};

// The rule for a target kind, or nullptr for a kind outside the enumeration.
std::unique_ptr<IRuler_G> MakeTargetRuler(PVETargetType kind);

}  // namespace banked::levels
