#pragma once
// The localization layer: term tables per language, the current language, and the
// notification that the language changed. Tables are JSON resources under
// "Localization/": an index "Localization/Languages" names the languages and the default one,
// and "Localization/<code>" holds one language's terms (nested objects join with '/', so
// {"Menu": {"Play": "Play"}} defines the term "Menu/Play").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace banked::localization {

struct LanguageInfo {
    std::string code;  // "en", "zh-CN"
    std::string name;  // the language's own name, as a language menu shows it
    std::string font;  // a font that covers the language's script (":lang=zh"); empty for the default
};

class LocalizationManager {
  public:
    // The process-wide instance the game uses; tests may build their own.
    static LocalizationManager& Instance();

    // Adds or replaces one language from a table's JSON text; false (logged) when the text
    // is not a table. `origin` names the source in messages.
    bool LoadLanguageJson(std::string_view json, std::string_view origin);
    // Reads the index and every table under `resourcesDir`/Localization; false (logged) when
    // the index or a table cannot be read. The default language becomes current if none is.
    bool LoadFromDirectory(const std::string& resourcesDir);
    // Loads from the game's resources folder once, in the device's language when the game
    // has texts for it (else the default); later calls do nothing.
    void EnsureLoaded();

    void AddLanguage(LanguageInfo info, std::map<std::string, std::string, std::less<>> terms);
    void Clear();

    std::vector<LanguageInfo> Languages() const;
    bool HasLanguage(std::string_view code) const;
    // Every term of one language, sorted; empty for an unknown language.
    std::vector<std::string> TermsOf(std::string_view code) const;
    const std::string& CurrentLanguage() const { return current_; }
    const LanguageInfo* CurrentLanguageInfo() const;

    // Switches the language and raises OnLocalizeEvent; false (logged) for an unknown code.
    // Choosing the current language again changes nothing and raises nothing.
    bool SetCurrentLanguage(std::string_view code);

    // Terms missing in the current language are taken from this one ("en" unless set).
    void SetFallbackLanguage(std::string code) { fallback_ = std::move(code); }

    // The translation of `term` in the current language (or the fallback), or nothing.
    std::optional<std::string> GetTranslation(std::string_view term) const;

    // Raised after every change of the current language.
    engine::Event<> OnLocalizeEvent;

  private:
    struct Language {
        LanguageInfo info;
        std::map<std::string, std::string, std::less<>> terms;
    };
    const Language* Find(std::string_view code) const;

    std::vector<Language> languages_;
    std::string current_;
    std::string fallback_ = "en";
    bool loaded_ = false;
};

}  // namespace banked::localization
