// A save interrupted at any moment by the process being killed leaves either the old or the
// new record, never a torn file: a child saves two records in turn as fast as it can and is
// killed with SIGKILL at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

[[noreturn]] void SaveForever(const Journal& first, const Journal& second) {
    SaveDataManager& saves = SaveDataManager::Instance();
    for (;;) {
        saves.Save(first, "/Journal.bin");
        saves.Save(second, "/Journal.bin");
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
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    const int kills = 200;
    int sawA = 0, sawB = 0;
    for (int i = 0; i < kills; ++i) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) SaveForever(b, a);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << i;

        const std::string text = testing::TempDataFolder::Read(file);
        ASSERT_TRUE(text == textA || text == textB)
            << "kill " << i << ": the save holds " << text.size() << " bytes that are neither record";
        ASSERT_TRUE(FromJsonText<Journal>(text).has_value());
        (text == textA ? sawA : sawB)++;
    }
    // Both records were seen, so the kills did land while the child was saving.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
    auto loaded = saves.Load<Journal>("/Journal.bin");
    ASSERT_TRUE(loaded.has_value());
    for (const std::string& name : folder.Entries()) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
    std::printf("kills: %d, old record %d times, new record %d times\n", kills, sawA, sawB);
}

}  // namespace
}  // namespace banked::data
