/*
 * Plays a recorded frame again from its rack and compares it with the record shot by shot. Shooter
 * and balls are compared before each shot, events and ruling after it, and the first mismatch ends
 * the replay. One Frame and one preview world serve all the shots, so each shot starts from what
 * the replay reached and not from the recorded balls.
 */
#include "match/replay/Replay.h"

#include "match/frame/Frame.h"
#include "match/table/EightBallRack.h"

namespace banked::match {
namespace {

// Compares place by place: two empty entries match, an empty one against a ball does not.
bool SameBalls(const core::BallInfoList& a, const core::BallInfoList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i]) {
            if (a[i] != b[i]) return false;
        } else if (!(*a[i] == *b[i])) {
            return false;
        }
    }
    return true;
}

// shotsPlayed stays as it was, so it still tells how many shots agreed.
ReplayResult Differs(ReplayResult result, int shot, std::string what) {
    result.same = false;
    result.firstDifference = shot;
    result.difference = std::move(what);
    return result;
}

}  // namespace

ReplayResult Replay(const MatchRecord& record) {
    ReplayResult result;
    auto layout = LayoutOf(record);
    if (layout->ballInfos.size() != static_cast<std::size_t>(kBallCount))
        return Differs(result, 0, "the record holds no eight-ball rack");
    core::PoolPreview preview;
    preview.Initialize(layout);
    Frame frame(layout, record.breaker, record.id);
    for (std::size_t i = 0; i < record.shots.size(); ++i) {
        const ShotRecord& shot = record.shots[i];
        const int n = static_cast<int>(i);
        if (shot.shooter != frame.State().shooter) return Differs(result, n, "another player was to shoot");
        if (!SameBalls(shot.ballInfos, frame.Balls()))
            return Differs(result, n, "the balls before the shot differ");
        const auto decision = frame.Shoot(preview, {shot.cuePlacement, shot.calledPocket, shot.hitInfo});
        if (!decision) return Differs(result, n, "the shot could not be played");
        const ShotRecord& replayed = frame.Record().shots.back();
        if (!(replayed.events == shot.events)) return Differs(result, n, "the events differ");
        if (!(*decision == shot.decision)) return Differs(result, n, "the ruling differs");
        ++result.shotsPlayed;
    }
    // A concession is no shot, so the replay cannot reproduce its winner. For a record of 12 shots
    // the difference is reported at 12, one past the last shot.
    if (frame.State().winner != record.winner && record.concededBy == kNoPlayer)
        return Differs(result, static_cast<int>(record.shots.size()), "the frame's winner differs");
    preview.Destory();
    return result;
}

}  // namespace banked::match
