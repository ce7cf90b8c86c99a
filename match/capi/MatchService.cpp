/*
 * Serves eight-ball frames as JSON: a request is read and checked, the frame behind its handle is
 * played or changed, and a state answer is built from it. What cannot be carried out throws
 * BadInput, except that Destroy answers false. Public methods that touch members take the mutex
 * first; EnsureReady and Find rely on that and must not lock again, as the mutex is not recursive.
 * The rack and preview world are made once, before the first frame, and shared.
 */
#include "match/capi/MatchService.h"

#include <filesystem>

#include "core/model/PoolConfig.h"
#include "engine/resources/Resources.h"
#include "match/capi/ApiInput.h"
#include "match/capi/TableDigest.h"
#include "match/replay/Replay.h"
#include "match/rules/DecisionText.h"
#include "match/shot/ShotPlay.h"
#include "match/table/EightBallRack.h"

#ifndef BANKED_GAME_VERSION
#error "the build names the game's version"
#endif
#ifndef BANKED_BUILD_RESOURCES_DIR
#error "the build names its resources folder"
#endif

namespace banked::match::capi {
namespace {

constexpr const char* kPhysicsVersion = "pool_1_0";

// True when the shooter's group is assigned and cleared. An open group answers false before
// GroupCleared is asked, since there is no group to look for yet.
bool OnEight(const OnlineFrame& frame) {
    const MatchState& s = frame.Current().State();
    const BallGroup group = s.groups[static_cast<std::size_t>(s.shooter)];
    return group != BallGroup::Open && TableOf(frame.Current().Balls()).GroupCleared(group);
}

nlohmann::json StateJson(const OnlineFrame& frame) {
    const MatchState& s = frame.Current().State();
    return {{"shooter", s.shooter},
            {"groups", {static_cast<int>(s.groups[0]), static_cast<int>(s.groups[1])}},
            {"isBreak", s.isBreak},
            {"ballInHand", static_cast<int>(s.ballInHand)},
            {"calledPocket", s.calledPocket},
            {"winner", s.winner},
            {"onEight", OnEight(frame)}};
}

}  // namespace

MatchService& MatchService::Instance() {
    // Never destroyed: a process leaving may already have let the physics library go, and the
    // world would be torn down through it.
    static MatchService* service = new MatchService();
    return *service;
}

nlohmann::json MatchService::Versions() {
    return {{"game", BANKED_GAME_VERSION}, {"physics", kPhysicsVersion}};
}

nlohmann::json MatchService::Init(const char* resourcesDir) {
    std::lock_guard lock(mutex_);
    std::filesystem::path root = (resourcesDir && *resourcesDir) ? resourcesDir : BANKED_BUILD_RESOURCES_DIR;
    // Once the rack exists the folder is fixed: the same folder, or none (null or empty), is
    // answered with ok, and a different one is refused because rack_ was built from the first.
    if (rack_) {
        if (resourcesDir && *resourcesDir && root != engine::Resources::Instance().Root())
            throw BadInput("the table was read already, from " +
                           engine::Resources::Instance().Root().string());
        return {{"ok", true}};
    }
    // Checked before SetRoot, so a folder without Configs leaves the current root as it was.
    if (!std::filesystem::exists(root / "Configs")) throw BadInput("no game resources in " + root.string());
    engine::Resources::Instance().SetRoot(root);
    EnsureReady();
    return {{"ok", true}};
}

void MatchService::EnsureReady() {
    if (rack_) return;
    if (engine::Resources::Instance().Root().empty() ||
        !std::filesystem::exists(engine::Resources::Instance().Root() / "Configs"))
        engine::Resources::Instance().SetRoot(BANKED_BUILD_RESOURCES_DIR);
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    auto rack = table ? RackEightBall(*table) : nullptr;
    if (!rack)
        throw BadInput("the standard table cannot be read from " +
                       engine::Resources::Instance().Root().string());
    auto preview = std::make_unique<core::PoolPreview>();
    preview->Initialize(rack);
    // The members are set last: if anything above throws, rack_ stays null and the next call tries
    // again, and a non-null rack_ means preview_ is ready too.
    rack_ = std::move(rack);
    preview_ = std::move(preview);
}

nlohmann::json MatchService::Create(const nlohmann::json& request) {
    std::lock_guard lock(mutex_);
    EnsureReady();
    if (frames_.size() >= kMaxFrames)
        throw BadInput("too many frames open (" + std::to_string(kMaxFrames) + "): destroy finished ones");
    std::string id = "frame";
    if (auto it = request.find("id"); it != request.end() && !it->is_null()) {
        if (!it->is_string() || it->get_ref<const std::string&>().size() > 128)
            throw BadInput("id is not a text of at most 128 characters");
        id = it->get<std::string>();
    }
    const int breaker = IntField(request, "breaker", 0, 1, 0);
    std::unique_ptr<OnlineFrame> frame;
    if (auto it = request.find("position"); it != request.end() && !it->is_null()) {
        if (!it->is_object()) throw BadInput("position is not an object");
        const auto state = it->find("state");
        const auto balls = it->find("ballInfos");
        if (state == it->end() || balls == it->end()) throw BadInput("position needs a state and ballInfos");
        const MatchState s = ReadState(*state);
        const core::BallInfoList placed =
            ReadBalls(*balls, rack_->ballInfos, TableMarks::Of(*rack_->deskInfo));
        // Such a position could not be shot from: Shoot refuses a placement without ball in hand,
        // and refuses a shot without a placement while the cue ball is off the table.
        if (placed[kCueBall]->alive != 1 && s.ballInHand == BallInHand::None)
            throw BadInput("the cue ball is off the table without ball in hand");
        // The breaker read above plays no part here; the state's shooter is used instead.
        frame = std::make_unique<OnlineFrame>(rack_, s, placed, id);
    } else {
        frame = std::make_unique<OnlineFrame>(rack_, breaker, id);
    }
    // Taken only once the frame is built, so a refused request uses up no handle. Numbers count
    // upward and are not given again after Destroy, so an old handle cannot reach a newer frame.
    const int handle = nextHandle_++;
    // Must come before the move into the map, which leaves frame empty.
    nlohmann::json answer = StateAnswer(*frame);
    answer["frame"] = handle;
    frames_.emplace(handle, std::move(frame));
    return answer;
}

OnlineFrame& MatchService::Find(int frame) {
    auto it = frames_.find(frame);
    if (it == frames_.end()) throw BadInput("no frame " + std::to_string(frame));
    return *it->second;
}

nlohmann::json MatchService::StateAnswer(const OnlineFrame& frame) {
    return {{"state", StateJson(frame)},
            {"ballInfos", frame.Current().Balls()},
            {"tableDigest", TableDigest(frame.Current().Balls())},
            {"shots", frame.ShotsPlayed()}};
}

nlohmann::json MatchService::Shoot(int handle, const nlohmann::json& request) {
    std::lock_guard lock(mutex_);
    OnlineFrame& frame = Find(handle);
    // Frame::Shoot refuses these cases too, but only logs and returns nothing; checking here first
    // gives the caller the exact reason.
    if (frame.Current().Over()) throw BadInput("the frame is over");
    ShotInput input;
    input.hitInfo = ReadHitInfo(request);
    input.cuePlacement = ReadPlacement(request);
    input.calledPocket = ReadCalledPocket(request, static_cast<int>(rack_->holeInfos.size()));
    const MatchState& state = frame.Current().State();
    if (input.cuePlacement && state.ballInHand == BallInHand::None)
        throw BadInput("cuePlacement without ball in hand");
    if (input.cuePlacement && !frame.Current().PlacementAllowed(*input.cuePlacement))
        throw BadInput("the cue ball cannot be placed at " + std::to_string(input.cuePlacement->posx) + ", " +
                       std::to_string(input.cuePlacement->posy) +
                       (state.ballInHand == BallInHand::BehindHeadString
                            ? " (behind the head string, clear of every ball)"
                            : " (on the bed, clear of every ball)"));
    if (!input.cuePlacement && frame.Current().Balls()[kCueBall]->alive != 1)
        throw BadInput("the cue ball is off the table: cuePlacement is needed");
    const auto decision = frame.Shoot(*preview_, input);
    if (!decision) throw BadInput("the frame refused the shot");
    // Read from the current Frame, which returns its record by reference. OnlineFrame::Record()
    // returns a merged copy, so a reference into that would dangle once the statement ends.
    const ShotRecord& played = frame.Current().Record().shots.back();
    nlohmann::json answer = StateAnswer(frame);
    // Counts the shots before a turn lost on time as well: with 3 earlier and 1 since, this is 4,
    // though the current Frame's record holds 1.
    answer["shot"] = frame.ShotsPlayed();
    answer["events"] = played.events;
    answer["decision"] = *decision;
    answer["foulKey"] = FoulKey(decision->foul);
    answer["frameEndKey"] = FrameEndKey(decision->frameEnd);
    return answer;
}

nlohmann::json MatchService::TimeFoul(int handle) {
    std::lock_guard lock(mutex_);
    OnlineFrame& frame = Find(handle);
    if (!frame.TimeFoul()) throw BadInput("the frame is over");
    return StateAnswer(frame);
}

nlohmann::json MatchService::Concede(int handle, int player) {
    std::lock_guard lock(mutex_);
    OnlineFrame& frame = Find(handle);
    // Frame::Concede silently ignores a bad player or a finished frame, so both are turned into
    // errors before it is called.
    if (player != 0 && player != 1) throw BadInput("player " + std::to_string(player) + " is not 0 or 1");
    if (frame.Current().Over()) throw BadInput("the frame is over");
    frame.Concede(player);
    return StateAnswer(frame);
}

nlohmann::json MatchService::State(int handle) {
    std::lock_guard lock(mutex_);
    return StateAnswer(Find(handle));
}

std::string MatchService::Record(int handle) {
    std::lock_guard lock(mutex_);
    const MatchRecord record = Find(handle).Record();
    std::string text = ToJsonText(record, "the frame's record");
    if (text.empty()) throw BadInput("the record could not be written");
    return text;
}

// Takes no lock because it works from the given text alone and touches no member, neither the open
// frames nor the shared world.
nlohmann::json MatchService::Replay(const char* recordText) {
    const std::string_view text = CheckedText(recordText, kMaxRecordBytes);
    const auto record = FromJsonText<MatchRecord>(text, "a match record to replay");
    if (!record) throw BadInput("the text is not a match record");
    const ReplayResult result = match::Replay(*record);
    return {{"same", result.same},
            {"shotsPlayed", result.shotsPlayed},
            {"firstDifference", result.firstDifference},
            {"difference", result.difference}};
}

// The frame is freed along with its map entry; an unknown or already destroyed handle erases
// nothing and gives false.
bool MatchService::Destroy(int handle) {
    std::lock_guard lock(mutex_);
    return frames_.erase(handle) > 0;
}

}  // namespace banked::match::capi
