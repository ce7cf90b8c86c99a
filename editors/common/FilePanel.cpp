/*
 * Builds and runs one modal panel that either opens or saves an editor file. Open and Save store
 * the caller's request, and Show then resets the state both modes share: the listed entries, the
 * filtered copy, the page, the selection and the pending replacement. Rows, paging and the filter
 * change that state and call Refresh, which redraws the list from it. OnConfirm then acts by mode,
 * handing a picked entry to the request's callback or checking the name, fetching the text and
 * writing it. A failure leaves the panel up with a message.
 */
#include "editors/common/FilePanel.h"

#include <algorithm>

#include "editors/common/EditorUi.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace banked::editors {
namespace {

using engine::Color;
namespace eui = engine::ui;

constexpr const char* kTag = "FilePanel";
constexpr float kRowHeight = 52;
constexpr float kRowGap = 8;
// Offsets count down from the frame's top edge. With a step of 60 the eight rows start at -160 to
// -580, and the list ends at -640, from which the controls below are placed.
constexpr float kListTop = -160;

// Works byte by byte, so letters encoded in several bytes are not matched across case. The lambda
// takes an unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

FilePanel* FilePanel::Build(engine::GameObject& canvas) {
    // A dim layer over the whole screen keeps the pointer away from the editor underneath.
    engine::Image* shade =
        eui::CreateImage(canvas, "Panel_File", "", {{0.5f, 0.5f}, {0, 0}, {720, 1280}}, Color{0, 0, 0, 160});
    engine::GameObject& root = shade->GetGameObject();
    auto* panel = root.AddComponent<FilePanel>();
    engine::Image* frame = ui::Panel(root, "Image_Frame", {{0.5f, 0.5f}, {0, 0}, {660, 1040}});
    engine::GameObject& f = frame->GetGameObject();

    panel->title = ui::Label(f, "Text_Title", "", {{0.5f, 1}, {0, -40}, {600, 50}}, 32, false);
    panel->title->bold = true;
    ui::Label(f, "Text_FilterCaption", "Filter", {{0, 1}, {30, -100}, {160, 40}, {0, 0.5f}}, 22);
    panel->filterField =
        eui::CreateInputField(f, "InputField_Filter", "", {{0, 1}, {190, -100}, {440, 54}, {0, 0.5f}});
    // The handlers below capture the raw panel pointer and are registered with the panel as their
    // owner, the same handle by which an owner's handlers can be removed.
    panel->filterField->onValueChanged.Add(panel,
                                           [panel](const std::string& text) { panel->OnFilter(text); });
    for (int i = 0; i < kRowsPerPage; ++i) {
        const float y = kListTop - i * (kRowHeight + kRowGap);
        engine::Button* row =
            eui::CreateButton(f, "Button_File_" + std::to_string(i), "",
                              {{0.5f, 1}, {0, y}, {600, kRowHeight}, {0.5f, 1}}, "button_blue");
        if (auto* label = row->GetGameObject().GetComponentInChildren<engine::Text>(true))
            label->fontSize = 22;
        // The row number is captured by value and is a position on the page, not a file; OnRow
        // turns it into an entry using the page shown at the moment of the click.
        row->onClick.Add(panel, [panel, i] { panel->OnRow(i); });
        panel->rows.push_back(row);
    }
    const float listBottom = kListTop - kRowsPerPage * (kRowHeight + kRowGap);
    panel->prevPageButton =
        ui::Button(f, "Button_PrevPage", "PrevPage", {{0, 1}, {110, listBottom - 34}, {160, 52}});
    panel->nextPageButton =
        ui::Button(f, "Button_NextPage", "NextPage", {{1, 1}, {-110, listBottom - 34}, {160, 52}});
    panel->pageLabel = ui::Label(f, "Text_Page", "", {{0.5f, 1}, {0, listBottom - 34}, {200, 40}}, 22, false);
    panel->prevPageButton->onClick.Add(panel, [panel] { panel->OnPage(-1); });
    panel->nextPageButton->onClick.Add(panel, [panel] { panel->OnPage(1); });

    ui::Label(f, "Text_NameCaption", "FileName", {{0, 1}, {30, listBottom - 100}, {160, 40}, {0, 0.5f}}, 22);
    panel->nameField = eui::CreateInputField(f, "InputField_Name", "",
                                             {{0, 1}, {190, listBottom - 100}, {440, 54}, {0, 0.5f}});
    panel->shippedToggle = ui::Toggle(f, "Toggle_Shipped", "SaveToShipped",
                                      {{0, 1}, {30, listBottom - 162}, {600, 50}, {0, 0.5f}});
    panel->message = ui::Label(f, "Text_Message", "", {{0.5f, 0}, {0, 150}, {600, 90}}, 22);
    panel->message->color = Color{255, 214, 120, 255};

    panel->confirmButton =
        ui::Button(f, "Button_Confirm", "Save", {{0.5f, 0}, {-150, 60}, {240, 70}}, "button_green", 26);
    panel->cancelButton =
        ui::Button(f, "Button_Cancel", "Cancel", {{0.5f, 0}, {150, 60}, {240, 70}}, "button_grey", 26);
    panel->confirmButton->onClick.Add(panel, [panel] { panel->OnConfirm(); });
    panel->cancelButton->onClick.Add(panel, [panel] { panel->OnCancel(); });
    // A new name (or folder) is a new question: a pending replacement is not confirmed by it.
    panel->nameField->onValueChanged.Add(panel,
                                         [panel](const std::string&) { panel->pendingReplace_.clear(); });
    panel->shippedToggle->onValueChanged.Add(panel, [panel](bool) { panel->pendingReplace_.clear(); });
    root.SetActive(false);
    return panel;
}

bool FilePanel::IsShown() const { return GetGameObject().ActiveSelf(); }

// The request is stored before Show because Show reads its kind and title. The message and the
// confirm label come after it, since Show leaves both untouched and entries_ is only filled there.
void FilePanel::Open(OpenRequest request) {
    open_ = std::move(request);
    Show(Mode::Open, open_.kind, open_.titleKey);
    SetConfirmLabel("Open");
    SetMessage(entries_.empty() ? "NoFiles" : "PickFile");
}

void FilePanel::Save(SaveRequest request) {
    save_ = std::move(request);
    Show(Mode::Save, save_.kind, save_.titleKey);
    // Set without notifying, so the proposed name does not run the handler that answers the
    // designer's typing.
    nameField->SetTextWithoutNotify(save_.proposedName);
    SetConfirmLabel(save_.proven ? "Save" : "SaveDraft");
    if (!save_.verdict.empty()) {
        ui::SetPlain(message, save_.verdict);
    } else {
        ui::SetPlain(message, "");
    }
}

void FilePanel::Show(Mode mode, EditorFileKind kind, const std::string& titleKey) {
    mode_ = mode;
    kind_ = kind;
    // The list is read once per showing; files that appear on disk while the panel is up are not
    // listed until it is shown again.
    entries_ = EditorFiles::List(kind);
    shown_ = entries_;
    // Clearing the filter without notifying keeps OnFilter from running in the middle of this
    // reset.
    filterField->SetTextWithoutNotify("");
    page_ = 0;
    selected_ = -1;
    pendingReplace_.clear();
    ui::SetTerm(title, titleKey);
    const bool saving = mode == Mode::Save;
    nameField->GetGameObject().SetActive(saving);
    shippedToggle->GetGameObject().SetActive(saving);
    // Every showing starts with the designer's own folder as the target, so writing to the shipped
    // one has to be asked for each time.
    shippedToggle->SetIsOnWithoutNotify(false);
    // The caption is not kept as a field, so it is found by its path; renaming either object in
    // Build would silently leave it visible when opening.
    if (auto* caption = GetGameObject().FindChild("Image_Frame/Text_NameCaption")) caption->SetActive(saving);
    GetGameObject().SetActive(true);
    // As the last sibling the panel is drawn over the canvas's other panels, including those added
    // after it.
    GetGameObject().GetTransform().SetAsLastSibling();
    Refresh();
}

void FilePanel::Close() { GetGameObject().SetActive(false); }

// Maps a row to an index in the filtered list, or nullptr past its end. With 17 files, page 2 row
// 0 is index 16, the last one, and row 1 gives nullptr. The pointer goes stale once shown_ is
// refilled.
const EditorFileEntry* FilePanel::EntryOfRow(int row) const {
    const int index = page_ * kRowsPerPage + row;
    if (row < 0 || row >= kRowsPerPage || index >= static_cast<int>(shown_.size())) return nullptr;
    return &shown_[static_cast<std::size_t>(index)];
}

void FilePanel::OnFilter(const std::string& text) {
    const std::string wanted = Lower(text);
    shown_.clear();
    for (const EditorFileEntry& entry : entries_) {
        // An empty filter is found in every name, so clearing the field brings the whole list
        // back, in its original order.
        if (Lower(entry.name).find(wanted) != std::string::npos) shown_.push_back(entry);
    }
    page_ = 0;
    // The selection is an index into shown_, so after refiltering it would point at a different
    // file.
    selected_ = -1;
    if (shown_.empty() && !entries_.empty()) {
        SetMessage("NoMatch", {text});
    } else if (mode_ == Mode::Open) {
        SetMessage(shown_.empty() ? "NoFiles" : "PickFile");
    }
    Refresh();
}

void FilePanel::Refresh() {
    // Rounds up: 8 files make 1 page, 9 make 2. An empty list still counts as one page, which
    // keeps the upper bound of the clamp below from becoming negative.
    const int pages = std::max(1, (static_cast<int>(shown_.size()) + kRowsPerPage - 1) / kRowsPerPage);
    page_ = std::clamp(page_, 0, pages - 1);
    for (int i = 0; i < kRowsPerPage; ++i) {
        const EditorFileEntry* entry = EntryOfRow(i);
        engine::Button* row = rows[static_cast<std::size_t>(i)];
        row->GetGameObject().SetActive(entry != nullptr);
        if (!entry) continue;
        const std::string where = entry->folder == EditorFolder::Shipped ? "FolderShipped" : "FolderUser";
        std::string label = entry->name + "  [" + ui::Translate(where) + "]";
        if (entry->draft) label += "  [" + ui::Translate("Draft") + "]";
        if (!entry->unreadable.empty())
            label += "  [" + ui::Translate("Unreadable") + ": " + entry->unreadable + "]";
        ui::SetPlain(row->GetGameObject().GetComponentInChildren<engine::Text>(true), label);
        // The selection is compared as an index over all pages, so a chosen file keeps its mark
        // when the designer pages away and back.
        const bool chosen = page_ * kRowsPerPage + i == selected_;
        if (auto* image = row->GetGameObject().GetComponent<engine::Image>()) {
            image->color = chosen ? Color{150, 255, 160, 255} : Color::White();
        }
    }
    ui::SetFormat(pageLabel, "Page",
                  {static_cast<std::int64_t>(page_ + 1), static_cast<std::int64_t>(pages)});
    prevPageButton->interactable = page_ > 0;
    nextPageButton->interactable = page_ + 1 < pages;
}

void FilePanel::SetMessage(const std::string& key, const std::vector<std::string>& args) {
    std::vector<localization::FormatArg> formatArgs(args.begin(), args.end());
    ui::SetFormat(message, key, formatArgs);
}

void FilePanel::SetConfirmLabel(const std::string& key) {
    ui::SetTerm(confirmButton->GetGameObject().GetComponentInChildren<engine::Text>(true), key);
}

void FilePanel::OnPage(int delta) {
    // May step outside the range for a moment; Refresh clamps it before any row is read.
    page_ += delta;
    Refresh();
}

void FilePanel::OnRow(int row) {
    const EditorFileEntry* entry = EntryOfRow(row);
    if (!entry) return;
    selected_ = page_ * kRowsPerPage + row;
    if (mode_ == Mode::Save) {
        // Saving over a listed file: its name, and its folder.
        nameField->SetText(entry->name);
        shippedToggle->SetIsOn(entry->folder == EditorFolder::Shipped);
    }
    Refresh();
}

void FilePanel::OnConfirm() {
    if (mode_ == Mode::Open) {
        // The chosen file may be on another page than the one shown; it is still the one opened.
        if (selected_ < 0 || selected_ >= static_cast<int>(shown_.size())) {
            SetMessage("PickFile");
            return;
        }
        // A copy, because the callback could show the panel again and refill shown_, which would
        // leave a reference dangling.
        const EditorFileEntry entry = shown_[static_cast<std::size_t>(selected_)];
        std::string why = entry.unreadable;
        // An entry already marked unreadable is refused here without calling onOpen. Otherwise
        // onOpen may fill in `why`, which decides between the message with a reason and the plain
        // one.
        if (!why.empty() || !open_.onOpen || !open_.onOpen(entry, why)) {
            LogWarning(kTag, entry.path + " was not opened" + (why.empty() ? "" : ": " + why));
            if (why.empty())
                SetMessage("OpenFailed", {entry.name});
            else
                SetMessage("OpenRefused", {entry.name, why});
            return;
        }
        Close();
        return;
    }
    const std::string name = nameField->GetText();
    const EditorFolder folder = shippedToggle->IsOn() ? EditorFolder::Shipped : EditorFolder::User;
    if (auto problem = NameProblem(name)) {
        // The problem comes as a full term, while SetTerm expects the key alone, so the leading
        // table name is cut off. A string shorter than that prefix would make substr throw.
        ui::SetTerm(message, problem->substr(std::string("Editor/").size()));
        return;
    }
    const std::string prefix = EditorFiles::Prefix(kind_);
    // The name must begin with the kind's prefix and have something after it; the prefix alone is
    // refused. An empty name therefore never gets past this point.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) {
        SetMessage("NameNeedsPrefix", {prefix});
        return;
    }
    // The text is asked for on every press, so a confirming press writes the state of that moment.
    // An empty text counts as a failure and nothing is written.
    const std::string text = save_.textFor ? save_.textFor(name) : std::string();
    if (text.empty()) {
        SetMessage("SaveFailed", {name});
        return;
    }
    // True only on a second press with the same name and the shipped folder. Since the name is not
    // empty here, a cleared pendingReplace_ can never match it.
    const bool confirmed = pendingReplace_ == name && folder == EditorFolder::Shipped;
    auto result = EditorFiles::Save(kind_, folder, name, text, confirmed);
    switch (result.status) {
        case EditorFiles::SaveStatus::Saved: {
            pendingReplace_.clear();
            // Closed before onSaved runs, so a callback that shows the panel again is not undone
            // by this Close.
            Close();
            if (save_.onSaved) save_.onSaved(result.path);
            return;
        }
        case EditorFiles::SaveStatus::NeedsConfirmation:
            // Nothing is reported as saved yet: the name is remembered and the panel stays up, so
            // the next press with it unchanged passes `confirmed` as true.
            pendingReplace_ = name;
            SetMessage("ConfirmReplaceShipped", {name});
            SetConfirmLabel("Replace");
            return;
        case EditorFiles::SaveStatus::BadName:
            ui::SetTerm(message, result.problem.substr(std::string("Editor/").size()));
            return;
        case EditorFiles::SaveStatus::WriteFailed:
            LogError(kTag, "could not write " + result.path);
            SetMessage("SaveFailed", {name});
            return;
    }
}

void FilePanel::OnCancel() {
    Close();
    // Each mode has its own request, and the other one may still hold callbacks from an earlier
    // showing, so the mode picks which to call.
    auto& cancel = mode_ == Mode::Open ? open_.onCancel : save_.onCancel;
    if (cancel) cancel();
}

}  // namespace banked::editors
