#pragma once
// Opening a stored record through the file panel: the designer picks a file of one kind, it
// is read and parsed as a T, and a record for which `refusals` finds nothing arrives through
// `onOpened`. A file that cannot be read or parsed, or whose record is refused, stays
// unopened (the panel says why and stays up). False when there is no panel.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editors/common/EditorFiles.h"
#include "editors/common/FilePanel.h"
#include "engine/core/Log.h"
#include "engine/data/JsonMapping.h"

namespace banked::editors {

template <typename T>
bool OpenRecordFile(FilePanel* panel, EditorFileKind kind, const std::string& titleKey,
                    std::function<std::vector<std::string>(const T&)> refusals,
                    std::function<void(std::shared_ptr<T>)> onOpened) {
    if (!panel) return false;
    FilePanel::OpenRequest request;
    request.kind = kind;
    request.titleKey = titleKey;
    request.onOpen = [refusals = std::move(refusals), onOpened = std::move(onOpened)](
                         const EditorFileEntry& entry, std::string& why) {
        FileRead read = EditorFiles::Read(entry.path);
        if (!read.Ok()) {
            why = read.reason;
            return false;
        }
        auto record = FromJsonText<T>(read.text, entry.path);
        if (!record) return false;
        if (refusals) {
            const std::vector<std::string> found = refusals(*record);
            if (!found.empty()) {
                why = found.front();
                for (const auto& refusal : found)
                    LogError("OpenRecordFile", entry.path + " is refused: " + refusal);
                return false;
            }
        }
        onOpened(std::make_shared<T>(std::move(*record)));
        return true;
    };
    panel->Open(std::move(request));
    return true;
}

}  // namespace banked::editors
