/*
 * Maps the device's preferred locale from SDL to a language code for the texts. SystemLanguageCode
 * takes the first locale, splits off a script joined to the language, and leaves the choice to
 * LanguageCodeFor.
 */
#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/SDKInterfaceBase.h"

namespace banked::platform::sdk {
namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::string LanguageCodeFor(const std::string& language, const std::string& country,
                            const std::string& script) {
    if (Lower(language) != "zh") return "en";
    const std::string s = Lower(script);
    // Script outranks country, so "zh" with "Hans" and "HK" gives "zh-CN".
    if (s == "hans") return "zh-CN";
    if (s == "hant") return "zh-TW";
    const std::string c = Lower(country);
    if (c == "cn" || c == "sg") return "zh-CN";
    if (c == "tw" || c == "hk" || c == "mo") return "zh-TW";
    return "en";  // Chinese without a variant is not one of the two the texts exist in
}

std::string SystemLanguageCode() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return "en";
    std::string code = "en";
    if (locales[0].language != nullptr) {
        std::string language = locales[0].language;
        std::string script;
        // Some platforms give "zh-Hant" as the language.
        if (auto dash = language.find_first_of("-_"); dash != std::string::npos) {
            // "zh-Hant" becomes language "zh" and script "Hant", hence "zh-TW" even without a
            // country.
            script = language.substr(dash + 1);
            language.resize(dash);
        }
        code = LanguageCodeFor(language, locales[0].country ? locales[0].country : "", script);
    }
    // The caller owns SDL's list; the code was copied out beforehand.
    SDL_free(locales);
    return code;
}

}  // namespace banked::platform::sdk
