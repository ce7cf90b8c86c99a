#pragma once
// The generic base of the game's SDK facades: one instance of the concrete facade T per
// process, made on first use. Login, Pay and Logout are templates over the data and result
// types, so they cannot be virtual; a facade overrides them by declaring OnLogin / OnPay /
// OnLogout templates of its own, which the base reaches through T (the defaults do nothing).
//
// The static device bridge is also called SDKInterface (platform/device/SDKInterface.h);
// this one lives in namespace sdk to keep the two apart.
#include <functional>
#include <memory>
#include <string>

namespace banked::platform::sdk {

template <typename TResult>
using SDKCallback = std::function<void(TResult)>;

// The language code the game's texts use for a device language: "zh-CN" for simplified
// Chinese, "zh-TW" for traditional Chinese, "en" for everything else, plain "zh" included.
// `language` and `country` are ISO codes ("zh", "TW"); `script` may be empty or "Hans"/"Hant".
std::string LanguageCodeFor(const std::string& language, const std::string& country,
                            const std::string& script = {});

// The device's first preferred language mapped by LanguageCodeFor ("en" when unknown).
std::string SystemLanguageCode();

template <typename T>
class SDKInterface {
  public:
    virtual ~SDKInterface() = default;

    static T& Instance() {
        if (!Target) Target = std::make_unique<T>();
        return *Target;
    }

    virtual void initialize(bool isTest) { (void)isTest; }
    virtual void Clear() {}

    template <typename TParam, typename TResult>
    void Login(const TParam& data, SDKCallback<TResult> callback) {
        static_cast<T*>(this)->template OnLogin<TParam, TResult>(data, std::move(callback));
    }
    template <typename TParam, typename TResult>
    void Pay(const TParam& data, SDKCallback<TResult> callback) {
        static_cast<T*>(this)->template OnPay<TParam, TResult>(data, std::move(callback));
    }
    template <typename TParam, typename TResult>
    void Logout(const TParam& data, SDKCallback<TResult> callback) {
        static_cast<T*>(this)->template OnLogout<TParam, TResult>(data, std::move(callback));
    }

    std::string GetSystemLanguage() const { return SystemLanguageCode(); }

    // Defaults for facades that do not handle an entry point.
    template <typename TParam, typename TResult>
    void OnLogin(const TParam&, SDKCallback<TResult>) {}
    template <typename TParam, typename TResult>
    void OnPay(const TParam&, SDKCallback<TResult>) {}
    template <typename TParam, typename TResult>
    void OnLogout(const TParam&, SDKCallback<TResult>) {}

  protected:
    static inline std::unique_ptr<T> Target;
};

}  // namespace banked::platform::sdk
