#pragma once
// The rules engine of a level. Each shot is judged at the strike: it is played to rest in the
// level's preview world and the rules, in a fixed order, read the simulated outcome. The
// judged state (round, played rounds, open targets) and the verdict live here; the mode
// reads them when the live table comes to rest.
#include <memory>
#include <string>
#include <vector>

#include "levels/model/RulerInfo_G.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "levels/rules/IRuler_G.h"

namespace banked::levels {

class RulerMgr_G {
  public:
    std::vector<std::unique_ptr<IRuler_G>> rulers;
    std::vector<PVETargetType> targetTypes;
    RulerInfo_G info;
    RulerResultInfo_G resultInfo;
    std::unique_ptr<PVEDataFactory_G> dataFactory;

    // Builds the judged state for the level. False (logged) when the level cannot be loaded;
    // the manager then judges nothing.
    bool Initialize(const std::string& levelId);
    // The same for a level held in memory (one being authored); the level is not changed.
    bool Initialize(std::shared_ptr<const PVEPoolInfo> level);
    // Judges the shot from the current round's balls and moves on to the next round.
    const RulerInfo_G& RoundHit(const core::HitInfo& hitInfo);
    // Takes back the last played round; returns the round to play.
    const RoundInfo_G& RoundReset();
    void Clear();
    // Puts a ball back on the table in the judged outcome, at the first free spot from (posx, posy).
    void Reset_ResultInfoBall(int ballIdx, int posx, int posy);

    // Data operations of the rules.
    TargetInfoList Data_InfoGetTargetInfos(PVETargetType targetType) const;
    void Data_InfoRemoveTargetInfos(const TargetInfoList& list);
    void Data_InfoAddTargetInfos(const TargetInfoList& list);
    void Data_InfoAddRoundInfoFTargetInfos(const TargetInfoList& list);
    void Data_InfoResetRoundInfo(const core::BallInfoList& ballInfos, int roundCount);
    void Data_InfoAddRoundInfo(const RoundInfo_G& roundInfo);
    RoundInfo_G Data_InfoRemoveRoundInfo();
    void Data_InfoAddRoundCount(int add) { info.roundCount += add; }
    void Data_InfoAddRoundResetCount(int add) { info.roundResetCount += add; }
    void Data_ResultInfoSetBalls(const core::BallInfoList& ballInfos);
    void Data_ResultInfoSetBall(const core::BallInfo& ballInfo);
    void Data_ResultInfoReset();

    // The simulated final ball with that idx in the judged outcome, or nullptr.
    std::shared_ptr<core::BallInfo> ResultBall(int ballIdx) const;
    bool IsInitialized() const { return dataFactory && dataFactory->poolInfo; }

  private:
    // The judged state for the level the new data factory holds.
    bool Start(bool loaded);
    void RegisterRulers();
    // Drops targets that name a ball, pocket or circle the level lacks (logged), so that a
    // broken target cannot make a level unwinnable.
    TargetInfoList PlayableTargets(TargetInfoList targets) const;

    // The level's targets in their authored order: a target given back by a reset takes its
    // place again, so the targets are walked after a reset exactly as before the shot.
    TargetInfoList authoredTargets_;
};

}  // namespace banked::levels
