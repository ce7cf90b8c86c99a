/*
 * Turns the bound level layout into brace-wrapped terms for the HUD. Each getter first asks Layout
 * for the record and gives an empty string when there is none, so an unbound view shows nothing.
 * Difficulty and type terms are put together from fixed names, while the lesson keys come from
 * level data and must pass KnownTerm first.
 */
#include "levels/play/hud/VMPVEGLevelInfo.h"

#include "levels/model/PVEEnums.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/TermPattern.h"

namespace banked::levels {

std::string DifficultyTerm(int defficulty) {
    const std::string& name = DifficultyName(defficulty);
    if (name.empty()) return "";
    return "{Level/Difficulty_" + name + "}";
}

std::string KnownTerm(const std::string& key) {
    if (key.empty()) return "";
    const std::string term = "{" + key + "}";
    // Exactly one match that spans the whole string is accepted, so a key that parses as two
    // terms, or only in part, gives an empty string.
    const std::vector<localization::TermMatch> found = localization::FindTerms(term);
    if (found.size() != 1 || found.front().length != term.size()) return "";
    if (!localization::LocalizationManager::Instance().GetTranslation(key)) return "";
    return term;
}

const PVEPoolInfo* VMPVEGLevelInfo::Layout() const {
    const ui::RecordRef* record = DataContext.AsRecord();
    // The record's type tag is compared before the cast, because static_cast checks nothing at run
    // time.
    if (!record || record->type != &ui::TypeOf<PVEPoolInfo>()) return nullptr;
    return static_cast<const PVEPoolInfo*>(record->object);
}

std::string VMPVEGLevelInfo::DefficultyString() const {
    const PVEPoolInfo* layout = Layout();
    return layout ? DifficultyTerm(layout->defficulty) : "";
}

std::string VMPVEGLevelInfo::LevelTypeString() const {
    const PVEPoolInfo* layout = Layout();
    if (!layout) return "";
    switch (layout->levelType()) {
        case PVELevelType::PerfectHit:
            return "{Level/Type_PerfectHit}";
        case PVELevelType::MasterRoad:
            return "{Level/Type_MasterRoad}";
        case PVELevelType::NormalHit:
            return "{Level/Type_NormalHit}";
        case PVELevelType::NormalHitSeal:
            return "{Level/Type_NormalHitSeal}";
        case PVELevelType::None:
            break;
    }
    return "";
}

std::string VMPVEGLevelInfo::LessonNameString() const {
    const PVEPoolInfo* layout = Layout();
    return layout ? KnownTerm(layout->itemName) : "";
}

std::string VMPVEGLevelInfo::LessonDescString() const {
    const PVEPoolInfo* layout = Layout();
    return layout ? KnownTerm(layout->desc) : "";
}

}  // namespace banked::levels
