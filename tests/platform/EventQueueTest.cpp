#include "platform/analytics/EventQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace banked::platform
