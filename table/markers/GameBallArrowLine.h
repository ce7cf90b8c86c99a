#pragma once
// The arrows that show how balls travel in a level's recorded solution: a group of arrows per
// ball runs along the ball's path (a Catmull-Rom curve through its points) at its speed, a
// set distance apart, pointing where they go. When the cue ball's lead arrow reaches a point
// where it struck another ball that has a path, that ball's arrows set off too. Bound to
// table-side copies of the level's arrow records.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/model/CollisionInfo.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/GameObject.h"

namespace banked::table {

struct BallArrowMark {
    int ballIdx = 0;
    int typeNumber = 0;  // 0 blue, any other yellow
    float speed = 1;     // world units per second
    float distance = 0.5f;
    int count = 1;
    std::vector<engine::Vec3> positions;  // world points of the path
    std::map<int, std::vector<core::CollisionInfo>> dicCollisionInfos;
};

class GameBallArrowLine : public engine::Component {
  public:
    engine::GameObject* arrowContent = nullptr;
    engine::PrefabRef arrowBluePrefab, arrowYellowPrefab;
    std::map<int, BallArrowMark> dicArrowInfo;
    std::function<void(int ballIdx)> onOneArrowFinish;

    struct Arrow {
        engine::Handle<engine::GameObject> object;
        const BallArrowMark* info = nullptr;
        float time = 0;  // seconds since the group started (the arrow moves after its delay)
        float delay = 0;
        int lastPoint = -1;
        bool lead = false;  // only the group's first arrow reports path points
        std::shared_ptr<std::function<void()>> groupDone;
    };
    std::vector<Arrow> arrows;

    void Initialize() { CancelDoPath(); }
    // Running arrows refer to the map: new paths stop the old arrows first.
    void Binding(const std::map<int, BallArrowMark>& info) {
        CancelDoPath();
        dicArrowInfo = info;
    }
    void Unbinding() {}
    void StartOnceDoPath(std::function<void()> onFinish);
    void StartLoopDoPath();
    void CancelDoPath();
    void Clear() { CancelDoPath(); }
    void SetOneArrowFinish(std::function<void(int)> callback) { onOneArrowFinish = std::move(callback); }

    void Update(float dt) override;
    void OnDisable() override { CancelDoPath(); }

    // The path point reached after `along` world units, and the index of the last point passed.
    static engine::Vec3 PointAlong(const std::vector<engine::Vec3>& points, float along, int& passed,
                                   engine::Vec3& ahead);

  private:
    void StartDoPath(int ballIdx, std::function<void()> onFinish);
    void StartGroup(const BallArrowMark& info, std::function<void()> onFinish);
    void OnPointChange(const BallArrowMark& info, int point);
};

}  // namespace banked::table
