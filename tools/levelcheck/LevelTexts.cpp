/*
 * Loads the texts of each listed language as a set of slash-joined keys, so that Missing can tell
 * which languages lack a given term.
 */
#include "tools/levelcheck/LevelTexts.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace banked::levels {
namespace {

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file yields a discarded value. That is not an
    // object, so the constructor's checks catch it.
    return nlohmann::json::parse(in, nullptr, false);
}

// Nested objects join with '/': {"PVE": {"Kind": {"Bank": {"Name": ...}}}} is "PVE/Kind/Bank/Name".
void Flatten(const nlohmann::json& node, const std::string& prefix, std::set<std::string>& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "/" + it.key();
        if (it->is_object()) {
            Flatten(*it, key, out);
        } else if (it->is_string() && !it->get<std::string>().empty()) {
            // Empty strings are left out, so a term with blank text counts as missing.
            out.insert(key);
        }
    }
}

}  // namespace

LevelTexts::LevelTexts(const std::filesystem::path& root) {
    auto index = Read(root / "Localization/Languages.json");
    if (!index.is_object() || !index.contains("languages")) return;
    for (const auto& code : index["languages"]) {
        if (!code.is_string()) continue;
        auto table = Read(root / "Localization" / (code.get<std::string>() + ".json"));
        // The entry is created before the table is checked, so a language with an unreadable file
        // is reported for every term.
        auto& terms = terms_[code.get<std::string>()];
        if (table.is_object() && table.contains("terms") && table["terms"].is_object())
            Flatten(table["terms"], "", terms);
    }
}

std::vector<std::string> LevelTexts::Missing(const std::string& field, const std::string& term) const {
    std::vector<std::string> problems;
    for (const auto& [language, terms] : terms_) {
        // Adds one message per language without the term; an empty result means all loaded
        // languages have it.
        if (!terms.count(term)) problems.push_back(field + " '" + term + "' has no " + language + " text");
    }
    return problems;
}

}  // namespace banked::levels
