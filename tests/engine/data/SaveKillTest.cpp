// A save interrupted at any moment by the process being killed leaves either the old or the
// new record, never a torn file: a child saves two records in turn as fast as it can and is
// killed with SIGKILL at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/data/SaveDataManager.h"

namespace kill_test {

struct Journal {
    int id = 0;
    std::string text;
    std::vector<int> numbers;
};
BANKED_JSON(Journal, id, text, numbers)

}  // namespace kill_test

namespace banked::data {
namespace {

using kill_test::Journal;

// Records of different sizes, large enough that a kill often lands inside a write.
Journal MakeRecord(int id, char fill, std::size_t size) {
    Journal j;
    j.id = id;
    j.text.assign(size, fill);
    for (int i = 0; i < 500; ++i) j.numbers.push_back(i * id);
    return j;
}

// Saves the two records in turn forever, writing one byte to `progress` after each save.
[[noreturn]] void SaveForever(const Journal& first, const Journal& second, int progress) {
    SaveDataManager& saves = SaveDataManager::Instance();
    for (;;) {
        saves.Save(first, "/Journal.bin");
        (void)!::write(progress, "1", 1);
        saves.Save(second, "/Journal.bin");
        (void)!::write(progress, "2", 1);
    }
}

TEST(SaveKillTest, EveryKillLeavesOneOfTheTwoWholeRecords) {
    testing::TempDataFolder folder;
    const Journal a = MakeRecord(1, 'a', 48 * 1024);
    const Journal b = MakeRecord(2, 'b', 80 * 1024);
    const std::string textA = ToJsonText(a);
    const std::string textB = ToJsonText(b);
    SaveDataManager& saves = SaveDataManager::Instance();
    ASSERT_TRUE(saves.Save(a, "/Journal.bin"));
    const std::string file = saves.FullPath("/Journal.bin");

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Kill moments spread over about two saves, so they land in every phase of a save
    // (writing, flushing, renaming) and between saves; a save's time depends on the disk.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(saves.Save(i % 2 ? a : b, "/Journal.bin"));
    ASSERT_TRUE(saves.Save(a, "/Journal.bin"));
    const auto saveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count() /
        6;
    // Capped so that 200 kills stay well within the test's time even on a slow disk.
    const int spread = static_cast<int>(std::clamp<long long>(saveMicros * 5 / 2, 2000, 60000));
    std::uniform_int_distribution<int> delayMicros(0, spread);
    const int kills = 200;
    int sawA = 0, sawB = 0;
    long completedSaves = 0;
    for (int i = 0; i < kills; ++i) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(b, a, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Kill only once the loop runs (the first save is done), at a random moment after.
        char first = 0;
        ASSERT_EQ(::read(pipeFds[0], &first, 1), 1) << "the child saved nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << i;
        char progress[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], progress, sizeof progress)) > 0;) completedSaves += n;
        ::close(pipeFds[0]);

        const std::string text = testing::TempDataFolder::Read(file);
        ASSERT_TRUE(text == textA || text == textB)
            << "kill " << i << ": the save holds " << text.size() << " bytes that are neither record";
        ASSERT_TRUE(FromJsonText<Journal>(text).has_value());
        (text == textA ? sawA : sawB)++;
    }
    // Both records were seen, so the kills did land at different points of the loop.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
    auto loaded = saves.Load<Journal>("/Journal.bin");
    ASSERT_TRUE(loaded.has_value());
    for (const std::string& name : folder.Entries()) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
    std::printf(
        "kills: %d; one save takes %lld us; the file held the first record %d times, the second %d times; "
        "%ld saves completed\n",
        kills, static_cast<long long>(saveMicros), sawA, sawB, completedSaves + kills);
}

}  // namespace
}  // namespace banked::data
