/*
 * Turns a ruling into the list of text keys to show, each with the player it names. DecisionText
 * adds lines in reading order: the foul, the end of the frame, the spotted eight, the groups, then
 * who plays next. A re-rack or a finished frame returns early, because the later lines would make
 * no sense there.
 */
#include "match/rules/DecisionText.h"

namespace banked::match {

// With no default case, a compiler that warns about unhandled enum values can point out a new
// foul. The return after the switch serves values outside the enum.
std::string FoulKey(Foul foul) {
    switch (foul) {
        case Foul::None:
            return {};
        case Foul::CuePocketed:
            return "Match/Foul_CuePocketed";
        case Foul::CueOffTable:
            return "Match/Foul_CueOffTable";
        case Foul::NoBallStruck:
            return "Match/Foul_NoBallStruck";
        case Foul::CueDidNotCrossHeadString:
            return "Match/Foul_CueDidNotCrossHeadString";
        case Foul::EightStruckFirst:
            return "Match/Foul_EightStruckFirst";
        case Foul::WrongBallFirst:
            return "Match/Foul_WrongBallFirst";
        case Foul::NoCushionAfterContact:
            return "Match/Foul_NoCushionAfterContact";
        case Foul::BallOffTable:
            return "Match/Foul_BallOffTable";
    }
    return {};
}

std::string FrameEndKey(FrameEnd end) {
    switch (end) {
        case FrameEnd::None:
            return {};
        case FrameEnd::EightPotted:
            return "Match/End_EightPotted";
        case FrameEnd::EightEarly:
            return "Match/End_EightEarly";
        case FrameEnd::EightWrongPocket:
            return "Match/End_EightWrongPocket";
        case FrameEnd::FoulOnEight:
            return "Match/End_FoulOnEight";
        case FrameEnd::EightOffTable:
            return "Match/End_EightOffTable";
    }
    return {};
}

std::vector<DecisionLine> DecisionText(const RefereeDecision& d) {
    std::vector<DecisionLine> lines;
    if (d.rerack) {
        lines.push_back({"Match/Rerack", kNoPlayer});
        lines.push_back({"Match/Breaks", d.nextShooter});
        return lines;
    }
    // The foul goes ahead of the frame's end, so a foul while potting the eight gives three lines:
    // foul, end, winner.
    if (!d.Legal()) lines.push_back({FoulKey(d.foul), kNoPlayer});
    if (d.frameEnd != FrameEnd::None) {
        lines.push_back({FrameEndKey(d.frameEnd), kNoPlayer});
        lines.push_back({"Match/Wins", d.winner});
        return lines;
    }
    // Only the eight is announced; other balls go back without a line.
    for (int ball : d.respots) {
        if (ball == kEightBall) lines.push_back({"Match/EightSpotted", kNoPlayer});
    }
    if (d.groupsAssigned) {
        const bool solids = d.groups[static_cast<std::size_t>(d.shooter)] == BallGroup::Solids;
        lines.push_back({solids ? "Match/TakesSolids" : "Match/TakesStripes", d.shooter});
    }
    // Exactly one of these four lines is added. A pocketed cue ball that gives player 1 ball in
    // hand anywhere thus ends as the foul line and "Match/BallInHand" for player 1.
    if (d.ballInHand == BallInHand::Anywhere) {
        lines.push_back({"Match/BallInHand", d.nextShooter});
    } else if (d.ballInHand == BallInHand::BehindHeadString) {
        lines.push_back({"Match/BallInHandBehindHeadString", d.nextShooter});
    } else if (d.turnKept) {
        lines.push_back({"Match/ShootsAgain", d.nextShooter});
    } else {
        lines.push_back({"Match/Turn", d.nextShooter});
    }
    return lines;
}

}  // namespace banked::match
