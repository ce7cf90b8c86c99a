/*
 * Holds a level as nested records, from the level through turns and targets to conditions with
 * their arrows and circles, and maps them to and from JSON. LevelInfo's own pair of functions
 * walks its members by name and leads down into the nested records. Its turn list sits behind a
 * pointer, so no list and an empty list are different states, and both survive a round trip. Kinds
 * are kept as plain numbers with typed accessors beside them, and it is the number that is stored.
 */
#pragma once
// Levels of the older turn-based format, as the turn editor authors them and the level
// layout editor converts them: the starting balls and the recorded turns, each turn with the
// balls before and after, the shot, the contacts its preview predicted and the targets the
// editor derived from what the shot did. Stored as "Configs/LevelInfos/LevelInfo_<id>".
#include <memory>
#include <string>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/model/CollisionInfo.h"
#include "core/model/TickInfo.h"
#include "levels/model/HitInfoJson.h"

namespace banked::core {
BANKED_JSON(CollisionInfo, collisionType, posx, posy, idxA, velocityAx, velocityAy, posAx, posAy, idxB,
            velocityBx, velocityBy, posBx, posBy, speed, tick)
}  // namespace banked::core

namespace banked::editors {

enum class EditorStateId { Search = 0, Edit = 1, Video = 2 };
// These values are stored as typeNumber, as are those of the two enums below, so renumbering an
// enumerator changes the meaning of levels already saved.
enum class LevelType { None = 0, PerfectHit = 1, MasterRoad = 2, NormalHit = 3 };
enum class ConditionType { InHole = 0, InCircle = 1, OutCircle = 2, CrashBall = 3, CrashWall = 4 };
enum class ArrowType { CueBall = 0, TargetBall = 1 };

struct ArrowInfo {
    int typeNumber = 0;  // ArrowType
    float speed = 0.0f;
    float distance = 0.0f;
    int count = 0;

    // The cast does not check the range: a stored typeNumber of 7 gives a value that matches no
    // enumerator, so code that switches on it must cope with that.
    ArrowType type() const { return static_cast<ArrowType>(typeNumber); }
};
BANKED_JSON(ArrowInfo, typeNumber, speed, distance, count)

struct BallCircleInfo {
    int number = 0;
    float scale = 0.0f;
    int score = 0;
    // One unit is 65536, so 1.5 is held as 98304.
    int posx = 0;  // 16.16 fixed point, like ball positions
    int posy = 0;
};
BANKED_JSON(BallCircleInfo, number, scale, score, posx, posy)

// A record without fields.
struct HoleCircleInfo {};
template <::banked::JsonValue J>
void to_json(J& j, const HoleCircleInfo&) {
    // There are no members whose writing would make this an object, so it is made one here and the
    // record comes out as {} rather than null.
    j = J::object();
}
// Accepts whatever value is present, null included, because there is nothing to fill.
template <::banked::JsonValue J>
void from_json(const J&, HoleCircleInfo&) {}

struct ConditionInfo {
    int typeNumber = 0;  // ConditionType
    int targetId = 0;    // the other ball's, cushion's or pocket's idx; -1 any
    bool isArrow = false;
    int circleCount = 0;
    bool isPassCondition = false;
    // Null by default and separate from isArrow: setting the flag alone does not create the
    // record, so check the pointer before reading it.
    std::shared_ptr<ArrowInfo> arrowInfo;
    std::vector<std::shared_ptr<BallCircleInfo>> ballCircleInfos;
    HoleCircleInfo holeCircleInfo;

    ConditionType type() const { return static_cast<ConditionType>(typeNumber); }
};
BANKED_JSON(ConditionInfo, typeNumber, targetId, isArrow, circleCount, isPassCondition, arrowInfo,
            ballCircleInfos, holeCircleInfo)

struct TargetInfo {
    int ballId = 0;
    std::vector<std::shared_ptr<ConditionInfo>> conditionInfos;
};
BANKED_JSON(TargetInfo, ballId, conditionInfos)

struct TurnInfo {
    int number = 0;  // from 1
    core::BallInfoList startBallInfos;
    core::BallInfoList finishBallInfos;
    core::HitInfo hitInfo;
    core::CollisionInfoList collisionInfos;
    std::vector<std::shared_ptr<TargetInfo>> targetInfos;
};
BANKED_JSON(TurnInfo, number, startBallInfos, finishBallInfos, hitInfo, collisionInfos, targetInfos)

struct LevelInfo {
    static constexpr const char* RESOURCE_PREFIX = "Configs/LevelInfos/LevelInfo_";

    std::string itemName;
    std::string id;
    int quality = 0;
    std::string desc;
    int totalHitCount = 0;
    float totalTime = 0.0f;
    int typeNumber = 0;  // LevelType
    std::shared_ptr<core::PoolInfo> poolInfo;
    core::BallInfoList initialBallInfos;
    // Missing until the first turn is added (the operations below create it).
    std::shared_ptr<std::vector<std::shared_ptr<TurnInfo>>> turnInfos;

    LevelType type() const { return static_cast<LevelType>(typeNumber); }
    void SetType(LevelType type) { typeNumber = static_cast<int>(type); }
};

template <::banked::JsonValue J>
void to_json(J& j, const LevelInfo& level) {
    j = J::object();
    using ::banked::json_detail::WriteMember;
    WriteMember(j, "itemName", level.itemName);
    WriteMember(j, "id", level.id);
    WriteMember(j, "quality", level.quality);
    WriteMember(j, "desc", level.desc);
    WriteMember(j, "totalHitCount", level.totalHitCount);
    WriteMember(j, "totalTime", level.totalTime);
    WriteMember(j, "typeNumber", level.typeNumber);
    WriteMember(j, "poolInfo", level.poolInfo);
    WriteMember(j, "initialBallInfos", level.initialBallInfos);
    // An existing but empty list is written as an empty array, which reads back as an empty list
    // and not as a missing one.
    if (level.turnInfos) {
        WriteMember(j, "turnInfos", *level.turnInfos);
    } else {
        // The key is written even without a list, as null, which the reader turns back into no
        // list.
        j["turnInfos"] = nullptr;
    }
}

template <::banked::JsonValue J>
void from_json(const J& j, LevelInfo& level) {
    ::banked::json_detail::RequireObject(j, "LevelInfo");
    using ::banked::json_detail::ReadMember;
    ReadMember(j, "itemName", level.itemName);
    ReadMember(j, "id", level.id);
    ReadMember(j, "quality", level.quality);
    ReadMember(j, "desc", level.desc);
    ReadMember(j, "totalHitCount", level.totalHitCount);
    ReadMember(j, "totalTime", level.totalTime);
    ReadMember(j, "typeNumber", level.typeNumber);
    ReadMember(j, "poolInfo", level.poolInfo);
    ReadMember(j, "initialBallInfos", level.initialBallInfos);
    auto turns = j.find("turnInfos");
    // A missing key, a null and a value that is not an array all count as no list here; none of
    // them is treated as an error.
    if (turns != j.end() && turns->is_array()) {
        // Reading goes into a local list first, so if an exception leaves this step the level
        // still has its previous turn list.
        std::vector<std::shared_ptr<TurnInfo>> list;
        ReadMember(j, "turnInfos", list);
        level.turnInfos = std::make_shared<std::vector<std::shared_ptr<TurnInfo>>>(std::move(list));
    } else {
        // Matters when a level object is loaded into twice: without the reset, the turns of the
        // earlier load would remain beside the new members.
        level.turnInfos.reset();
    }
}

}  // namespace banked::editors
