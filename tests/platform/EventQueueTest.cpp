#include "platform/analytics/EventQueue.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/platform/TempDataFolder.h"

namespace banked::platform {
namespace {

// Built by appending: gcc 12 warns falsely (-Wrestrict) on literal + string.
std::string Line(const std::string& id, const std::string& extra = "") {
    std::string line = R"({"#uuid":")";
    line.append(id).append(R"(","p":")").append(extra).append("\"}");
    return line;
}

std::vector<std::string> Ids(const std::vector<QueuedEvent>& events) {
    std::vector<std::string> ids;
    for (const auto& e : events) ids.push_back(e.id);
    return ids;
}

class EventQueueTest : public ::testing::Test {
  protected:
    std::unique_ptr<EventQueue> Open(EventQueue::Options options = {}) {
        return EventQueue::Open(data_.Path() + "/q", options);
    }
    // The single live log file of the queue.
    std::filesystem::path LogFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(data_.Path() + "/q")) {
            if (entry.path().extension() == ".jsonl") return entry.path();
        }
        return {};
    }
    testing::TempDataFolder data_;
};

TEST_F(EventQueueTest, KeepsUnacknowledgedEventsAcrossReopen) {
    {
        auto queue = Open();
        ASSERT_TRUE(queue);
        for (const char* id : {"a", "b", "c", "d"}) ASSERT_TRUE(queue->Append(id, Line(id)));
        EXPECT_EQ(queue->Acknowledge({"a", "b"}), 2u);
    }
    auto queue = Open();
    ASSERT_TRUE(queue);
    EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(queue->Peek(1)[0].line, Line("c"));
}

TEST_F(EventQueueTest, AcknowledgeRemovesOnlyFromTheFront) {
    auto queue = Open();
    for (const char* id : {"a", "b", "c"}) queue->Append(id, Line(id));
    EXPECT_EQ(queue->Acknowledge({"b"}), 0u);  // not at the front: nothing is lost out of order
    EXPECT_EQ(queue->Acknowledge({"a", "zzz"}), 1u);
    EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"b", "c"}));
}

TEST_F(EventQueueTest, LineCutOffByACrashIsDroppedAndLaterAppendsAreSound) {
    {
        auto queue = Open();
        queue->Append("a", Line("a"));
        queue->Append("b", Line("b"));
    }
    {
        std::ofstream out(LogFile(), std::ios::app | std::ios::binary);
        out << R"({"#uuid":"half)";  // a write interrupted mid-line
    }
    {
        auto queue = Open();
        ASSERT_TRUE(queue);
        EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"a", "b"}));
        queue->Append("c", Line("c"));
    }
    auto queue = Open();
    EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EventQueueTest, GarbageLineIsSkippedWithoutShiftingTheAcknowledgedPart) {
    {
        auto queue = Open();
        queue->Append("a", Line("a"));
    }
    { std::ofstream(LogFile(), std::ios::app | std::ios::binary) << "garbage\n"; }
    {
        auto queue = Open();
        queue->Append("b", Line("b"));
        queue->Append("c", Line("c"));
        EXPECT_EQ(queue->Acknowledge({"a"}), 1u);
    }
    auto queue = Open();
    EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"b", "c"}));
}

TEST_F(EventQueueTest, DrainedQueueStartsAFreshLog) {
    auto queue = Open();
    queue->Append("a", Line("a"));
    const uint64_t before = queue->Generation();
    queue->Acknowledge({"a"});
    EXPECT_GT(queue->Generation(), before);
    EXPECT_EQ(std::filesystem::file_size(LogFile()), 0u);
}

TEST_F(EventQueueTest, LongBacklogIsCompactedAsItIsAcknowledged) {
    auto queue = Open();
    const std::string padding(1000, 'x');
    std::vector<std::string> ids;
    for (int i = 0; i < 600; ++i) {
        ids.push_back(std::string("e").append(std::to_string(i)));
        queue->Append(ids.back(), Line(ids.back(), padding));
    }
    const auto fullSize = std::filesystem::file_size(LogFile());
    queue->Acknowledge(std::vector<std::string>(ids.begin(), ids.begin() + 400));
    EXPECT_LT(std::filesystem::file_size(LogFile()), fullSize / 2);
    queue.reset();
    queue = Open();
    ASSERT_EQ(queue->Size(), 200u);
    EXPECT_EQ(queue->Peek(1)[0].id, "e400");
}

TEST_F(EventQueueTest, FullQueueDropsTheOldest) {
    EventQueue::Options options;
    options.maxEvents = 3;
    {
        auto queue = Open(options);
        for (const char* id : {"a", "b", "c", "d", "e"}) queue->Append(id, Line(id));
        EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"c", "d", "e"}));
    }
    auto queue = Open(options);
    EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"c", "d", "e"}));
}

TEST_F(EventQueueTest, BatchedSyncIsHandedToTheRequester) {
    EventQueue::Options options;
    options.fsyncEvery = 3;
    auto queue = Open(options);
    int requests = 0;
    queue->SetSyncRequester([&] { ++requests; });
    for (int i = 0; i < 7; ++i) queue->Append(std::to_string(i), Line(std::to_string(i)));
    EXPECT_EQ(requests, 2);
    queue->Sync();  // what the requester's thread then does
    queue->SetSyncRequester(nullptr);
    queue->Append("7", Line("7"));
    EXPECT_EQ(requests, 2);
}

TEST_F(EventQueueTest, RefusesALineWithANewline) {
    auto queue = Open();
    EXPECT_FALSE(queue->Append("a", "{\"#uuid\":\"a\"}\n{}"));
    EXPECT_EQ(queue->Size(), 0u);
}

TEST_F(EventQueueTest, UnusableFolderGivesNoQueue) {
    std::ofstream(data_.Path() + "/file") << "x";
    EXPECT_EQ(EventQueue::Open(data_.Path() + "/file/q", {}), nullptr);
}

// A cursor the queue cannot use is set aside, and the newest log is sent again from its start
// (what was acknowledged in it too: resending beats losing).
struct CursorCase {
    const char* name;
    std::string text;
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class EventQueueCursor : public EventQueueTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(EventQueueCursor, UnusableCursorIsSetAsideAndTheLogSentAgain) {
    {
        auto queue = Open();
        for (const char* id : {"a", "b", "c"}) queue->Append(id, Line(id));
        queue->Acknowledge({"a"});
    }
    const std::string cursor = data_.Path() + "/q/cursor.json";
    std::ofstream(cursor, std::ios::trunc) << GetParam().text;
    auto queue = Open();
    ASSERT_TRUE(queue);
    EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"a", "b", "c"}));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path() + "/q"))
        aside += entry.path().filename().string().rfind("cursor.json.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1) << "the bad cursor is kept beside, once";
    queue->Append("d", Line("d"));
    queue.reset();
    EXPECT_EQ(Ids(Open()->Peek(10)), (std::vector<std::string>{"a", "b", "c", "d"}))
        << "a sound cursor again";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EventQueueCursor,
    ::testing::Values(CursorCase{"generation_as_text", R"({"generation":"x","offset":0})"},
                      CursorCase{"offset_as_text", R"({"generation":1,"offset":"0"})"},
                      CursorCase{"negative_offset", R"({"generation":1,"offset":-5})"},
                      CursorCase{"fractional_generation", R"({"generation":1.5,"offset":0})"},
                      CursorCase{"generation_too_large", R"({"generation":18446744073709551615,"offset":0})"},
                      CursorCase{"members_missing", R"({"offset":0})"}, CursorCase{"an_array", "[1,0]"},
                      CursorCase{"not_json", "{generation"}, CursorCase{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventQueueTest, LogNamesItCouldNotHaveWrittenAreSetAside) {
    {
        auto queue = Open();
        queue->Append("a", Line("a"));
    }
    const std::string dir = data_.Path() + "/q/";
    for (const char* name : {"events-99999999999999999999999.jsonl", "events-9223372036854775808.jsonl"})
        std::ofstream(dir + name) << Line("foreign") << "\n";
    std::ofstream(dir + "notes.txt") << "not a log";
    auto queue = Open();
    ASSERT_TRUE(queue);
    EXPECT_EQ(Ids(queue->Peek(10)), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(std::filesystem::exists(dir + "events-99999999999999999999999.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir + "events-9223372036854775808.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir + "notes.txt")) << "what is not named like a log is left alone";
}

// Counts the cursor's replacements (each write renames a new file over it) while `work` runs.
int CursorWritesDuring(const std::string& dir, const std::function<void()>& work) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO) < 0) return -1;
    work();
    int writes = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            if (event->len > 0 && std::string(event->name) == "cursor.json") ++writes;
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return writes;
}

// Offline for long: the queue keeps its cap of the newest events, its log stays near that
// size, and the cursor is written once per batch of dropped events, not once per event.
TEST_F(EventQueueTest, FullQueueTrimsItsLogAndWritesItsCursorOncePerBatch) {
    EventQueue::Options options;
    options.maxEvents = 100;
    options.fsyncEvery = 1000;
    auto queue = Open(options);
    const std::string padding(200, 'x');
    for (int i = 0; i < 100; ++i)
        queue->Append("e" + std::to_string(i), Line("e" + std::to_string(i), padding));
    const auto fullLog = std::filesystem::file_size(LogFile());
    const int writes = CursorWritesDuring(data_.Path() + "/q", [&] {
        for (int i = 100; i < 1100; ++i)
            queue->Append("e" + std::to_string(i), Line("e" + std::to_string(i), padding));
    });
    ASSERT_GE(writes, 0) << "inotify is not available";
    EXPECT_LE(writes, 1000 / 10) << "one cursor write per batch of a tenth of the cap";
    EXPECT_GT(writes, 0) << "the dropped events are cut from the log";
    EXPECT_EQ(queue->Size(), 100u);
    EXPECT_LE(std::filesystem::file_size(LogFile()), fullLog * 11 / 10) << "the log is trimmed to the cap";
    queue.reset();
    auto reopened = Open(options);
    ASSERT_EQ(reopened->Size(), 100u);
    EXPECT_EQ(reopened->Peek(1)[0].id, "e1000") << "the newest events are the ones kept";
}

// A log left larger than the cap (the cap lowered, or a crash before a trim) keeps the newest.
TEST_F(EventQueueTest, LogOverTheCapIsTrimmedWhenOpened) {
    {
        auto queue = Open();
        for (int i = 0; i < 50; ++i) queue->Append("e" + std::to_string(i), Line("e" + std::to_string(i)));
    }
    EventQueue::Options small;
    small.maxEvents = 20;
    {
        auto queue = Open(small);
        ASSERT_EQ(queue->Size(), 20u);
        EXPECT_EQ(queue->Peek(1)[0].id, "e30");
    }
    EXPECT_LT(std::filesystem::file_size(LogFile()), 21 * Line("e49").size());
}

}  // namespace
}  // namespace banked::platform
