#pragma once
// A level's `itemName` and `desc` are localization terms; each must have a text in every
// language the game ships (the languages named by "Localization/Languages").
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace banked::levels {

class LevelTexts {
  public:
    // Reads the term tables under root/Localization; a game without them checks nothing.
    explicit LevelTexts(const std::filesystem::path& root);
    bool Loaded() const { return !terms_.empty(); }
    // One problem per language that lacks the term.
    std::vector<std::string> Missing(const std::string& field, const std::string& term) const;

  private:
    std::map<std::string, std::set<std::string>> terms_;  // language -> terms
};

}  // namespace banked::levels
