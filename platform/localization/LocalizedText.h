#pragma once
// The text of one label routed through the localization layer: it remembers how the text
// was last set (plain, or a format with arguments), shows it with every term in braces
// translated, and sets it again, translated afresh, whenever the language changes.
// LocalizedExtension puts one on a label; this part knows nothing of labels.
#include <functional>
#include <string>
#include <vector>

#include "platform/localization/LocalizationManager.h"
#include "platform/localization/TextFormat.h"

namespace banked::localization {

enum class SetTextType {
    SET_TEXT_WITH_LOCALIZATION = 0,
    FORMART_LOCALIZATION_0 = 1,  // format with an argument array
    FORMART_LOCALIZATION_1 = 2,  // one argument
    FORMART_LOCALIZATION_2 = 3,  // two
    FORMART_LOCALIZATION_3 = 4,  // three
};

class LocalizedText {
  public:
    using Sink = std::function<void(const std::string& text)>;

    // Writes to `sink`; translations come from `manager` (the game's unless given).
    explicit LocalizedText(Sink sink, LocalizationManager* manager = nullptr);
    ~LocalizedText();
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    // Subscribes to language changes; only the first call has effect.
    void Init();
    bool IsInit() const { return isInit; }

    // A text shows with its terms translated (doubled braces show one brace); any other value
    // leaves the label without text.
    void SetTextWithLocalization(const FormatArg& text);
    void FormatWithLocalization(const std::string& format, const std::vector<FormatArg>& args);
    void FormatWithLocalization(const std::string& format, const FormatArg& arg0);
    void FormatWithLocalization(const std::string& format, const FormatArg& arg0, const FormatArg& arg1);
    void FormatWithLocalization(const std::string& format, const FormatArg& arg0, const FormatArg& arg1,
                                const FormatArg& arg2);

    // A text with its terms replaced; other values unchanged.
    FormatArg GetLocalization(const FormatArg& value, bool unescape = true) const;
    std::string Replace(const std::string& origin, bool unescape = false) const;
    std::optional<std::string> GetConstanceString(std::string_view term) const;

    // Repeats the last set with the cached, untranslated values.
    void OnLocalize();

    SetTextType setType = SetTextType::SET_TEXT_WITH_LOCALIZATION;
    FormatArg cacheText;
    std::string cacheFormat;
    std::vector<FormatArg> cacheArgs;
    FormatArg cacheArg0, cacheArg1, cacheArg2;

  private:
    void Format(const std::string& format, const std::vector<FormatArg>& args);
    LocalizationManager& Manager() const;

    Sink sink_;
    LocalizationManager* manager_;
    bool isInit = false;
};

}  // namespace banked::localization
