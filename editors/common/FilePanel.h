#pragma once
// The editors' file panel: our desktop answer to the platform's open and save dialogs. It
// lists the files of one kind in the shipped resources folder and in the designer's own
// editor folder, page by page, the designer's own first, narrowed by a filter on the name;
// a file that cannot be read is listed, marked, with the reason; opening takes a listed file; saving takes a
// name (proposed by the editor), writes into the designer's folder or, when asked, the shipped one, refuses a
// bad name with a message and replaces a shipped file only after a second, confirming press.
// Before a level is written the editor's verdict on it is shown here, and an unproven level
// is saved as a marked draft.
#include <functional>
#include <string>
#include <vector>

#include "editors/common/EditorFiles.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiBuilder.h"

namespace banked::editors {

class FilePanel : public engine::Component {
  public:
    static constexpr int kRowsPerPage = 8;

    enum class Mode { Open, Save };

    struct OpenRequest {
        EditorFileKind kind = EditorFileKind::Level;
        std::string titleKey;  // "Editor/..." term of the title
        // Reads the chosen file; false keeps the panel open with a message, saying `why` when
        // it is given (the file's refusal, in the designer's words).
        std::function<bool(const EditorFileEntry&, std::string& why)> onOpen;
        std::function<void()> onCancel;
    };

    struct SaveRequest {
        EditorFileKind kind = EditorFileKind::Level;
        std::string titleKey;
        std::string proposedName;
        // The verdict shown before anything is written, already in the current language;
        // empty for files that are not judged.
        std::string verdict;
        bool proven = true;  // false: the confirm button saves a draft
        // The file's text for a name (a level's id follows its file name).
        std::function<std::string(const std::string& name)> textFor;
        std::function<void(const std::string& path)> onSaved;
        std::function<void()> onCancel;
    };

    // Built hidden; Open and Save show it.
    static FilePanel* Build(engine::GameObject& canvas);

    void Open(OpenRequest request);
    void Save(SaveRequest request);
    void Close();
    bool IsShown() const;

    // The panel's controls, for the layout and for tests.
    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
    engine::Text* pageLabel = nullptr;
    engine::InputField* nameField = nullptr;
    engine::InputField* filterField = nullptr;
    engine::Toggle* shippedToggle = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::Button* prevPageButton = nullptr;
    engine::Button* nextPageButton = nullptr;
    std::vector<engine::Button*> rows;

    Mode mode() const { return mode_; }
    // The files listed: those whose name holds the filter's text (any case).
    const std::vector<EditorFileEntry>& entries() const { return shown_; }
    int page() const { return page_; }
    // The entry a row shows on the current page, or nullptr.
    const EditorFileEntry* EntryOfRow(int row) const;

    // What the buttons do (public so tests can press them without pointers).
    void OnRow(int row);
    void OnConfirm();
    void OnCancel();
    void OnPage(int delta);
    void OnFilter(const std::string& text);

  private:
    void Show(Mode mode, EditorFileKind kind, const std::string& titleKey);
    void Refresh();
    void SetMessage(const std::string& key, const std::vector<std::string>& args = {});
    void SetConfirmLabel(const std::string& key);

    Mode mode_ = Mode::Open;
    EditorFileKind kind_ = EditorFileKind::Level;
    OpenRequest open_;
    SaveRequest save_;
    std::vector<EditorFileEntry> entries_;  // every file of the kind
    std::vector<EditorFileEntry> shown_;    // those the filter lets through
    int page_ = 0;
    int selected_ = -1;
    // The name and folder a shipped file's replacement was asked for; a second press on the
    // same name confirms it.
    std::string pendingReplace_;
};

}  // namespace banked::editors
