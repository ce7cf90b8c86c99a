// The online player id kept in the data folder: made once, read back at the next start, and a
// file that is not an id kept aside and replaced, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/pvp/OnlinePlayerId.h"

namespace banked::game {
namespace {

namespace fs = std::filesystem;

// Checks LoadOrCreateOnlinePlayerId against real files on disk. A test makes a scratch directory
// with a random suffix under the system temp path, plants an id file or leaves it out, then calls
// the loader with the directory's path. The verdict comes from the returned string and from what
// is left on disk, and a second call on the same directory plays the part of the next start. The
// directory is removed when its object goes out of scope.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("online-id-" + std::to_string(std::random_device{}()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        // The error_code overload reports a failed removal instead of throwing, which from a
        // destructor would end the whole test run.
        std::error_code error;
        fs::remove_all(path, error);
    }
    // Joined as plain text, so the file lies inside the folder only if the constant begins with a
    // separator.
    fs::path File() const { return path.string() + kOnlinePlayerIdFile; }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    std::string Read() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(OnlinePlayerId, MadeOnceAndReadBackAtTheNextStart) {
    Folder folder;
    const std::string first = LoadOrCreateOnlinePlayerId(folder.path.string());
    EXPECT_TRUE(IsOnlinePlayerId(first)) << first;
    EXPECT_TRUE(fs::exists(folder.File()));
    EXPECT_EQ(LoadOrCreateOnlinePlayerId(folder.path.string()), first);
}

TEST(OnlinePlayerId, AFileThatIsNotAnIdIsKeptAsideAndReplaced) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"not json", "p-0123456789ab"},
        {"not an object", "[\"p-0123456789ab\"]"},
        {"no id", "{\"name\":\"x\"}"},
        {"id not text", "{\"playerId\":12}"},
        {"id of another shape", "{\"playerId\":\"bob\"}"},
        {"id with upper case", "{\"playerId\":\"p-0123456789AB\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a ".corrupt" file left by one case cannot satisfy the
        // check of the next.
        Folder folder;
        folder.Write(c.text);
        const std::string id = LoadOrCreateOnlinePlayerId(folder.path.string());
        EXPECT_TRUE(IsOnlinePlayerId(id)) << id;
        EXPECT_TRUE(fs::exists(folder.File().string() + ".corrupt"));
        EXPECT_EQ(LoadOrCreateOnlinePlayerId(folder.path.string()), id) << "the replacement was not saved";
    }
}

TEST(OnlinePlayerId, AnIdOfOursIsKeptAsItIs) {
    Folder folder;
    folder.Write("{\"playerId\":\"p-00000000beef\"}");
    EXPECT_EQ(LoadOrCreateOnlinePlayerId(folder.path.string()), "p-00000000beef");
    // Compared byte for byte: a valid file must not be rewritten, even with equal content.
    EXPECT_EQ(folder.Read(), "{\"playerId\":\"p-00000000beef\"}");
}

TEST(OnlinePlayerId, AnUnreadableFileIsLeftAloneAndThisRunHasAnIdOfItsOwn) {
    Folder folder;
    fs::create_directories(folder.File());  // a folder where the file should be
    const std::string id = LoadOrCreateOnlinePlayerId(folder.path.string());
    EXPECT_TRUE(IsOnlinePlayerId(id)) << id;
    EXPECT_TRUE(fs::is_directory(folder.File()));
}

}  // namespace
}  // namespace banked::game
