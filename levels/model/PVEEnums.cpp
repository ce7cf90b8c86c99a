/*
 * Turns the level mode's enum values and difficulty numbers into fixed names. The enum functions
 * share one pattern: a known member returns its string literal, and any other value falls past the
 * switch to "Unknown". Difficulties come from a single list instead, and a number outside it gives
 * an empty string that callers can test for.
 */
#include "levels/model/PVEEnums.h"

namespace banked::levels {

// The switch has no default, so a compiler can warn when a new member lacks a case.
const char* LevelTypeName(PVELevelType type) {
    switch (type) {
        case PVELevelType::None:
            return "None";
        case PVELevelType::PerfectHit:
            return "PerfectHit";
        case PVELevelType::MasterRoad:
            return "MasterRoad";
        case PVELevelType::NormalHit:
            return "NormalHit";
        case PVELevelType::NormalHitSeal:
            return "NormalHitSeal";
    }
    // Reached when a stored int that names no member, such as 7, was cast to the enum.
    return "Unknown";
}

const char* ResultTypeName(RulerResultType_G type) {
    switch (type) {
        case RulerResultType_G::None:
            return "None";
        case RulerResultType_G::Continue:
            return "Continue";
        case RulerResultType_G::Success:
            return "Success";
        case RulerResultType_G::Fail:
            return "Fail";
    }
    return "Unknown";
}

const char* FailReasonName(RulerFailReason_G reason) {
    switch (reason) {
        case RulerFailReason_G::None:
            return "None";
        case RulerFailReason_G::TargetMissed:
            return "TargetMissed";
        case RulerFailReason_G::WrongPocket:
            return "WrongPocket";
        case RulerFailReason_G::CueBallPotted:
            return "CueBallPotted";
        case RulerFailReason_G::SealedPocket:
            return "SealedPocket";
        case RulerFailReason_G::NotInCircle:
            return "NotInCircle";
        case RulerFailReason_G::OutOfShots:
            return "OutOfShots";
    }
    return "Unknown";
}

const char* DetailTypeName(RulerResultDetailType_G type) {
    switch (type) {
        case RulerResultDetailType_G::None:
            return "None";
        case RulerResultDetailType_G::Normal:
            return "Normal";
        case RulerResultDetailType_G::Foul_CueBall:
            return "Foul_CueBall";
        case RulerResultDetailType_G::Foul_NoBall:
            return "Foul_NoBall";
        case RulerResultDetailType_G::Foul_NotInCircle:
            return "Foul_NotInCircle";
        case RulerResultDetailType_G::TurnCountOver:
            return "TurnCountOver";
        case RulerResultDetailType_G::TimeOver:
            return "TimeOver";
    }
    return "Unknown";
}

const std::array<std::string, 4>& DifficultyNames() {
    // The position is the difficulty number, so the order matters: index 2 is "Hard".
    static const std::array<std::string, 4> names = {"Easy", "Challenge", "Hard", "Legendary"};
    return names;
}

const std::string& DifficultyName(int defficulty) {
    // Static because the function returns a reference, which would dangle on a local string.
    static const std::string none;
    const auto& names = DifficultyNames();
    // Checked before the cast, so -1 cannot turn into a huge index; 3 gives "Legendary" and 4 the
    // empty string.
    if (defficulty < 0 || defficulty >= static_cast<int>(names.size())) return none;
    return names[static_cast<std::size_t>(defficulty)];
}

}  // namespace banked::levels
