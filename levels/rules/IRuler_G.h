#pragma once
// One rule of the rules engine. The manager asks each rule in order to Check the simulated
// outcome of a shot; the first that sets a verdict decides.
namespace banked::levels {

class RulerMgr_G;

enum class RulerType_G : int {
    CueBall2Bag_FreeBall = 0,
    InHole = 1,
    InCircle = 2,
    OutCircle = 3,
    CrashBall = 4,
    CrashWall = 5,
    TargetsFinished = 6,
    RoundCount_Out = 7,
    Default = 8,
};

const char* RulerTypeName(RulerType_G type);

class IRuler_G {
  public:
    virtual ~IRuler_G() = default;
    virtual RulerType_G GetRulerType() const = 0;
    virtual void Initialize(RulerMgr_G&) {}
    virtual void Update(RulerMgr_G&, float) {}
    virtual void FixedUpdate(RulerMgr_G&, float) {}
    // True when the rule has set a verdict in the manager's resultInfo.
    virtual bool Check(RulerMgr_G& rulerMgr) = 0;
    virtual void Clear(RulerMgr_G&) {}
};

}  // namespace banked::levels
