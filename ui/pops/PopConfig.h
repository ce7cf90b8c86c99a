#pragma once
// The texts of the confirmation pops, by pop id ("ExitGame", "RefreshLevel"). Titles and contents
// are terms of the term tables ("{Pop/ExitGame_Title}"), so each pop reads in the player's
// language. Read from "Configs/Pops/PopConfig_1".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/reflect/Record.h"

namespace banked::ui {

struct PopCancelConfirmInfo {
    std::string itemName;
    std::string id;
    std::string title;
    std::string content;
};
BANKED_RECORD(PopCancelConfirmInfo, itemName, id, title, content)

struct PopConfig {
    std::vector<PopCancelConfirmInfo> cancelConfirmInfos;

    static constexpr const char* RESOURCE = "Configs/Pops/PopConfig_1";
    // The configuration read afresh; nothing (logged) when the resource is missing or not one.
    static std::shared_ptr<PopConfig> Load();
    // The first entry with this id, or nullptr.
    const PopCancelConfirmInfo* Find(std::string_view id) const;
};
BANKED_RECORD(PopConfig, cancelConfirmInfos)

}  // namespace banked::ui
