/*
 * Decides whether play statistics may be sent, starts or stops the analytics sender to match, and
 * turns game events into property sets for it. Both initialize and SetAnalyticsChoice lead to
 * ApplyAnalyticsChoice, which creates or drops analytics_; while that pointer is null, events are
 * dropped. An event method gathers its own values and calls Send, which adds the base properties,
 * and Analytics_LogEvent then picks the sender's call by event type. Configure has to come before
 * initialize to take effect on the sender's folder and config, since initialize fills empty paths
 * with the engine's defaults and may start the sender at once.
 */
#include "platform/PlinSDK.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <limits>

#include "engine/audio/Vibration.h"
#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/analytics/AnalyticsComponent.h"
#include "platform/analytics/AnalyticsConfig.h"
#include "platform/device/AdvertisingId.h"
#include "platform/device/DeviceIds.h"
#include "platform/device/SDKInterface.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "SDK";

// Sums that leave the 32-bit range are clamped rather than wrapped (a wrap is undefined and
// would report a nonsense balance).
int32_t ClampedSum(int64_t a, int64_t b) {
    // The sum is made in 64 bits, so two 32-bit inputs cannot overflow it before the clamp:
    // 2147483647 + 10 comes out as 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The clock is set here so that clock_ is never null, even if Configure is not called.
PlinSDK::PlinSDK() : startDT(DateTime::FromUnixSeconds(0)), clock_(&DefaultUtcClock()) {}

PlinSDK::~PlinSDK() = default;

// The clock is kept as a plain pointer and not owned, so it must outlive this object or the next
// Configure. Null selects the default clock.
void PlinSDK::Configure(std::string dataFolder, std::filesystem::path resourcesDir, const UtcClock* clock) {
    dataFolder_ = std::move(dataFolder);
    resourcesDir_ = std::move(resourcesDir);
    clock_ = clock != nullptr ? clock : &DefaultUtcClock();
    // The cached ids came from the previous data folder; clearing them makes the next request look
    // in the new one.
    deviceId_.clear();
    advid.clear();
}

void PlinSDK::initialize(bool isTest) {
    (void)isTest;
    // Engine code that asks for a vibration reaches the device through the bridge, under the
    // player's vibration switch. The engine gives amplitude as 0..1 and a cancel as (0, 0).
    engine::SetVibrationHandler([](float seconds, float amplitude) {
        // Both values must be zero or less to count as a cancel; a zero amplitude with a real
        // duration still vibrates, at level 1.
        if (seconds <= 0.0f && amplitude <= 0.0f) {
            ::banked::platform::SDKInterface::CancelVibrate();
            return;
        }
        // Scales 0..1 to a device level and keeps it at 1 or more: 0.5 gives 127.5, rounded to
        // 128, while 0.001 would round to 0 and is raised to 1.
        const int level = std::max(1, static_cast<int>(std::lround(amplitude * 255.0f)));
        ::banked::platform::SDKInterface::Vibrate(seconds, level);
    });
    // Unless configured otherwise, the engine's persistent data folder and resources.
    if (dataFolder_.empty()) dataFolder_ = data::DataPath();
    if (resourcesDir_.empty()) resourcesDir_ = engine::Resources::Instance().Root();
    initialized_ = true;
    // Without this reset ApplyAnalyticsChoice would find a running sender, return early and keep
    // the old folder and config.
    analytics_.reset();  // a second start replaces the first, never runs two senders on one queue
    ApplyAnalyticsChoice();
    // Tracking is set from this callback because SetAnalyticsChoice leaves it alone until social_
    // reports that it is initialized.
    social_.Initialize([this] { UpdateAdvertiserTracking(); });
}

// The environment variable can only forbid: "0" turns analytics off whatever the player chose, and
// any other value, or none, leaves the decision to shareChosen_.
bool PlinSDK::AnalyticsAllowed() const {
    const char* forced = std::getenv(kAnalyticsEnvironmentVariable);
    if (forced != nullptr && std::string_view(forced) == "0") return false;
    return shareChosen_;
}

// A choice made before initialize is only remembered; initialize applies it.
void PlinSDK::SetAnalyticsChoice(bool share) {
    shareChosen_ = share;
    if (!initialized_) return;
    ApplyAnalyticsChoice();
    if (social_.IsInitialized()) UpdateAdvertiserTracking();
}

// May be called again with nothing changed: while on, it stops at the check for a running sender,
// and while off, ReportAnalytics drops a repeated line.
void PlinSDK::ApplyAnalyticsChoice() {
    if (!AnalyticsAllowed()) {
        // Read before StopAnalytics clears the pointer, since it tells a player who stopped
        // sharing from one who never started.
        const bool wasOn = analytics_ != nullptr;
        StopAnalytics();
        const char* forced = std::getenv(kAnalyticsEnvironmentVariable);
        if (forced != nullptr && std::string_view(forced) == "0")
            ReportAnalytics(std::string("analytics off (") + kAnalyticsEnvironmentVariable + "=0)");
        else if (wasOn)
            ReportAnalytics("analytics off (the player stopped sharing play statistics)");
        else if (lastReport_.empty())
            ReportAnalytics("analytics off (the player has not chosen to share play statistics)");
        return;
    }
    // Going on here would replace the live sender and its scene object each time the settings are
    // applied.
    if (analytics_) return;
    if (dataFolder_.empty()) {
        LogError(kTag, "no data folder; analytics not started");
        return;
    }
    StartAnalytics();
    // A second initialize drops the sender but not its scene object, so a leftover one is removed
    // here before a new one is made.
    if (engine::GameObject* old = goTA.Get()) old->GetScene().Destroy(old);
    goTA.Reset();
    // The scene is null if the start failed, so no object is made for a sender that does not
    // exist. With no current scene the sender runs without the component.
    if (engine::Scene* scene = analytics_ ? engine::Scene::Current() : nullptr) {
        engine::GameObject* object = scene->CreateGameObject("ThinkingAnalytics");
        // The component gets a weak pointer, so it does not keep the sender alive once
        // StopAnalytics lets go of it.
        object->AddComponent<AnalyticsComponent>(std::weak_ptr<AnalyticsSDK>(analytics_));
        goTA = engine::Handle<engine::GameObject>(object);
    }
    if (analytics_) ReportAnalytics("analytics on (the player shares play statistics)");
}

void PlinSDK::ReportAnalytics(const std::string& line) {
    // Said once a run, and again only when it changes: every screen applies the settings.
    if (line == lastReport_) return;
    // Only the last line is remembered, so going off, on and off again logs all three changes.
    lastReport_ = line;
    LogInfo(kTag, line);
}

void PlinSDK::StopAnalytics() {
    if (engine::GameObject* old = goTA.Get()) old->GetScene().Destroy(old);
    goTA.Reset();
    analytics_.reset();
}

void PlinSDK::UpdateAdvertiserTracking() {
    // No lookup while off: on desktop the lookup itself would make the install ids.
    if (!AnalyticsAllowed()) {
        social_.SetAdvertiserTrackingEnabled(false);
        return;
    }
    const std::string id = GetAdvid();
    // GetAdvid answers "0" when there is no id, so that value must count as none here.
    social_.SetAdvertiserTrackingEnabled(!id.empty() && id != "0");
}

// Success shows only in analytics_: a placeholder server or an exception leaves it null, and
// ApplyAnalyticsChoice tests it afterwards.
void PlinSDK::StartAnalytics() {
    // Analytics is a side feature: whatever its files hold, a failure to start it leaves it
    // off for this run and the game goes on to its menu.
    try {
        AnalyticsConfig config = LoadAnalyticsConfig(resourcesDir_, dataFolder_);
        // Nothing is recorded for a server that does not exist, and no lookup is made for it.
        if (IsPlaceholderAnalyticsUrl(config.serverUrl)) {
            ReportAnalytics("analytics off (no analytics server is configured, only a placeholder)");
            return;
        }
        analytics_ = std::make_shared<AnalyticsSDK>(config, dataFolder_, DeviceUniqueIdentifier());
    } catch (const std::exception& e) {
        analytics_.reset();
        LogError(kTag, std::string("analytics not started: ") + e.what());
    }
}

// A failed lookup is cached as "0", which is not empty, so neither the lookup nor the warning is
// repeated until Configure clears it.
std::string PlinSDK::GetAdvid() {
    if (advid.empty()) {
        auto id = dataFolder_.empty() ? std::nullopt : LookUpAdvertisingId(dataFolder_);
        advid = (id && !id->empty()) ? *id : "0";
        if (advid == "0") LogWarning(kTag, "no advertising id available");
    }
    return advid;
}

std::string PlinSDK::DeviceUniqueIdentifier() {
    if (deviceId_.empty()) {
        // With no data folder the lookup is skipped and the id made below is used.
        auto ids = dataFolder_.empty() ? std::nullopt : LoadOrCreateDeviceIds(dataFolder_);
        if (ids) {
            deviceId_ = ids->deviceId;
        } else {
            // Nothing could be kept: this run still gets one consistent id.
            deviceId_ = NewUuid();
            LogWarning(kTag, "device id not kept; using one for this run only");
        }
    }
    return deviceId_;
}

void PlinSDK::DoLogin() {
    // Stamped even while analytics is off, so a session's length is still right if sharing is
    // turned on before it ends.
    loginTime = clock_->UtcNow();
    loggedIn_ = true;
    if (analytics_) analytics_->Login(DeviceUniqueIdentifier());
}

// The login time and loggedIn_ stay as they are, so a logout event sent after this call still
// measures its session.
void PlinSDK::DoLogout() {
    if (analytics_) analytics_->Logout();
}

AnalyticsProperties PlinSDK::Analytics_GetBaseProperties(const std::string& eventName,
                                                         const std::string& eventType) {
    AnalyticsProperties properties;
    const std::string device = DeviceUniqueIdentifier();
    properties.Set("ta_event_name", eventName);
    properties.Set("ta_event_type", eventType);
    properties.Set("velmora_id", device);
    properties.Set("role_id", device);
    properties.Set("advid", GetAdvid());
    // Milliseconds since startDT, which the constructor sets to the Unix epoch; a clock one minute
    // past it gives 60000.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_->UtcNow().time - startDT.time);
    properties.Set("ts", static_cast<int64_t>(ms.count()));
    properties.Set("package", "GP");
    return properties;
}

void PlinSDK::Analytics_LogEvent(const AnalyticsProperties& properties) {
    // A missing name or type becomes an empty string; an empty type matches no branch below and
    // ends in the warning.
    const std::string name = properties.GetString("ta_event_name").value_or("");
    const std::string type = properties.GetString("ta_event_type").value_or("");
    if (!analytics_) {
        Log(LogLevel::Debug, kTag, "analytics not started; event dropped: " + name);
        return;
    }
    // Only Track takes the event name as an argument; the three user calls get just the
    // properties.
    if (type == "event") {
        analytics_->Track(name, properties);
    } else if (type == "user_set") {
        analytics_->UserSet(properties);
    } else if (type == "user_setOnce") {
        analytics_->UserSetOnce(properties);
    } else if (type == "user_add") {
        analytics_->UserAdd(properties);
    } else {
        LogWarning(kTag, "analytics event of unknown type dropped: " + name + " (" + type + ")");
    }
}

void PlinSDK::Send(const std::string& eventName, const std::string& eventType, AnalyticsProperties extra) {
    // Tested before the base properties are built, because building them looks up the device and
    // advertising ids, which may create them.
    if (!analytics_) {
        Log(LogLevel::Debug, kTag, "analytics not started; event dropped: " + eventName);
        return;
    }
    AnalyticsProperties properties = Analytics_GetBaseProperties(eventName, eventType);
    for (auto& [key, value] : extra.Entries()) properties.Set(key, value);
    Analytics_LogEvent(properties);
}

void PlinSDK::Analytics_Register() { Send("register", "event"); }

void PlinSDK::Analytics_RegisterUser() {
    AnalyticsProperties extra;
    extra.Set("initial_package", "GP");
    Send("register_user", "user_setOnce", std::move(extra));
}

void PlinSDK::Analytics_Login() { Send("login", "event"); }

void PlinSDK::Analytics_Loginout(int life, int chip) {
    AnalyticsProperties extra;
    // Before any Login there is no session to measure.
    double online = 0.0;
    if (loggedIn_) {
        // Kept as fractional milliseconds: a session of 90 seconds gives 90000.0.
        online = std::chrono::duration<double, std::milli>(clock_->UtcNow().time - loginTime.time).count();
    }
    extra.Set("online_time", online);
    extra.Set("current_lives", static_cast<int32_t>(life));
    extra.Set("current_coin", static_cast<int32_t>(chip));
    Send("logout", "event", std::move(extra));
}

void PlinSDK::Analytics_LoginoutUser(int chip) {
    AnalyticsProperties extra;
    extra.Set("current_coin", static_cast<int32_t>(chip));
    // The user_set type sends this balance to UserSet as a property of the user instead of
    // tracking an event.
    Send("logout_user", "user_set", std::move(extra));
}

void PlinSDK::Analytics_SystemGuide(const std::string& guideType) {
    AnalyticsProperties extra;
    extra.Set("guide_step_index", guideType);
    Send("system_guide", "event", std::move(extra));
}

void PlinSDK::Analytics_ChipGet(int chipBefore, int goldGet, const std::string& reason) {
    AnalyticsProperties extra;
    extra.Set("change_before", static_cast<int32_t>(chipBefore));
    extra.Set("change_after", ClampedSum(chipBefore, goldGet));
    extra.Set("amount", static_cast<int32_t>(goldGet));
    extra.Set("reason", reason);
    Send("coin_get", "event", std::move(extra));
}

void PlinSDK::Analytics_ChipConsume(int chipBefore, int goldConsume, const std::string& reason) {
    AnalyticsProperties extra;
    extra.Set("change_before", static_cast<int32_t>(chipBefore));
    // Widened before the sign is changed, as negating the lowest 32-bit value would overflow. With
    // 100 before and 30 spent, change_after is 70 while amount stays a positive 30.
    extra.Set("change_after", ClampedSum(chipBefore, -static_cast<int64_t>(goldConsume)));
    extra.Set("amount", static_cast<int32_t>(goldConsume));
    extra.Set("reason", reason);
    Send("coin_consume", "event", std::move(extra));
}

void PlinSDK::Analytics_GameStart(int leveNumber, const std::string& difficulty) {
    AnalyticsProperties extra;
    extra.Set("level_id", static_cast<int32_t>(leveNumber));
    extra.Set("difficulty", difficulty);
    Send("game_start", "event", std::move(extra));
}

void PlinSDK::Analytics_GameEnd(int leveNumber, const std::string& result, int life, int refreshTime,
                                bool isFirst, const std::string& difficulty) {
    AnalyticsProperties extra;
    extra.Set("level_id", static_cast<int32_t>(leveNumber));
    extra.Set("game_result", result);
    extra.Set("lives_remain", static_cast<int32_t>(life));
    // The refreshTime argument is sent under the key undo_count.
    extra.Set("undo_count", static_cast<int32_t>(refreshTime));
    extra.Set("is_first_play", isFirst);
    extra.Set("difficulty", difficulty);
    Send("game_end", "event", std::move(extra));
}

}  // namespace banked::platform
