#include "platform/analytics/AnalyticsConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/TempDataFolder.h"

namespace banked::platform {
namespace {

AnalyticsConfig Valid() {
    AnalyticsConfig config;
    config.appId = "7A68BCC73601E59EEF9658D68B5CF29D";
    config.token = "79c2a19b87ae02db2ace693ab16f9060";
    config.serverUrl = "https://collector.example/sync";
    return config;
}

TEST(AnalyticsConfigTest, ShippedResourceIsUsable) {
    testing::TempDataFolder data;
    AnalyticsConfig config = LoadAnalyticsConfig(BANKED_RESOURCES_DIR, data.Path());
    EXPECT_EQ(ValidateAnalyticsConfig(config), std::nullopt);
}

TEST(AnalyticsConfigTest, OverrideInDataFolderReplacesOnlyItsMembers) {
    testing::TempDataFolder data;
    const AnalyticsConfig shipped = LoadAnalyticsConfig(BANKED_RESOURCES_DIR, data.Path());
    std::ofstream(data.Path() + "/AnalyticsConfig.json")
        << R"({"serverUrl":"http://127.0.0.1:9/x","batchSize":3})";
    AnalyticsConfig config = LoadAnalyticsConfig(BANKED_RESOURCES_DIR, data.Path());
    EXPECT_EQ(config.serverUrl, "http://127.0.0.1:9/x");
    EXPECT_EQ(config.batchSize, 3);
    EXPECT_EQ(config.appId, shipped.appId);
    EXPECT_EQ(config.token, shipped.token);
}

TEST(AnalyticsConfigTest, BrokenOverrideIsIgnored) {
    testing::TempDataFolder data;
    const AnalyticsConfig shipped = LoadAnalyticsConfig(BANKED_RESOURCES_DIR, data.Path());
    std::ofstream(data.Path() + "/AnalyticsConfig.json") << "{not json";
    AnalyticsConfig config = LoadAnalyticsConfig(BANKED_RESOURCES_DIR, data.Path());
    EXPECT_EQ(config.serverUrl, shipped.serverUrl);
}

TEST(AnalyticsConfigTest, MissingResourceGivesUnusableSettings) {
    testing::TempDataFolder data;
    AnalyticsConfig config = LoadAnalyticsConfig(data.Path() + "/nowhere", data.Path());
    EXPECT_NE(ValidateAnalyticsConfig(config), std::nullopt);
}

struct ValidationCase {
    const char* name;
    void (*mutate)(AnalyticsConfig&);
    bool valid;
};

class AnalyticsConfigValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(AnalyticsConfigValidation, Judges) {
    AnalyticsConfig config = Valid();
    GetParam().mutate(config);
    EXPECT_EQ(!ValidateAnalyticsConfig(config).has_value(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsConfigValidation,
    ::testing::Values(
        ValidationCase{"valid", [](AnalyticsConfig&) {}, true},
        ValidationCase{"lowercase_app_id",
                       [](AnalyticsConfig& c) { c.appId = "7a68bcc73601e59eef9658d68b5cf29d"; }, true},
        ValidationCase{"short_app_id", [](AnalyticsConfig& c) { c.appId.pop_back(); }, false},
        ValidationCase{"non_hex_app_id", [](AnalyticsConfig& c) { c.appId[0] = 'G'; }, false},
        ValidationCase{"uppercase_token", [](AnalyticsConfig& c) { c.token[0] = 'A'; }, false},
        ValidationCase{"empty_token", [](AnalyticsConfig& c) { c.token.clear(); }, false},
        ValidationCase{"plain_http_remote",
                       [](AnalyticsConfig& c) { c.serverUrl = "http://collector.example/s"; }, false},
        ValidationCase{"plain_http_loopback",
                       [](AnalyticsConfig& c) { c.serverUrl = "http://127.0.0.1:8080/s"; }, true},
        ValidationCase{"loopback_lookalike",
                       [](AnalyticsConfig& c) { c.serverUrl = "http://127.0.0.1.evil.example/s"; }, false},
        ValidationCase{"no_scheme", [](AnalyticsConfig& c) { c.serverUrl = "collector.example"; }, false},
        ValidationCase{"zero_batch", [](AnalyticsConfig& c) { c.batchSize = 0; }, false},
        ValidationCase{"backoff_ceiling_below_start",
                       [](AnalyticsConfig& c) {
                           c.initialBackoffMs = 100;
                           c.maxBackoffMs = 50;
                       },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

// A reserved host stands for "no server yet": nothing is ever sent to it.
TEST(AnalyticsConfigTest, PlaceholderHostsAreRecognised) {
    struct Case {
        const char* url;
        bool placeholder;
    };
    const Case cases[] = {
        {"https://analytics.banked.example/sync", true},
        {"https://EXAMPLE.COM/sync", true},
        {"https://a.example.org:8443/s", true},
        {"https://collector.invalid/s", true},
        {"https://staging.test./s", true},
        {"https://example.community/s", false},
        {"https://notexample.com/s", false},
        {"https://collector.banked.games/sync", false},
        {"http://127.0.0.1:8080/s", false},
        {"collector.example", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlaceholderAnalyticsUrl(c.url), c.placeholder) << c.url;
}

}  // namespace
}  // namespace banked::platform
