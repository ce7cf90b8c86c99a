// The course view: what each level number's pool holds, its median, and the faults a course
// must not have (a dip or rise too far between numbers, a pool of mixed type, kind or shots).
#include "tools/levelcheck/CourseView.h"

#include <gtest/gtest.h>

namespace banked::levels {
namespace {

// One level of a pool; a negative difficulty is a level the solver has not measured.
struct L {
    const char* id;
    double difficulty;
    int shots = 1;
    const char* kind = "Cut";
    int type = 1;
};
// One level number: its own pool (PerfectHit, quality = the number, of this kind).
struct Number {
    const char* kind;
    std::vector<L> levels;
};

struct Case {
    const char* name;
    std::vector<Number> numbers;
    std::vector<std::string> problems;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

CourseView ViewOf(const std::vector<Number>& numbers) {
    PVEConfig_G tables;
    std::map<std::string, CourseLevel> levels;
    PVELevelTypeInfo_G type{1, {}};
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const int quality = static_cast<int>(n) + 1;
        PVELevelQualityInfo_G pool{quality, {}, numbers[n].kind};
        for (const L& level : numbers[n].levels) {
            pool.levelIds.push_back(level.id);
            levels[level.id] = {level.kind, level.type, level.shots, level.difficulty >= 0,
                                level.difficulty >= 0 ? level.difficulty : 0};
        }
        type.levelQualityInfos.push_back(pool);
        tables.levelRandomInfos.push_back({1, quality, numbers[n].kind});
    }
    tables.initialPVEInfo.levelTypeInfos = {type};
    return CourseView(tables, levels);
}

class CourseViewCases : public ::testing::TestWithParam<Case> {};

TEST_P(CourseViewCases, NameEachFault) {
    EXPECT_EQ(ViewOf(GetParam().numbers).Problems(), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, CourseViewCases,
    ::testing::Values(
        Case{"small_dips_and_rises_hold",
             {{"Cut", {{"a", 1.0}}}, {"Cut", {{"b", 0.8}}}, {"Cut", {{"c", 1.7}}}},
             {}},
        Case{"the_limits_themselves_hold",
             {{"Cut", {{"a", 1.0}}}, {"Cut", {{"b", 0.7}}}, {"Cut", {{"c", 1.7}}}},
             {}},
        Case{"a_dip_too_far",
             {{"Cut", {{"a", 1.0}}}, {"Cut", {{"b", 0.6}}}},
             {"level number 2 dips too far: median 0.60 (0.40 lower than number 1's 1.00)"}},
        Case{"a_rise_too_far",
             {{"Cut", {{"a", 1.0}}}, {"Cut", {{"b", 2.1}}}},
             {"level number 2 rises too far: median 2.10 (1.10 higher than number 1's 1.00)"}},
        // The median of 1, 2, 3 and 10 is 2.5, so 2.3 is a small dip; the mean (4) would not be.
        Case{"the_median_not_the_mean",
             {{"Cut", {{"a", 1.0}, {"b", 2.0}, {"c", 3.0}, {"d", 10.0}}}, {"Cut", {{"e", 2.3}}}},
             {}},
        Case{"one_shot_and_two_shot_levels_in_one_pool",
             {{"Cut", {{"a", 1.0}, {"b", 1.0, 2}, {"c", 1.0, 2}}}},
             {"pool 1/1/Cut mixes levels of different numbers of shots: 1-shot a; 2-shot b, c"}},
        Case{"a_level_of_another_kind",
             {{"Cut", {{"a", 1.0}, {"b", 1.0, 1, "Bank"}}}},
             {"pool 1/1/Cut holds levels of another kind: b (Bank)"}},
        Case{"a_level_of_another_type",
             {{"Cut", {{"a", 1.0}, {"b", 1.0, 1, "Cut", 4}}}},
             {"pool 1/1/Cut holds levels of another type: b"}},
        // Tables written before pools had a kind hold any kinds in a pool.
        Case{"a_pool_without_a_kind_holds_any", {{"", {{"a", 1.0}, {"b", 1.1, 1, "Bank"}}}}, {}},
        // An unmeasured pool cannot be judged, and the next number is not judged against it.
        Case{"a_pool_without_a_measure",
             {{"Cut", {{"a", 1.0}}}, {"Cut", {{"b", -1}}}, {"Cut", {{"c", 3.0}}}},
             {"level number 2 draws from a pool without a measured difficulty"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CourseViewTest, EachNumberShowsItsOwnPoolsRangeAndMedian) {
    const CourseView view =
        ViewOf({{"Cut", {{"a", 1.0}, {"b", 3.0}, {"u", -1}}}, {"Bank", {{"c", 2.0, 1, "Bank"}}}});
    ASSERT_EQ(view.Steps().size(), 2u);
    const auto& first = view.Steps()[0];
    EXPECT_EQ(first.ids, (std::vector<std::string>{"a", "b", "u"}));
    EXPECT_EQ(first.measured, 2);
    EXPECT_EQ(first.unmeasured, 1);
    EXPECT_DOUBLE_EQ(first.lowest, 1.0);
    EXPECT_DOUBLE_EQ(first.median, 2.0);
    EXPECT_DOUBLE_EQ(first.highest, 3.0);
    EXPECT_EQ(view.Steps()[1].entry.kind, "Bank");
    EXPECT_DOUBLE_EQ(view.Steps()[1].median, 2.0);
}

TEST(CourseViewTest, APoolDrawnAtSeveralNumbersIsJudgedOnce) {
    PVEConfig_G tables;
    tables.initialPVEInfo.levelTypeInfos = {{1, {{1, {"a", "b"}, "Cut"}}}};
    tables.levelRandomInfos = {{1, 1, "Cut"}, {1, 1, "Cut"}};
    const std::map<std::string, CourseLevel> levels = {{"a", {"Cut", 1, 1, true, 1.0}},
                                                       {"b", {"Cut", 1, 2, true, 1.0}}};
    EXPECT_EQ(CourseView(tables, levels).Problems(),
              std::vector<std::string>{
                  "pool 1/1/Cut mixes levels of different numbers of shots: 1-shot a; 2-shot b"});
}

TEST(CourseViewTest, ANumberWhosePoolTheTablesLackIsShownEmpty) {
    PVEConfig_G tables;
    tables.levelRandomInfos = {{1, 1, "Cut"}};
    const CourseView view(tables, {});
    ASSERT_EQ(view.Steps().size(), 1u);
    EXPECT_FALSE(view.Steps()[0].poolFound);
    EXPECT_TRUE(view.Problems().empty()) << "the tables' own check names a missing pool";
}

}  // namespace
}  // namespace banked::levels
