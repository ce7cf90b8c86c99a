/*
 * Turns a text, or a format with arguments, into what is shown and passes it to a sink. Each
 * setter records its kind and raw inputs, then translates and calls the sink. OnLocalize
 * dispatches on the recorded kind to run the same setter again. Init subscribes OnLocalize to the
 * manager's event and the destructor removes it, so the manager must be alive at both moments.
 */
#include "platform/localization/LocalizedText.h"

#include "platform/localization/TermPattern.h"

namespace banked::localization {

LocalizedText::LocalizedText(Sink sink, LocalizationManager* manager)
    : sink_(std::move(sink)), manager_(manager) {}

LocalizedText::~LocalizedText() {
    // The event was given a raw this, so the entry must go before the object does. An instance
    // that was never initialized has no entry and leaves the manager alone.
    if (isInit) Manager().OnLocalizeEvent.Remove(this, &LocalizedText::OnLocalize);
}

LocalizationManager& LocalizedText::Manager() const {
    // Resolved at each call, so constructing a LocalizedText does not touch the singleton.
    return manager_ ? *manager_ : LocalizationManager::Instance();
}

void LocalizedText::Init() {
    if (isInit) return;
    isInit = true;
    Manager().OnLocalizeEvent.Add(this, &LocalizedText::OnLocalize);
}

std::optional<std::string> LocalizedText::GetConstanceString(std::string_view term) const {
    return Manager().GetTranslation(term);
}

std::string LocalizedText::Replace(const std::string& origin, bool unescape) const {
    if (origin.empty()) return origin;
    return ReplaceTerms(
        origin, [this](std::string_view term) { return GetConstanceString(term); }, unescape);
}

FormatArg LocalizedText::GetLocalization(const FormatArg& value, bool unescape) const {
    if (const auto* text = std::get_if<std::string>(&value)) return Replace(*text, unescape);
    return value;
}

void LocalizedText::SetTextWithLocalization(const FormatArg& text) {
    setType = SetTextType::SET_TEXT_WITH_LOCALIZATION;
    cacheText = text;
    FormatArg shown = GetLocalization(text);
    // A non-string such as 120 ends as empty text here, which is why SetPlainOrLocalized sends
    // only strings this way.
    const auto* asText = std::get_if<std::string>(&shown);
    if (sink_) sink_(asText ? *asText : std::string());
}

// A placeholder such as {0} also matches as a term, named "0". It survives translation because a
// term without a translation is left as it was, so no real term may be named by a bare number.
void LocalizedText::Format(const std::string& format, const std::vector<FormatArg>& args) {
    // The format keeps its doubled braces for the formatting step; arguments are inserted as
    // they are shown.
    const std::string localizedFormat = Replace(format, false);
    std::vector<FormatArg> localizedArgs;
    localizedArgs.reserve(args.size());
    // An argument "{{x}}" becomes "{x}" here. The formatting step does not scan inserted arguments
    // again, so their braces are not taken for placeholders.
    for (const FormatArg& arg : args) localizedArgs.push_back(GetLocalization(arg, true));
    if (sink_) sink_(FormatText(localizedFormat, localizedArgs));
}

void LocalizedText::FormatWithLocalization(const std::string& format, const std::vector<FormatArg>& args) {
    setType = SetTextType::FORMART_LOCALIZATION_0;
    cacheFormat = format;
    cacheArgs = args;
    Format(format, args);
}

// cacheArg1 and cacheArg2 keep what an earlier call left; setType tells OnLocalize how many to
// read.
void LocalizedText::FormatWithLocalization(const std::string& format, const FormatArg& arg0) {
    setType = SetTextType::FORMART_LOCALIZATION_1;
    cacheFormat = format;
    cacheArg0 = arg0;
    Format(format, {arg0});
}

void LocalizedText::FormatWithLocalization(const std::string& format, const FormatArg& arg0,
                                           const FormatArg& arg1) {
    setType = SetTextType::FORMART_LOCALIZATION_2;
    cacheFormat = format;
    cacheArg0 = arg0;
    cacheArg1 = arg1;
    Format(format, {arg0, arg1});
}

void LocalizedText::FormatWithLocalization(const std::string& format, const FormatArg& arg0,
                                           const FormatArg& arg1, const FormatArg& arg2) {
    setType = SetTextType::FORMART_LOCALIZATION_3;
    cacheFormat = format;
    cacheArg0 = arg0;
    cacheArg1 = arg1;
    cacheArg2 = arg2;
    Format(format, {arg0, arg1, arg2});
}

// Going back through the setters records the same raw values again, so each change starts from the
// untranslated text and not from the previous language's result.
void LocalizedText::OnLocalize() {
    // Copies: a set overwrites the cache it reads from.
    switch (setType) {
        case SetTextType::SET_TEXT_WITH_LOCALIZATION:
            SetTextWithLocalization(FormatArg(cacheText));
            break;
        case SetTextType::FORMART_LOCALIZATION_0:
            FormatWithLocalization(std::string(cacheFormat), std::vector<FormatArg>(cacheArgs));
            break;
        case SetTextType::FORMART_LOCALIZATION_1:
            FormatWithLocalization(std::string(cacheFormat), FormatArg(cacheArg0));
            break;
        case SetTextType::FORMART_LOCALIZATION_2:
            FormatWithLocalization(std::string(cacheFormat), FormatArg(cacheArg0), FormatArg(cacheArg1));
            break;
        case SetTextType::FORMART_LOCALIZATION_3:
            FormatWithLocalization(std::string(cacheFormat), FormatArg(cacheArg0), FormatArg(cacheArg1),
                                   FormatArg(cacheArg2));
            break;
    }
}

}  // namespace banked::localization
