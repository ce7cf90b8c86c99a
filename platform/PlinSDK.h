#pragma once
// The game's SDK facade: starts the analytics and social SDKs, knows the advertising id,
// builds the game's analytics events on a common set of base properties and carries the
// login, logout and pay entry points. Reached through PlinSDK::Instance().
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/data/DateTime.h"
#include "engine/scene/GameObject.h"
#include "platform/SDKInterfaceBase.h"
#include "platform/SocialSDK.h"
#include "platform/UtcClock.h"
#include "platform/analytics/AnalyticsChoice.h"
#include "platform/analytics/AnalyticsProperties.h"
#include "platform/analytics/AnalyticsSDK.h"

namespace banked::platform {

class PlinSDK : public sdk::SDKInterface<PlinSDK> {
  public:
    PlinSDK();
    ~PlinSDK() override;

    // Where initialize finds the data folder (event queue, install ids, settings override),
    // the resources (shipped analytics settings) and the time. Without it the engine's
    // persistent data folder and resource root are used.
    void Configure(std::string dataFolder, std::filesystem::path resourcesDir,
                   const UtcClock* clock = nullptr);

    // Starts the analytics SDK with the configured settings and the social SDK (whose
    // completion looks up the advertising id and sets advertiser tracking), and puts the
    // analytics object into the current scene, if there is one. `isTest` is unused.
    // While the player has not chosen to share statistics (or BANKED_ANALYTICS is "0") nothing
    // is started: no identifiers are made, no queue is opened, no server is looked up, and
    // advertiser tracking stays off.
    void initialize(bool isTest) override;
    // The player's choice; before initialize it only decides what initialize starts, after it
    // starts or stops analytics and advertiser tracking at once.
    void SetAnalyticsChoice(bool share);
    // The choice, unless the environment forces analytics off.
    bool AnalyticsAllowed() const;
    void Clear() override {}

    // Entry points (see SDKInterface): Login records the login time and logs the analytics
    // SDK in with the device id; Logout logs it out; Pay does nothing.
    template <typename TParam, typename TResult>
    void OnLogin(const TParam&, sdk::SDKCallback<TResult>) {
        DoLogin();
    }
    template <typename TParam, typename TResult>
    void OnLogout(const TParam&, sdk::SDKCallback<TResult>) {
        DoLogout();
    }
    template <typename TParam, typename TResult>
    void OnPay(const TParam&, sdk::SDKCallback<TResult>) {}
    // The calls the game makes, with no data and no callback.
    using sdk::SDKInterface<PlinSDK>::Login;
    using sdk::SDKInterface<PlinSDK>::Logout;
    void Login() { sdk::SDKInterface<PlinSDK>::Login<int, int>(0, nullptr); }
    void Logout() { sdk::SDKInterface<PlinSDK>::Logout<int, int>(0, nullptr); }

    // The advertising id, looked up once; "0" when the lookup failed.
    std::string GetAdvid();
    // The device's unique identifier ("velmora_id", "role_id", the analytics account id).
    std::string DeviceUniqueIdentifier();

    AnalyticsProperties Analytics_GetBaseProperties(const std::string& eventName,
                                                    const std::string& eventType);
    void Analytics_LogEvent(const AnalyticsProperties& properties);

    void Analytics_Register();
    void Analytics_RegisterUser();
    void Analytics_Login();
    void Analytics_Loginout(int life, int chip);
    void Analytics_LoginoutUser(int chip);
    void Analytics_SystemGuide(const std::string& guideType);
    void Analytics_ChipGet(int chipBefore, int goldGet, const std::string& reason);
    void Analytics_ChipConsume(int chipBefore, int goldConsume, const std::string& reason);
    void Analytics_GameStart(int leveNumber, const std::string& difficulty);
    void Analytics_GameEnd(int leveNumber, const std::string& result, int life, int refreshTime, bool isFirst,
                           const std::string& difficulty);

    // The analytics SDK once started (else nullptr), and the social SDK.
    AnalyticsSDK* Analytics() { return analytics_.get(); }
    SocialSDK& Social() { return social_; }

    // The scene object carrying the analytics component (empty without a scene).
    engine::Handle<engine::GameObject> goTA;
    // The zero of "ts": 1970-01-01T00:00:00Z.
    DateTime startDT;
    // Empty before the lookup, then the id or "0".
    std::string advid;
    // Set by Login; the start of "online_time".
    DateTime loginTime;

  private:
    void StartAnalytics();
    void StopAnalytics();
    void ApplyAnalyticsChoice();
    void UpdateAdvertiserTracking();
    void ReportAnalytics(const std::string& line);
    void DoLogin();
    void DoLogout();
    void Send(const std::string& eventName, const std::string& eventType, AnalyticsProperties extra = {});

    std::string dataFolder_;
    std::filesystem::path resourcesDir_;
    const UtcClock* clock_;
    std::string deviceId_;
    bool loggedIn_ = false;
    bool shareChosen_ = kShareStatisticsByDefault;
    bool initialized_ = false;
    std::string lastReport_;                   // the last line said about analytics
    std::shared_ptr<AnalyticsSDK> analytics_;  // shared with the scene component, weakly
    SocialSDK social_;
};

}  // namespace banked::platform
