#include "os/dialogs/filedialog/os_file_store_dialogs.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_font_table.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "os/dialogs/filedialog/os_file_texts.h"
#include "os/main_list_folders.h"

namespace tl {

namespace {

constexpr int kSizeCode = 1;
constexpr int kPlacement = 1;
constexpr std::int32_t kAbcKeyboard = OsKeyboardMode::kFirstTab + 1;
constexpr std::uint16_t kPromptStyle = GuiPromptStyle::kOwnText | GuiPromptStyle::kTextLeft;
constexpr int kButtonWidth = 39;
constexpr int kPromptFont = 6;

GuiTextButton* AddButton(GuiObject* dialog, int left, int top, int bottom, int text, std::uint16_t id) {
    auto* b =
        new GuiTextButton(GuiRect(std::int16_t(left), std::int16_t(top),
                                  std::int16_t(left + kButtonWidth - 1), std::int16_t(bottom)),
                          OsFileMessage(text), id, GuiButtonStyle::kDialog);
    dialog->Add(b, false);
    return b;
}

bool ButtonPressed(const GuiMessage& m, std::uint16_t id) {
    return m.type == GuiSignalType(id, 8);
}

}  // namespace

// ---- rename ----

OsFileRenameDialog::OsFileRenameDialog(const char* title, const char* oldName, int limit,
                                       std::string* result)
    : OsDialog(kSizeCode, kPlacement, title, 0, GuiBorder::kThin, kAbcKeyboard), result_(result) {
    const GuiRect c = Client();
    const GuiFont* font = GuiGetFont(kPromptFont);
    auto* old = GuiPrompt::GuiPromptAt(c.left + 10, c.top + 5, oldName, 0, kPromptStyle, font);
    Add(old, false);
    const int line = old->Frame().bottom;
    auto* to = GuiPrompt::GuiPromptAt(c.left + 10, line + 3, OsFileMessage(OsFileText::kTo), 0,
                                      kPromptStyle, font);
    Add(to, false);
    edit_ = new GuiEditLineEx(GuiRect(std::int16_t(to->Frame().right + 1), std::int16_t(line + 3),
                                      std::int16_t(c.right - 5), std::int16_t(line + 16)),
                              oldName, kEditId, 258, limit);
    edit_->SetSignalMask(std::uint16_t(edit_->SignalMask() | (1u << 13)));
    Add(edit_, false);
    ok_ = AddButton(this, c.left + 30, c.bottom - 15, c.bottom - 3, OsFileText::kOk, GuiButtonId::kOk);
    AddButton(this, c.left + 76, c.bottom - 15, c.bottom - 3, OsFileText::kCancel, GuiButtonId::kCancel);
    SetFocusTarget(edit_);
}

std::uint16_t OsFileRenameDialog::Message(GuiMessage& m) {
    const bool empty = edit_->Text() == nullptr || *edit_->Text() == 0;
    if (m.type == GuiSignalType(kEditId, 13)) {
        // The next EXE presses OK.
        if (!empty)
            if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(ok_);
        return 0;
    }
    if (ButtonPressed(m, GuiButtonId::kOk)) {
        if (empty) return 0;
        if (result_ != nullptr) *result_ = edit_->Text();
    }
    return OsDialog::Message(m);
}

// ---- move target ----

std::vector<std::string> OsMoveTargetFolders() {
    std::vector<std::string> folders;
    for (const std::string& folder : MainFolderNames(0))
        if (folder != "library" && folder != "Nofo") folders.push_back(folder);
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::string OsMoveTargetStart() {
    char current[kMcsNameBytes + 1] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    std::string start(current, strnlen(current, kMcsNameBytes));
    if (start == "library" || start == "Nofo") start = "main";
    return start;
}

// ---- search ----

OsFileSearchDialog::OsFileSearchDialog(const char* text, std::string* result)
    : OsDialog(kSizeCode, kPlacement, OsFileMessage(OsFileText::kSearch), 0, GuiBorder::kThin, kAbcKeyboard),
      result_(result) {
    const GuiRect c = Client();
    auto* prompt = GuiPrompt::GuiPromptAt(c.left + 5, c.top + 14, OsFileMessage(OsFileText::kNamePrompt), 0,
                                          kPromptStyle, GuiGetFont(kPromptFont));
    Add(prompt, false);
    edit_ = new GuiEditLineEx(GuiRect(std::int16_t(prompt->Frame().right + 2), std::int16_t(c.top + 11),
                                      std::int16_t(c.right - 5), std::int16_t(c.top + 24)),
                              text, kEditId, 0x8102, kTextBytes);
    Add(edit_, false);
    const int d = (c.right - c.left + 1 - 117) / 4;
    int left = c.left + d;
    for (const auto& [message, id] : {std::pair{OsFileText::kSearch, GuiButtonId::kYes},
                                      std::pair{OsFileText::kNext, GuiButtonId::kNo},
                                      std::pair{OsFileText::kCancel, GuiButtonId::kCancel}}) {
        AddButton(this, left, c.bottom - 15, c.bottom - 3, message, id);
        left += kButtonWidth + d;
    }
    SetFocusTarget(edit_);
}

std::uint16_t OsFileSearchDialog::Message(GuiMessage& m) {
    if (ButtonPressed(m, GuiButtonId::kYes) || ButtonPressed(m, GuiButtonId::kNo)) {
        const char* text = edit_->Text();
        if (text == nullptr || *text == 0) return 0;
        if (result_ != nullptr) *result_ = text;
    }
    return OsDialog::Message(m);
}

}  // namespace tl
