// The SDK facade end to end: events built by the facade, queued by the analytics SDK and
// received by a real HTTP server on loopback.
#include "platform/PlinSDK.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/Vibration.h"
#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/scene/Scene.h"
#include "platform/device/SDKInterface.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/TempDataFolder.h"

namespace banked::platform {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// The order counts: ordered_json keeps keys as they were inserted, and the event test compares the
// whole key sequence, these first and the event's own after them.
const std::vector<std::string> kBaseKeys = {
    "ta_event_name", "ta_event_type", "velmora_id", "role_id", "advid", "ts", "package"};

// Integers parse back as signed or unsigned; what matters is integer, real, flag or text.
std::string Kind(const Json& value) {
    // True for signed and unsigned alike, so a 250 built from an int and a 250 parsed back as
    // unsigned are of one kind. A 0.0 stays "real".
    if (value.is_number_integer()) return "integer";
    if (value.is_number_float()) return "real";
    if (value.is_boolean()) return "flag";
    if (value.is_string()) return "text";
    return value.type_name();
}

// Gives each test its own folder, server and clock. Members are destroyed in reverse order, so
// sdk_ goes first, while the clock, the server and the folder it was configured with still exist.
class PlinSDKTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Started before the config is written, because the URL in it contains the port picked
        // here.
        ASSERT_TRUE(server_.Start());
        std::ofstream(data_.Path() + "/AnalyticsConfig.json") << Json{
            {"serverUrl", server_.Url()}, {"lingerMs", 5}, {"initialBackoffMs", 20}, {"maxBackoffMs", 40}};
    }
    void Start() {
        // On a second call the assignment destroys the earlier instance before the new one is
        // configured on the same folder. The choice is made before initialize, so analytics is on
        // from the start in tests that use this helper.
        sdk_ = std::make_unique<PlinSDK>();
        sdk_->Configure(data_.Path(), BANKED_RESOURCES_DIR, &clock_);
        sdk_->SetAnalyticsChoice(true);
        sdk_->initialize(false);
    }
    // The properties of every event received, in order.
    std::vector<Json> Received(size_t atLeast) {
        // Counts events rather than requests, since one request can carry several in its "data"
        // array.
        auto count = [](const auto& requests) {
            size_t n = 0;
            for (const auto& r : requests) n += Json::parse(r.body)["data"].size();
            return n;
        };
        // The predicate runs with the server's mutex held, so it works on the list it is given;
        // calling server_.Requests() inside it would deadlock. A timeout is reported as a failure
        // and whatever arrived is still returned. More than atLeast may come back too, which is
        // why callers check the exact size.
        EXPECT_TRUE(server_.WaitFor([&](const auto& r) { return count(r) >= atLeast; }, 5s));
        std::vector<Json> events;
        for (const auto& r : server_.Requests()) {
            Json body = Json::parse(r.body);
            for (auto& e : body["data"]) events.push_back(e);
        }
        return events;
    }

    testing::TempDataFolder data_;
    testing::LoopbackHttpServer server_;
    // The last argument is the fraction of a second, here 123 ms, which lets the timestamp check
    // tell milliseconds from whole seconds.
    ManualUtcClock clock_{*DateTime::FromUtc(2026, 12, 22, 21, 30, 5, 1230000)};
    std::unique_ptr<PlinSDK> sdk_;
};

// One facade call and the event it must produce. The call is a plain function pointer, so the
// lambdas in the table cannot capture anything. eventType is compared with the "ta_event_type"
// property, recordType with the "#type" of the enclosing record.
struct EventCase {
    const char* name;
    void (*call)(PlinSDK&);
    const char* eventName;
    const char* eventType;
    const char* recordType;
    Json added;  // the event's own properties, in order
};

class PlinSDKEvents : public PlinSDKTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PlinSDKEvents, ArriveWithBasePropertiesThenTheirOwn) {
    Start();
    const EventCase& c = GetParam();
    c.call(*sdk_);
    auto events = Received(1);
    // Exactly one: starting the SDK adds no event of its own, and the call is not sent twice.
    ASSERT_EQ(events.size(), 1u);
    const Json& event = events[0];
    EXPECT_EQ(event["#type"], c.recordType);
    const Json& props = event["properties"];
    std::vector<std::string> keys;
    for (auto it = props.begin(); it != props.end(); ++it) keys.push_back(it.key());
    std::vector<std::string> expectedKeys = kBaseKeys;
    // Builds the full expected sequence, so a missing, extra or misplaced property fails the
    // comparison below.
    for (auto it = c.added.begin(); it != c.added.end(); ++it) expectedKeys.push_back(it.key());
    EXPECT_EQ(keys, expectedKeys);

    const std::string device = sdk_->DeviceUniqueIdentifier();
    EXPECT_EQ(props["ta_event_name"], c.eventName);
    EXPECT_EQ(props["ta_event_type"], c.eventType);
    EXPECT_EQ(props["velmora_id"], device);
    EXPECT_EQ(props["role_id"], device);
    EXPECT_EQ(props["advid"], sdk_->GetAdvid());
    // The seconds value leaves out the clock's 123 ms, so they are added after scaling to
    // milliseconds.
    EXPECT_EQ(props["ts"], clock_.UtcNow().ToUnixSeconds() * 1000 + 123);
    EXPECT_EQ(props["package"], "GP");
    for (auto it = c.added.begin(); it != c.added.end(); ++it) {
        EXPECT_EQ(props[it.key()], it.value()) << it.key();
        // Json equality treats 0 and 0.0 as equal, so the kind is compared as well. Without this
        // an online_time sent as an integer would pass.
        EXPECT_EQ(Kind(props[it.key()]), Kind(it.value())) << it.key();
    }
}

// The coin rows pin down the arithmetic. Getting 1000 on top of 2147483000 would make 2147484000,
// beyond a 32-bit int, so change_after stops at 2147483647. Consuming 200 from 50 is reported as
// -150, not held at zero. A logout with no login before it reports an online_time of 0.0. Row
// names become test names, so they have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, PlinSDKEvents,
    ::testing::Values(
        EventCase{"register", [](PlinSDK& s) { s.Analytics_Register(); }, "register", "event", "track",
                  Json::object()},
        EventCase{"register_user", [](PlinSDK& s) { s.Analytics_RegisterUser(); }, "register_user",
                  "user_setOnce", "user_setOnce", Json{{"initial_package", "GP"}}},
        EventCase{"login", [](PlinSDK& s) { s.Analytics_Login(); }, "login", "event", "track",
                  Json::object()},
        EventCase{"logout_before_login", [](PlinSDK& s) { s.Analytics_Loginout(3, 250); }, "logout", "event",
                  "track", Json{{"online_time", 0.0}, {"current_lives", 3}, {"current_coin", 250}}},
        EventCase{"logout_user", [](PlinSDK& s) { s.Analytics_LoginoutUser(250); }, "logout_user", "user_set",
                  "user_set", Json{{"current_coin", 250}}},
        EventCase{"system_guide", [](PlinSDK& s) { s.Analytics_SystemGuide("AimAndHit"); }, "system_guide",
                  "event", "track", Json{{"guide_step_index", "AimAndHit"}}},
        EventCase{"coin_get", [](PlinSDK& s) { s.Analytics_ChipGet(100, 1000, "Shop_Buy1000"); }, "coin_get",
                  "event", "track",
                  Json{{"change_before", 100},
                       {"change_after", 1100},
                       {"amount", 1000},
                       {"reason", "Shop_Buy1000"}}},
        EventCase{
            "coin_consume_below_zero", [](PlinSDK& s) { s.Analytics_ChipConsume(50, 200, "Shop_BuyLife"); },
            "coin_consume", "event", "track",
            Json{{"change_before", 50}, {"change_after", -150}, {"amount", 200}, {"reason", "Shop_BuyLife"}}},
        EventCase{"coin_get_beyond_32_bits",
                  [](PlinSDK& s) { s.Analytics_ChipGet(2147483000, 1000, "Shop_Buy1000"); }, "coin_get",
                  "event", "track",
                  Json{{"change_before", 2147483000},
                       {"change_after", 2147483647},
                       {"amount", 1000},
                       {"reason", "Shop_Buy1000"}}},
        EventCase{"game_start", [](PlinSDK& s) { s.Analytics_GameStart(12, "Hard"); }, "game_start", "event",
                  "track", Json{{"level_id", 12}, {"difficulty", "Hard"}}},
        EventCase{"game_end", [](PlinSDK& s) { s.Analytics_GameEnd(12, "失败", 2, 1, true, "Hard"); },
                  "game_end", "event", "track",
                  Json{{"level_id", 12},
                       {"game_result", "失败"},
                       {"lives_remain", 2},
                       {"undo_count", 1},
                       {"is_first_play", true},
                       {"difficulty", "Hard"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Analytics_Login only sends an event, while Login sets the account and the moment from which
// online time runs. The first event therefore has no "#account_id" and the second has one. The
// clock moves 90500 ms between Login and the logout event, which must report 90500.0. After Logout
// the account is gone from the next event.
TEST_F(PlinSDKTest, OnlineTimeRunsFromLoginAndLoginNamesTheAccount) {
    Start();
    sdk_->Analytics_Login();  // the first login event goes out before the login time is set
    sdk_->Login();
    clock_.Advance(90500ms);
    sdk_->Analytics_Loginout(5, 10);
    auto events = Received(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].contains("#account_id"));
    EXPECT_EQ(events[1]["#account_id"], sdk_->DeviceUniqueIdentifier());
    EXPECT_DOUBLE_EQ(events[1]["properties"]["online_time"].get<double>(), 90500.0);
    sdk_->Logout();
    sdk_->Analytics_Login();
    EXPECT_FALSE(Received(3)[2].contains("#account_id"));
}

// "user_delete" is a type the SDK does not accept. The log check ties the empty queue to the
// refusal.
TEST_F(PlinSDKTest, UnknownEventTypeIsNotSent) {
    Start();
    LogCapture log;
    sdk_->Analytics_LogEvent(sdk_->Analytics_GetBaseProperties("odd", "user_delete"));
    EXPECT_EQ(sdk_->Analytics()->QueuedCount(), 0u);
    EXPECT_TRUE(log.Contains("unknown type"));
}

TEST_F(PlinSDKTest, IdsAreKeptAcrossStartsAndTrackingFollowsTheAdvertisingId) {
    Start();
    const std::string device = sdk_->DeviceUniqueIdentifier();
    const std::string ad = sdk_->advid;
    EXPECT_FALSE(ad.empty());
    EXPECT_NE(ad, "0");
    EXPECT_NE(device, ad);
    EXPECT_TRUE(sdk_->Social().AdvertiserTrackingEnabled());
    // A new instance on the same folder: equal ids after this can only have been read back from
    // disk.
    Start();
    EXPECT_EQ(sdk_->DeviceUniqueIdentifier(), device);
    EXPECT_EQ(sdk_->GetAdvid(), ad);
}

// Without a stored id the advertising id falls back to "0" and tracking stays off, yet events are
// still sent and still carry a non-empty device id. The child folder keeps the obstacle from being
// empty, so it cannot be removed like a plain file.
TEST_F(PlinSDKTest, AdvidIsZeroAndTrackingOffWhenNoIdCanBeKept) {
    // A folder stands where the ids belong: they can neither be read nor saved over it.
    std::filesystem::create_directories(data_.Path() + "/InstallIds.json/kept");
    Start();
    EXPECT_EQ(sdk_->advid, "0");
    EXPECT_FALSE(sdk_->Social().AdvertiserTrackingEnabled());
    sdk_->Analytics_Login();
    auto events = Received(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["properties"]["advid"], "0");
    EXPECT_FALSE(events[0]["properties"]["velmora_id"].get<std::string>().empty());
}

// An unreadable ids file must not cost the player an id: the old content moves to a ".corrupt"
// name and a usable id takes its place, so the result is not "0".
TEST_F(PlinSDKTest, CorruptIdsFileIsKeptAsideAndReplaced) {
    std::ofstream(data_.Path() + "/InstallIds.json") << "{broken";
    LogCapture log;
    Start();
    EXPECT_NE(sdk_->GetAdvid(), "0");
    EXPECT_TRUE(std::filesystem::exists(data_.Path() + "/InstallIds.json.corrupt"));
    EXPECT_TRUE(log.Contains("kept aside"));
}

TEST_F(PlinSDKTest, EngineVibrationsGoThroughTheBridgeSwitch) {
    Start();
    LogCapture log;
    // Counts the lines with the "Device" tag that contain the text; each comparison adds 0 or 1.
    auto deviceLines = [&log](const std::string& text) {
        size_t n = 0;
        for (const auto& line : log.Lines())
            n += line.tag == "Device" && line.message.find(text) != std::string::npos;
        return n;
    };
    SDKInterface::SetVibrateOn(false);
    // With the switch off the request must leave no device line at all.
    engine::Vibrate(0.02f, 1.0f);
    EXPECT_EQ(deviceLines("vibrate"), 0u);
    SDKInterface::SetVibrateOn(true);
    engine::Vibrate(0.02f, 1.0f);
    engine::CancelVibrate();
    // The switch and the vibration handler are not owned by sdk_, so both are put back before the
    // checks and do not carry over into later tests.
    SDKInterface::SetVibrateOn(false);
    engine::SetVibrationHandler(nullptr);
    // 0.02 s becomes 20 ms and full strength 1.0 becomes 255. One line in total shows that the
    // request made with the switch off was dropped, not delayed.
    EXPECT_EQ(deviceLines("vibrate 20 ms at amplitude 255"), 1u);
    EXPECT_EQ(deviceLines("cancel vibration"), 1u);
}

// Configure is left out on purpose, so initialize has to find the config, the ids and the queue
// folder through the engine's data path.
TEST_F(PlinSDKTest, UnconfiguredStartUsesTheEngineDataFolder) {
    data::SetDataPath(data_.Path());
    PlinSDK sdk;
    sdk.SetAnalyticsChoice(true);
    sdk.initialize(false);
    // Reset before the assertions, because a failing ASSERT returns at once and would leave the
    // global path pointing at a folder about to be removed.
    data::SetDataPath("");
    ASSERT_NE(sdk.Analytics(), nullptr);
    EXPECT_TRUE(sdk.Analytics()->IsSending()) << "the override in the data folder was read";
    EXPECT_TRUE(std::filesystem::exists(data_.Path() + "/InstallIds.json"));
    EXPECT_TRUE(std::filesystem::is_directory(data_.Path() + "/Analytics"));
}

TEST_F(PlinSDKTest, PauseSendsWhatTheQueueHolds) {
    // A long linger: without the pause the event would wait a minute for company.
    std::ofstream(data_.Path() + "/AnalyticsConfig.json", std::ios::trunc)
        << Json{{"serverUrl", server_.Url()}, {"lingerMs", 60000}};
    // The pause reaches the SDK through the scene, so the scene has to exist before Start; the
    // check on goTA confirms that the object meant to receive it is there.
    engine::Scene scene("Main");
    Start();
    ASSERT_TRUE(sdk_->goTA);
    EXPECT_EQ(sdk_->goTA->Name(), "ThinkingAnalytics");
    sdk_->Analytics_Login();
    scene.Tick(0.016);
    // 100 ms is far less than the 60000 ms linger, so an empty list here means that the event is
    // still queued. Received then waits 5 s at most, so the arrival can only come from the pause.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(server_.Requests().empty());
    scene.NotifyApplicationPause(true);
    EXPECT_EQ(Received(1).size(), 1u);
}

// Nothing leaves the machine, and nothing identifies it, unless the player chose to share:
// a run plays its usual events and the listener standing where the server would be counts
// the connections.
struct ChoiceCase {
    const char* name;
    bool chosen;
    const char* environment;  // BANKED_ANALYTICS, or none
    bool sends;
};

class AnalyticsChoiceTest : public PlinSDKTest, public ::testing::WithParamInterface<ChoiceCase> {
  protected:
    // The variable belongs to the whole process and would otherwise decide the outcome of later
    // tests.
    void TearDown() override { ::unsetenv(kAnalyticsEnvironmentVariable); }
};

TEST_P(AnalyticsChoiceTest, IdentifiersAndConnectionsOnlyWithTheChoice) {
    const ChoiceCase& c = GetParam();
    if (c.environment)
        ::setenv(kAnalyticsEnvironmentVariable, c.environment, 1);
    else
        ::unsetenv(kAnalyticsEnvironmentVariable);
    LogCapture log;
    // Built by hand because the fixture's Start always makes the choice, while here some rows must
    // leave it unmade.
    sdk_ = std::make_unique<PlinSDK>();
    sdk_->Configure(data_.Path(), BANKED_RESOURCES_DIR, &clock_);
    if (c.chosen) sdk_->SetAnalyticsChoice(true);
    sdk_->initialize(false);
    sdk_->Analytics_Register();
    sdk_->Analytics_Login();
    sdk_->Login();
    sdk_->Analytics_GameStart(1, "Easy");
    if (c.sends) {
        // Three events from register, login and game start; Login() in between adds none.
        EXPECT_EQ(Received(3).size(), 3u);
    } else {
        sdk_->Analytics_Loginout(5, 100);
        std::this_thread::sleep_for(150ms);  // several lingers of the sender, had it started
    }
    // Destroyed before the checks, so anything shutdown itself might send or write is counted too.
    sdk_.reset();
    EXPECT_EQ(server_.Connections() > 0, c.sends);
    EXPECT_EQ(std::filesystem::exists(data_.Path() + "/InstallIds.json"), c.sends);
    EXPECT_EQ(std::filesystem::exists(data_.Path() + "/Analytics"), c.sends);
    // Lines below Info are left out. The expected single line holds for every row, sharing or not.
    size_t analyticsLines = 0;
    for (const auto& line : log.Lines())
        analyticsLines += line.level >= LogLevel::Info && line.message.find("analytics") != std::string::npos;
    EXPECT_EQ(analyticsLines, 1u) << "one line says whether statistics are shared";
}

// The variable can only take away: "0" stops a player who chose to share, while "1" does not
// replace a choice that was never made.
INSTANTIATE_TEST_SUITE_P(Choices, AnalyticsChoiceTest,
                         ::testing::Values(ChoiceCase{"not_chosen", false, nullptr, false},
                                           ChoiceCase{"chosen", true, nullptr, true},
                                           ChoiceCase{"chosen_but_forced_off", true, "0", false},
                                           ChoiceCase{"not_chosen_other_value", false, "1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the choice changes on a running SDK. Analytics() is null until the choice is made and null
// again once it is withdrawn, and advertiser tracking follows it both ways. Event calls made while
// it is null are dropped without a crash.
TEST_F(PlinSDKTest, ChangingTheChoiceStartsAndStopsAnalyticsAndTracking) {
    sdk_ = std::make_unique<PlinSDK>();
    sdk_->Configure(data_.Path(), BANKED_RESOURCES_DIR, &clock_);
    sdk_->initialize(false);
    EXPECT_EQ(sdk_->Analytics(), nullptr);
    EXPECT_FALSE(sdk_->Social().AdvertiserTrackingEnabled());
    sdk_->SetAnalyticsChoice(true);
    ASSERT_NE(sdk_->Analytics(), nullptr);
    EXPECT_TRUE(sdk_->Social().AdvertiserTrackingEnabled());
    sdk_->Analytics_Login();
    // Waits for delivery before the choice is withdrawn, so the single request counted at the end
    // is known to be this one.
    EXPECT_EQ(Received(1).size(), 1u);
    sdk_->SetAnalyticsChoice(false);
    EXPECT_EQ(sdk_->Analytics(), nullptr);
    EXPECT_FALSE(sdk_->Social().AdvertiserTrackingEnabled());
    sdk_->Analytics_Login();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server_.Requests().size(), 1u) << "nothing sent after the player stopped sharing";
}

// The ".example" domain is reserved and never names a real server. Although the choice is made, no
// analytics object is created and no queue folder appears, so events do not pile up on disk for an
// address that cannot answer.
TEST_F(PlinSDKTest, APlaceholderServerIsNeverRecordedFor) {
    std::ofstream(data_.Path() + "/AnalyticsConfig.json", std::ios::trunc)
        << Json{{"serverUrl", "https://analytics.banked.example/sync"}};
    Start();
    sdk_->Analytics_Login();
    EXPECT_EQ(sdk_->Analytics(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(data_.Path() + "/Analytics"));
}

TEST(PlinSDKInstanceTest, OneInstancePerProcess) {
    EXPECT_EQ(&PlinSDK::Instance(), &PlinSDK::Instance());
    // Nothing here logs in through the shared instance, so its start time still reads as the Unix
    // epoch.
    EXPECT_EQ(PlinSDK::Instance().startDT.ToText(), "1970-01-01T00:00:00Z");
}

TEST(SystemLanguageTest, OnlyTheTwoChineseVariantsAreNotEnglish) {
    struct Case {
        const char* language;
        const char* country;
        const char* script;
        const char* code;
    };
    // The language is checked first, so "fr" with "CN" is English. For Chinese the country
    // decides, or the script when the country is empty; "zh" with neither falls back to English.
    // "ZH" with "cn" shows that case does not matter.
    const std::vector<Case> cases = {
        {"zh", "CN", "", "zh-CN"}, {"zh", "SG", "", "zh-CN"},   {"zh", "TW", "", "zh-TW"},
        {"zh", "HK", "", "zh-TW"}, {"zh", "", "Hans", "zh-CN"}, {"zh", "", "Hant", "zh-TW"},
        {"zh", "", "", "en"},      {"ZH", "cn", "", "zh-CN"},   {"en", "US", "", "en"},
        {"ja", "JP", "", "en"},    {"fr", "CN", "", "en"},      {"", "", "", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdk::LanguageCodeFor(c.language, c.country, c.script), c.code)
            << c.language << "_" << c.country << " " << c.script;
    }
}

TEST(SystemLanguageTest, ReadsTheDeviceLocale) {
    // The locale variables in the order the system reads them; restored afterwards.
    const std::vector<std::string> names = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An optional keeps a variable that was unset apart from one set to an empty string, so that
    // the loop at the end can restore either state.
    std::vector<std::optional<std::string>> saved;
    for (const auto& name : names) {
        const char* value = std::getenv(name.c_str());
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name.c_str());
    }
    ::setenv("LANG", "zh_TW.UTF-8", 1);
    // The other three variables are unset by now, so LANG alone decides. The same instance gives
    // three different answers in a row, so the locale has to be read on each call and not
    // remembered.
    EXPECT_EQ(PlinSDK::Instance().GetSystemLanguage(), "zh-TW");
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(PlinSDK::Instance().GetSystemLanguage(), "zh-CN");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(PlinSDK::Instance().GetSystemLanguage(), "en");
    // The checks above are EXPECTs, so a mismatch still gets here and the environment is put back.
    for (size_t i = 0; i < names.size(); ++i) {
        if (saved[i]) {
            ::setenv(names[i].c_str(), saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i].c_str());
        }
    }
}

}  // namespace
}  // namespace banked::platform
