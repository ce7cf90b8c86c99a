// The progress line of the long-running tools: its count and estimate, and that it stays off a
// stream that is not a terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/common/Progress.h"

namespace banked::tools {
namespace {

struct LineCase {
    const char* name;
    std::size_t done, total;
    double elapsed;
    const char* note;
    const char* line;
};

class ProgressLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLines, CountAndEstimate) {
    const auto& c = GetParam();
    EXPECT_EQ(ProgressLine("levelcheck", c.done, c.total, c.elapsed, c.note), c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressLines,
                         ::testing::Values(
                             // Nothing done yet: no pace to estimate from.
                             LineCase{"Start", 0, 143, 4.0, "", "levelcheck: 0/143"},
                             // 10 s for 37 levels leaves 106 at the same pace: 28.6 s.
                             LineCase{"Underway", 37, 143, 10.0, "", "levelcheck: 37/143, about 0:29 left"},
                             LineCase{"Hours", 1, 2, 5400.0, "", "levelcheck: 1/2, about 1:30:00 left"},
                             LineCase{"Note", 3, 400, 6.0, "2 of 12 kept",
                                      "levelcheck: 3/400, 2 of 12 kept, about 13:14 left"},
                             LineCase{"Done", 2, 2, 75.0, "", "levelcheck: 2/2, done in 1:15"},
                             LineCase{"Empty", 0, 0, 0.0, "", "levelcheck: 0/0"}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Written(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

TEST(Progress, DrawsInPlaceAndTakesItsLineAway) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        Progress progress("levelsolve", 2, out, true);
        EXPECT_EQ(Written(out), "\r\x1b[Klevelsolve: 0/2");
        // A tool's own line of output goes between: the next step draws the line again at once.
        progress.Clear();
        progress.Advance();
        const std::string drawn = Written(out);
        EXPECT_EQ(drawn.rfind("\r\x1b[Klevelsolve: 0/2\r\x1b[K\r\x1b[Klevelsolve: 1/2, about ", 0), 0u)
            << drawn;
    }
    const std::string all = Written(out);
    EXPECT_EQ(all.substr(all.size() - 4), "\r\x1b[K") << "the line is still on the terminal";
    std::fclose(out);
}

TEST(Progress, WritesNothingWhenNotShown) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        Progress progress("levelsolve", 2, out, false);
        progress.SetNote("1 kept");
        progress.Advance(2);
        progress.Clear();
    }
    EXPECT_EQ(Written(out), "");
    std::fclose(out);
}

}  // namespace
}  // namespace banked::tools
