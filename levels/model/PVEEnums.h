#pragma once
// The level mode's enumerations. Records store them as ints under "...Number" keys and expose
// them through typed accessors; an int that names no member is kept as it is.
#include <array>
#include <string>

namespace banked::levels {

enum class PVELevelType : int { None = 0, PerfectHit = 1, MasterRoad = 2, NormalHit = 3, NormalHitSeal = 4 };
enum class PVETargetType : int { InHole = 0, InCircle = 1, OutCircle = 2, CrashBall = 3, CrashWall = 4 };
enum class PVEBallArrowType : int { CueBall = 0, TargetBall = 1 };
enum class PVEBallCircleType : int { InCircle = 0, OutCircle = 1 };
enum class RulerResultType_G : int { None = 0, Continue = 1, Success = 2, Fail = 3 };
enum class RulerResultDetailType_G : int {
    None = 0,
    Normal = 1,
    Foul_CueBall = 2,
    Foul_NoBall = 3,
    Foul_NotInCircle = 4,
    TurnCountOver = 5,
    TimeOver = 6,
};
// Why a shot lost the level, for the player: the detail type groups pocket failures together.
enum class RulerFailReason_G : int {
    None = 0,
    TargetMissed = 1,   // the round's target ball was not potted
    WrongPocket = 2,    // the target ball dropped into another pocket than the one named
    CueBallPotted = 3,  // the cue ball dropped and the round's target was not met
    SealedPocket = 4,   // the target ball dropped into a sealed pocket
    NotInCircle = 5,    // the target ball did not stop in its circle
    OutOfShots = 6,     // the last allowed shot left targets open
};

const char* LevelTypeName(PVELevelType type);
const char* ResultTypeName(RulerResultType_G type);
const char* DetailTypeName(RulerResultDetailType_G type);
const char* FailReasonName(RulerFailReason_G reason);

// The difficulties a level's `defficulty` counts, easiest first: the one list of their names,
// which the texts' terms and the analytics events are made from.
const std::array<std::string, 4>& DifficultyNames();
// The name of one difficulty; the empty string outside the list.
const std::string& DifficultyName(int defficulty);

}  // namespace banked::levels
