/*
 * Turns JSON term tables into one flat map per language and looks terms up in the current language
 * first, then in the fallback. LoadFromDirectory reads the index and passes each table to
 * LoadLanguageJson, which checks and flattens it before AddLanguage stores it. The current and
 * fallback languages are kept as codes and resolved by Find at each use, so replacing a table
 * cannot leave them dangling. Nothing here takes a lock, so use from several threads needs
 * ordering by the callers.
 */
#include "platform/localization/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/SDKInterfaceBase.h"

namespace banked::localization {
namespace sdk = platform::sdk;
namespace {

constexpr const char* kTag = "Localization";

// Recurses with the path so far as prefix: "Shop" holding "Price" arrives as prefix "Shop" and is
// stored as "Shop/Price". If two paths give the same key, the one visited last wins.
void Flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& out, std::string_view origin) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "/" + it.key();
        if (it->is_object()) {
            Flatten(*it, key, out, origin);
        } else if (it->is_string()) {
            out[key] = it->get<std::string>();
        } else {
            LogWarning(kTag, std::string(origin) + ": term " + key + " is not a text; ignored");
        }
    }
}

// A term table is tens of KiB; a file far larger is not one.
constexpr std::size_t kMaxTableBytes = 4 * 1024 * 1024;

// The file's text, or nothing with the reason logged.
std::optional<std::string> ReadFile(const std::string& path) {
    FileRead read = ReadRegularFile(path, kMaxTableBytes);
    if (read.Ok()) return std::move(read.text);
    LogError(kTag,
             "can not read " + path + " (" +
                 (read.status == FileRead::Status::Missing ? std::string("no such file") : read.reason) +
                 ")");
    return std::nullopt;
}

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

// Everything required is checked before AddLanguage runs, so a false return leaves the stored
// languages as they were. A term that is not a text is only dropped with a warning, and the table
// still loads.
bool LocalizationManager::LoadLanguageJson(std::string_view json, std::string_view origin) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogError(kTag, std::string(origin) + ": not a JSON object");
        return false;
    }
    auto code = doc.find("code");
    auto terms = doc.find("terms");
    // An empty code is refused because an empty current_ stands for no language chosen.
    if (code == doc.end() || !code->is_string() || code->get<std::string>().empty() || terms == doc.end() ||
        !terms->is_object()) {
        LogError(kTag, std::string(origin) + ": a term table needs a \"code\" text and a \"terms\" object");
        return false;
    }
    LanguageInfo info;
    info.code = code->get<std::string>();
    info.name = doc.value("name", info.code);
    info.font = doc.value("font", std::string());
    std::map<std::string, std::string, std::less<>> table;
    Flatten(*terms, "", table, origin);
    AddLanguage(std::move(info), std::move(table));
    return true;
}

bool LocalizationManager::LoadFromDirectory(const std::string& resourcesDir) {
    const std::string folder = resourcesDir + "/Localization/";
    std::optional<std::string> indexText = ReadFile(folder + "Languages.json");
    if (!indexText) return false;
    nlohmann::json index = nlohmann::json::parse(*indexText, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("languages") ||
        !index["languages"].is_array()) {
        LogError(kTag, folder + "Languages.json: needs a \"languages\" list");
        return false;
    }
    bool ok = true;
    for (const auto& entry : index["languages"]) {
        if (!entry.is_string()) continue;
        std::string path = folder + entry.get<std::string>() + ".json";
        std::optional<std::string> table = ReadFile(path);
        if (!table) {
            ok = false;
            continue;
        }
        // The load stands left of && so that it still runs after an earlier table has failed.
        ok = LoadLanguageJson(*table, path) && ok;
    }
    std::string defaultCode = index.value("default", std::string("en"));
    // Set even when that language has no table; lookups in it then simply find nothing.
    fallback_ = defaultCode;
    if (current_.empty() && HasLanguage(defaultCode)) current_ = defaultCode;
    return ok;
}

// The flag is set before loading, so a failed load is not repeated and a listener calling back in
// returns at once. Clear resets it.
void LocalizationManager::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    LoadFromDirectory(engine::Resources::Instance().Root().string());
    // The game starts in the device's language when there are texts for it.
    const std::string system = sdk::SystemLanguageCode();
    // Codes must match exactly: a device reporting "zh" does not select a "zh-CN" table.
    if (HasLanguage(system) && current_ != system) {
        current_ = system;
        OnLocalizeEvent.Invoke();
    }
}

// Replaces a language of the same code in place, so codes stay unique. No event is raised: labels
// keep their shown text until it is set again.
void LocalizationManager::AddLanguage(LanguageInfo info,
                                      std::map<std::string, std::string, std::less<>> terms) {
    for (Language& lang : languages_) {
        if (lang.info.code == info.code) {
            lang.info = std::move(info);
            lang.terms = std::move(terms);
            return;
        }
    }
    languages_.push_back(Language{std::move(info), std::move(terms)});
}

void LocalizationManager::Clear() {
    languages_.clear();
    current_.clear();
    fallback_ = "en";
    loaded_ = false;
}

std::vector<LanguageInfo> LocalizationManager::Languages() const {
    std::vector<LanguageInfo> out;
    for (const Language& lang : languages_) out.push_back(lang.info);
    return out;
}

bool LocalizationManager::HasLanguage(std::string_view code) const { return Find(code) != nullptr; }

std::vector<std::string> LocalizationManager::TermsOf(std::string_view code) const {
    std::vector<std::string> out;
    if (const Language* lang = Find(code))
        for (const auto& [term, text] : lang->terms) out.push_back(term);
    return out;
}

// The pointer leads into languages_, so use it before the next AddLanguage or Clear.
const LanguageInfo* LocalizationManager::CurrentLanguageInfo() const {
    const Language* lang = Find(current_);
    return lang ? &lang->info : nullptr;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view code) {
    if (!HasLanguage(code)) {
        LogWarning(kTag, "no term table for language " + std::string(code));
        return false;
    }
    if (current_ == code) return true;
    // Assigned before the event, since listeners translate again using current_.
    current_ = std::string(code);
    LogInfo(kTag, "language " + current_);
    OnLocalizeEvent.Invoke();
    return true;
}

// With "zh-CN" current and "en" as fallback, a term missing from the first is taken from the
// second. An empty translation counts as found and stops the search.
std::optional<std::string> LocalizationManager::GetTranslation(std::string_view term) const {
    for (const std::string* code : {&current_, &fallback_}) {
        if (const Language* lang = Find(*code)) {
            auto it = lang->terms.find(term);
            if (it != lang->terms.end()) return it->second;
        }
    }
    return std::nullopt;
}

const LocalizationManager::Language* LocalizationManager::Find(std::string_view code) const {
    for (const Language& lang : languages_)
        if (lang.info.code == code) return &lang;
    return nullptr;
}

}  // namespace banked::localization
