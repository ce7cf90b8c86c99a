/*
 * Reads the pop texts into a new shared object per call and finds an entry by scanning the list in
 * order.
 */
#include "ui/pops/PopConfig.h"

#include "engine/data/ConfigReader.h"

namespace banked::ui {

std::shared_ptr<PopConfig> PopConfig::Load() {
    auto config = data::ConfigReader::ReadyJson<PopConfig>(RESOURCE);
    if (!config) return nullptr;
    return std::make_shared<PopConfig>(std::move(*config));
}

// The result points into cancelConfirmInfos, so it is valid only while that vector stays alive and
// unchanged.
const PopCancelConfirmInfo* PopConfig::Find(std::string_view id) const {
    for (const PopCancelConfirmInfo& info : cancelConfirmInfos)
        if (info.id == id) return &info;
    return nullptr;
}

}  // namespace banked::ui
