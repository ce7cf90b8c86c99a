#pragma once
// One level's data: its layout as the rules read it, what each round needs (target balls,
// arrow guides with their paths, circles, sealed pockets), and the level's own preview world,
// in which every shot is played to rest before the table shows it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/pool/PoolPreview.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::levels {

class PVEDataFactory_G {
  public:
    std::unique_ptr<core::PoolPreview> preview;
    std::shared_ptr<PVEPoolInfo> poolInfo;
    core::PreviewInfo previewInfo;
    std::string levelId;

    // Loads the layout (twice: the rules' copy and the preview world's) and builds the preview
    // world. False (logged) when the level cannot be loaded.
    bool Initialize(const std::string& id);
    // The same for a level held in memory (one being authored): every copy the factory makes
    // is a deep copy of `level`, which the factory never changes.
    bool Initialize(std::shared_ptr<const PVEPoolInfo> level);
    // A fresh copy of the layout, read from its resource (or copied from the level in memory).
    std::shared_ptr<PVEPoolInfo> GetNewPoolInfo() const;
    void Clear();

    // Plays the shot to rest in the preview world from these balls (keeping every tick's balls
    // when asked for).
    void PoolPreview(const core::BallInfoList& ballInfos, const core::HitInfo& hitInfo,
                     core::TickBalls tickBalls = core::TickBalls::Skip);
    // Replays the recorded solution of a round, with every tick's balls when the round has ball
    // arrows to draw along them; keeps the previous preview if there is none.
    void RoundPreview(int roundCount);
    const PVERoundInfo* GetRoundInfo(int roundCount) const;

    float GetTotalTime() const { return poolInfo ? static_cast<float>(poolInfo->totalTime) : 0.0f; }
    float GetTotalRoundCount() const {
        return poolInfo ? static_cast<float>(poolInfo->totalRoundCount) : 0.0f;
    }

    TargetInfoList CloneTargetInfos() const;
    // The live table's balls named by the round's targets (alive ones only, a ball twice when
    // two targets name it). The live table is the pool core's; without one, the layout's.
    core::BallInfoList GetTargetBallInfos(int roundCount) const;
    // The round's arrow guides by ball, with their paths taken from the last preview run (the
    // round's RoundPreview).
    std::map<int, std::shared_ptr<PVEBallArrowInfo>> GetDicBallArrowInfo(int roundCount);
    std::map<int, std::shared_ptr<PVEBallCircleInfo>> GetDicBallCircleInfo(int roundCount) const;
    // The pockets sealed in exactly this round, with their positions filled. A seal naming no
    // pocket is skipped (logged).
    std::vector<std::shared_ptr<PVEHoleCloseInfo>> GetHoleCloseInfos(int roundCount) const;

    // Balls the live table shows; tests and tools may point it elsewhere.
    std::function<core::BallInfoList()> liveBalls;

  private:
    bool BuildPreview();
    bool HasBallArrows(int roundCount) const;
    std::shared_ptr<const PVEPoolInfo> source_;
};

}  // namespace banked::levels
