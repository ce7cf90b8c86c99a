/*
 * Tests the claim a running game holds on its data folder: a second claim is refused with a
 * reason, the claim ends with its holder, and a link in the lock file's place is left alone.
 * Holders are two objects in one process or a forked child.
 */
#include "engine/data/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace banked::data {
namespace {

using Claim = DataFolderLock::Claim;
using testing::TempDataFolder;

TEST(DataFolderLock, SecondHolderIsToldWhoHasTheFolder) {
    TempDataFolder folder;
    DataFolderLock first, second;
    ASSERT_EQ(first.Take(folder.Path().string()), Claim::Held);
    ASSERT_EQ(second.Take(folder.Path().string()), Claim::InUse);
    // Both locks belong to this process, so the holder named is the test's own id.
    EXPECT_NE(second.Reason().find("another copy of the game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.Reason();
    EXPECT_NE(second.Reason().find(folder.Path().string()), std::string::npos);
    first.Release();
    EXPECT_EQ(second.Take(folder.Path().string()), Claim::Held) << "free once the first lets go";
}

// However the holder ends, SIGKILL included, the folder is free again for the next start.
TEST(DataFolderLock, IsFreedWhenItsHolderIsKilled) {
    TempDataFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock lock;
        // The byte is sent after the claim is settled, so the parent's read also makes it wait for
        // the child.
        const char byte = lock.Take(folder.Path().string()) == Claim::Held ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        // The child stays here until killed, so no destructor runs and the lock can't be freed by
        // Release.
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    DataFolderLock mine;
    EXPECT_EQ(mine.Take(folder.Path().string()), Claim::InUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for by now, so it has fully ended before the claim is retried.
    EXPECT_EQ(mine.Take(folder.Path().string()), Claim::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, PlantedLinkIsNotFollowedAndTheRunGoesOn) {
    TempDataFolder folder;
    TempDataFolder outside;
    const std::string victim = outside.File("victim.txt");
    TempDataFolder::Write(victim, "precious");
    std::filesystem::create_symlink(victim, folder.File(DataFolderLock::kFileName));
    DataFolderLock lock;
    // The answer differs from InUse, so a caller can tell a folder it can't lock from one another
    // copy holds.
    EXPECT_EQ(lock.Take(folder.Path().string()), Claim::Unavailable);
    EXPECT_EQ(TempDataFolder::Read(victim), "precious");
}

}  // namespace
}  // namespace banked::data
