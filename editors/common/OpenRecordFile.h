#pragma once
// Opening a stored record through the file panel: the designer picks a file of one kind, it
// is read and parsed as a T, and a record the editor accepts arrives through `onOpened`. A
// file that cannot be read or parsed, or whose record is refused, stays unopened (the panel
// says so and stays up). False when there is no panel.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "editors/common/EditorFiles.h"
#include "editors/common/FilePanel.h"
#include "engine/data/JsonMapping.h"

namespace banked::editors {

template <typename T>
bool OpenRecordFile(FilePanel* panel, EditorFileKind kind, const std::string& titleKey,
                    std::function<bool(const T&)> accepts, std::function<void(std::shared_ptr<T>)> onOpened) {
    if (!panel) return false;
    FilePanel::OpenRequest request;
    request.kind = kind;
    request.titleKey = titleKey;
    request.onOpen = [accepts = std::move(accepts),
                      onOpened = std::move(onOpened)](const EditorFileEntry& entry) {
        auto text = EditorFiles::ReadText(entry.path);
        auto record = text ? FromJsonText<T>(*text, entry.path) : std::nullopt;
        if (!record || (accepts && !accepts(*record))) return false;
        onOpened(std::make_shared<T>(std::move(*record)));
        return true;
    };
    panel->Open(std::move(request));
    return true;
}

}  // namespace banked::editors
