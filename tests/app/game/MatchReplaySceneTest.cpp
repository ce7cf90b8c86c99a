// The match-replay scene: a frame record played back shot by shot on the live table, where the
// balls come to rest as the record has them before the next shot; and records it cannot play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "core/pool/PoolPreview.h"
#include "engine/ui/Text.h"
#include "app/pvp/PlayerNames.h"
#include "match/bot/SimpleBot.h"
#include "match/frame/Frame.h"
#include "match/record/MatchRecordFiles.h"
#include "match/rules/DecisionText.h"
#include "match/table/EightBallRack.h"
#include "scenes/replay/MatchReplayPlayer.h"
#include "scenes/replay/MatchReplayScene.h"
#include "tests/app/game/GameRunner.h"

namespace banked::game::test {
namespace {

namespace fs = std::filesystem;
using scenes::MatchReplayPlayer;

// A frame of a few bot shots, saved where the test can point the scene at it.
std::string SavedFrame(const fs::path& folder, int shots, const std::vector<std::string>& players = {}) {
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    auto rack = match::RackEightBall(*table);
    core::PoolPreview preview;
    preview.Initialize(rack);
    // The id must match the file name in the returned path, or LoadRecord would look for a file
    // that was not written.
    match::Frame frame(rack, 0, "frame-replay-test");
    if (players.size() == 2) frame.NamePlayers(players[0], players[1]);
    // One bot for each seat, indexed by the shooter in the frame's state, so the bot changes when
    // the turn passes.
    match::SimpleBot bots[2] = {match::SimpleBot(3), match::SimpleBot(4)};
    // The frame may end before `shots` are played, so the tests count the shots in the record, not
    // the number they asked for.
    for (int i = 0; i < shots && !frame.Over(); ++i)
        EXPECT_TRUE(frame.Shoot(preview, bots[frame.State().shooter].Choose(frame, preview)));
    EXPECT_TRUE(match::SaveRecord(frame.Record(), folder.string()));
    return (folder / "frame-replay-test.json").string();
}

// Null when the scene object or its component is missing; the tests assert on that before they use
// it.
MatchReplayPlayer* Player(GameRunner& game) {
    engine::GameObject* o = game.S().Find("MatchReplay");
    return o ? o->GetComponent<MatchReplayPlayer>() : nullptr;
}

// Compares the live balls at rest after shot k with the ballInfos stored for shot k + 1, so a
// replay that drifts fails with the number of the shot in its trace. The last shot has no
// successor to compare with and is checked by phase, count and labels instead.
TEST(MatchReplayScene, PlaysEveryShotAndEachComesToRestWhereTheRecordGoesOn) {
    GameRunner game;
    const std::string file = SavedFrame(game.DataFolder() / "Matches", 5);
    const auto record = match::LoadRecord(file);
    ASSERT_TRUE(record);
    scenes::SetMatchReplayFile(file);
    game.Start("match-replay");
    MatchReplayPlayer* player = Player(game);
    ASSERT_NE(player, nullptr);
    const int shots = static_cast<int>(record->shots.size());
    // With 5 recorded shots k runs from 1 to 4. Entries count from zero, so k = 2 compares the
    // table after the second shot with shots[2], the third.
    for (int k = 1; k < shots; ++k) {
        SCOPED_TRACE(k);
        // At rest after shot k, before the pause ends: the table the record has before shot k + 1.
        ASSERT_TRUE(game.RunUntil(
            [&] {
                // The balls stand still only in this pause. If it slipped by, the count would move
                // past k and the wait would run out.
                return player->ShotsPlayed() == k &&
                       player->CurrentPhase() == MatchReplayPlayer::Phase::Pausing;
            },
            40));
        const auto& next = record->shots[static_cast<std::size_t>(k)];
        // A rerack sets the balls up anew, so the next entry does not show where this shot left
        // them.
        if (record->shots[static_cast<std::size_t>(k - 1)].decision.rerack) continue;  // re-racked
        for (const auto& b : next.ballInfos) {
            // The cue ball may be placed by hand between shots, and respotted balls move after the
            // ruling. A single respot therefore skips the whole comparison for this shot.
            if (b->idx == 0 || !record->shots[static_cast<std::size_t>(k - 1)].decision.respots.empty())
                continue;
            const auto live = core::PoolCore::current().BallAt(b->idx);
            EXPECT_EQ(live->alive, b->alive) << "ball " << b->idx;
            // Position counts only for a ball still in play, and the match is exact, with no
            // tolerance.
            if (b->alive == 1) EXPECT_EQ(live->posx, b->posx) << "ball " << b->idx;
        }
    }
    ASSERT_TRUE(game.RunUntil([&] { return player->CurrentPhase() == MatchReplayPlayer::Phase::Done; }, 40));
    EXPECT_EQ(player->ShotsPlayed(), shots);
    // A record of 5 shots must end on "Shot 5 of 5".
    EXPECT_EQ(game.S().Find("Text_Shot")->GetComponent<engine::Text>()->GetText(),
              "Shot " + std::to_string(shots) + " of " + std::to_string(shots));
    EXPECT_FALSE(game.S().Find("Text_Decision")->GetComponent<engine::Text>()->GetText().empty());
}

// The seat picks the entry, and a known bot name gives that bot's term. A person, an unknown name
// and a seat beyond the list all give the seat's own player term, counted from one: seat 1 gives
// Player2.
TEST(PlayerNames, AreTheRecordsPeopleByTheirSeatAndItsBotsByTheirStrength) {
    struct Case {
        const char* name;
        std::vector<std::string> players;
        int seat;
        const char* term;
    };
    const Case cases[] = {
        {"older_record_first_seat", {}, 0, "{PVP/Player1}"},
        {"older_record_second_seat", {}, 1, "{PVP/Player2}"},
        {"person", {match::kPersonPlayer, "hard"}, 0, "{PVP/Player1}"},
        {"easy_bot", {match::kPersonPlayer, "easy"}, 1, "{PVP/BotEasy}"},
        {"medium_bot", {match::kPersonPlayer, "medium"}, 1, "{PVP/BotMedium}"},
        {"hard_bot", {match::kPersonPlayer, "hard"}, 1, "{PVP/BotHard}"},
        {"plain_bot", {"simple", "simple"}, 0, "{PVP/Bot}"},
        {"unknown_name", {match::kPersonPlayer, "nobody"}, 1, "{PVP/Player2}"},
        {"seat_the_record_lacks", {"hard"}, 1, "{PVP/Player2}"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameTermOf(c.players, c.seat), c.term) << c.name;
}

// A frame against the bot: the replay names the bot with its strength, in the rulings too.
TEST(MatchReplayScene, NamesThePlayersAsTheRecordSays) {
    GameRunner game;
    const std::string file = SavedFrame(game.DataFolder() / "Matches", 6, {match::kPersonPlayer, "hard"});
    const auto record = match::LoadRecord(file);
    ASSERT_TRUE(record);
    // The first shot whose ruling names the bot.
    int naming = 0;
    // The number kept counts from one, to match ShotsPlayed: a ruling found at k = 2 gives 3. Zero
    // means none was found and keeps the search going.
    for (std::size_t k = 0; k < record->shots.size() && naming == 0; ++k)
        for (const match::DecisionLine& line : match::DecisionText(record->shots[k].decision))
            if (line.player == 1) naming = static_cast<int>(k) + 1;
    // Without such a ruling the label checks below would have nothing to look at.
    ASSERT_GT(naming, 0) << "no ruling names the second player";
    scenes::SetMatchReplayFile(file);
    game.Start("match-replay");
    MatchReplayPlayer* player = Player(game);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(game.S().Find("Text_Players")->GetComponent<engine::Text>()->GetText(),
              "Player 1 against Bot (hard)");
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The naming shot may be the last of the record, so the wait does not insist on
            // Pausing.
            return player->ShotsPlayed() == naming &&
                   player->CurrentPhase() != MatchReplayPlayer::Phase::Rolling;
        },
        60));
    const std::string words = game.S().Find("Text_Decision")->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(words.find("Bot (hard)"), std::string::npos) << words;
    // Seat 1 would read "Player 2" if the recorded names were ignored in the ruling.
    EXPECT_EQ(words.find("Player 2"), std::string::npos) << words;
}

// An absent file, text that is not JSON and JSON of another shape must all end in the same phase
// and message. The player component still has to exist in each case.
TEST(MatchReplayScene, ARecordItCannotPlayLeavesTheTableEmptyAndSaysSo) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file at all
    };
    const Case cases[] = {{"missing", nullptr}, {"not_json", "frame"}, {"not_a_record", "{\"levels\": []}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so each case has a game and scene of its own.
        GameRunner game;
        const fs::path file = game.DataFolder() / (std::string(c.name) + ".json");
        // The temporary stream closes at the end of this statement, so the contents are in the
        // file before the scene starts.
        if (c.contents) std::ofstream(file) << c.contents;
        scenes::SetMatchReplayFile(file.string());
        game.Start("match-replay");
        game.RunSeconds(1);
        MatchReplayPlayer* player = Player(game);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->CurrentPhase(), MatchReplayPlayer::Phase::Empty);
        EXPECT_EQ(game.S().Find("Text_Decision")->GetComponent<engine::Text>()->GetText(),
                  "No frame record to play: give one with --match FILE.");
    }
}

}  // namespace
}  // namespace banked::game::test
