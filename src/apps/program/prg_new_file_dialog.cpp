#include "apps/program/prg_new_file_dialog.h"

#include <algorithm>
#include <cstring>

#include "apps/program/prg_codes.h"
#include "apps/program/prg_loader_window.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "os/main_list_folders.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr int kSizeCode = 1;
constexpr int kPlacement = 1;
constexpr int kErrNameExists = 24;
constexpr int kErrNoFile = 89;
constexpr int kRowHeight = 20;
constexpr int kFieldLeft = 44;
constexpr int kListHeight = 40;
constexpr int kNameBytes = 8;
// The entry's style: framed, as the Loader's parameter line.
constexpr std::uint16_t kEntryStyle = 0x2102;

const char* const kTypeTexts[] = {"Program(Normal)", "Program(Text)", "Function", nullptr};

int TypeItem(int type) {
    return type == kPrgFileText ? 1 : type == kPrgFileProgram ? 0 : 2;
}

}  // namespace

int PrgEditorTypeOfFileType(int fileType) {
    return fileType == kPrgFileText ? 0 : fileType == kPrgFileProgram ? 1 : 2;
}

PrgNewFileDialog::PrgNewFileDialog(const char* title, const char* folder, const char* name, int type,
                                   int mode)
    : OsDialog(kSizeCode, kPlacement, title, 0, GuiBorder::kThin, 0),
      mode_(mode),
      type_(type == kPrgFileProgram || type == kPrgFileText ? type : kPrgFileFunction),
      folder_(folder ? folder : ""),
      name_(name ? name : "") {
    const GuiRect c = Client();
    const int x = c.left + 3;
    const int left = c.left + kFieldLeft;
    const int right = c.right - 3;
    const char* labels[] = {"Type:", "Folder:", "Name:"};
    int rows[3] = {};
    for (int i = 0; i < 3; ++i) {
        rows[i] = c.top + 4 + kRowHeight * i;
        GuiObject::Add(GuiPrompt::GuiPromptAt(x, rows[i] + 2, labels[i], 0, 0, nullptr), false);
    }
    const auto fixed = [&](int row, const char* text) {
        GuiObject::Add(GuiPrompt::GuiPromptAt(left, rows[row] + 2, text, 0, 0, nullptr), false);
    };
    const auto list = [&](int row, std::uint16_t id) {
        auto* box = new GuiListBox(GuiRect(std::int16_t(left), std::int16_t(rows[row]), std::int16_t(right),
                                           std::int16_t(rows[row] + kListHeight)),
                                   id, 0);
        Add(box, false);
        return box;
    };
    const auto button = [&](int offset, const char* label, std::uint16_t id) {
        Add(new GuiTextButton(GuiRect(std::int16_t(c.left + offset), std::int16_t(c.bottom - 15),
                                      std::int16_t(c.left + offset + 39), std::int16_t(c.bottom - 3)),
                              label, id, GuiMessageWindow::kButtonStyle),
            false);
    };
    button(30, "OK", GuiButtonId::kOk);
    button(76, "Cancel", GuiButtonId::kCancel);
    // Lists are added bottom row first, so that an opened one covers the rows below it.
    if (mode_ == kPrgFileOpen) {
        nameList_ = list(2, PrgFileDialogId::kName);
    } else if (mode_ == kPrgFileNew || mode_ == kPrgFileSaveAs) {
        nameEntry_ = new GuiEditLine(GuiRect(std::int16_t(left), std::int16_t(rows[2]), std::int16_t(right),
                                             std::int16_t(rows[2] + 13)),
                                     name_.c_str(), PrgFileDialogId::kName, kEntryStyle, kNameBytes, true);
    } else {
        fixed(2, name_.c_str());
    }
    if (mode_ == kPrgFileTypeOnly) {
        fixed(1, folder_.c_str());
    } else {
        folderList_ = list(1, PrgFileDialogId::kFolderList);
        for (std::string& name : MainFolderNames(1)) folders_.push_back(std::move(name));
        folderList_->SetItems(folders_);
        const auto it = std::find(folders_.begin(), folders_.end(), folder_);
        if (it != folders_.end()) folderList_->SelectByIndex(std::uint16_t(it - folders_.begin()));
    }
    if (mode_ == kPrgFileSaveAs) {
        fixed(0, kTypeTexts[TypeItem(type_)]);
    } else {
        typeList_ = list(0, PrgFileDialogId::kTypeList);
        typeList_->SetItems(kTypeTexts);
        typeList_->SelectByIndex(std::uint16_t(TypeItem(type_)));
    }
    if (nameList_) {
        FillNames();
        const auto it = std::find(names_.begin(), names_.end(), name_);
        if (it != names_.end()) {
            nameList_->SelectByIndex(std::uint16_t(it - names_.begin()));
        } else {
            name_.clear();
        }
    }
    // Added last, so that the name entry has the focus.
    if (nameEntry_) Add(nameEntry_, false);
}

int PrgNewFileDialog::ListType() const {
    return type_ == kPrgFileText ? kPrgListTexts : type_ == kPrgFileFunction ? kPrgListFunctions : kPrgListKind1;
}

void PrgNewFileDialog::FillNames() {
    if (!nameList_) return;
    names_ = PrgListNames(folder_.c_str(), ListType());
    nameList_->SetItems(names_);
    nameList_->SelectByIndex(GuiItemGroup::kClearIndex);
}

bool PrgNewFileDialog::Accept() {
    if (mode_ == kPrgFileTypeOnly) return true;
    if (nameEntry_) name_ = nameEntry_->Text() ? nameEntry_->Text() : "";
    if (name_.empty()) {
        OsErrorBox(kErrNoFile, false);
        return false;
    }
    std::uint8_t type = 0;
    const bool exists = McsFindVar(folder_.c_str(), name_.c_str(), &type, nullptr, nullptr, nullptr) == 0;
    if (mode_ == kPrgFileOpen) {
        if (!exists) return true;
        if (int rc = PrgEditableError(folder_.c_str(), name_.c_str())) {
            OsErrorBox(rc, false);
            return false;
        }
        std::uint8_t flags = 0;
        McsGetVarFlags(folder_.c_str(), name_.c_str(), &flags);
        return !(flags & kPrgLockedFlag) || OsConfirmBox("WARNING!", kPrgLockedText) == GuiButtonId::kOk;
    }
    if (OsCheckVarNameBox(name_.c_str())) return false;
    if (exists) {
        OsErrorBox(kErrNameExists, false);
        return false;
    }
    return true;
}

std::uint16_t PrgNewFileDialog::Message(GuiMessage& m) {
    // Handled signals answer 0: any other answer would end the modal run.
    switch (m.type) {
        case GuiMsg::kGainFocus:
            OsDialog::Message(m);
            if (nameEntry_)
                if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(nameEntry_);
            return 0;
        case PrgFileDialogMsg::kTypeChanged: {
            const std::uint16_t item = typeList_ ? typeList_->GetSelectedIndex() : 0;
            const int type = item == 2 ? kPrgFileText : item == 3 ? kPrgFileFunction : kPrgFileProgram;
            // A list reports its choice again when it loses the focus.
            if (type == type_) return 0;
            type_ = type;
            name_.clear();
            FillNames();
            if (nameList_) nameList_->Draw();
            return 0;
        }
        case PrgFileDialogMsg::kFolderChanged: {
            const std::uint16_t item = folderList_ ? folderList_->GetSelectedIndex() : 0;
            if (item < 1 || item > folders_.size() || folders_[item - 1] == folder_) return 0;
            PrgLoaderSetFolder(folders_[item - 1].c_str());
            folder_ = PrgLoaderFolder();
            name_.clear();
            if (nameEntry_) {
                nameEntry_->SetText("");
                nameEntry_->Draw();
            }
            FillNames();
            if (nameList_) nameList_->Draw();
            return 0;
        }
        case PrgFileDialogMsg::kNameChanged: {
            // The entry shares the name list's id: EXE in it answers as OK,
            // which also carries the closing answer in its data word.
            if (nameEntry_) {
                m.type = PrgFileDialogMsg::kOk;
                m.data = GuiButtonId::kOk;
                if (!Accept()) return 0;
                return OsDialog::Message(m);
            }
            const std::uint16_t item = nameList_ ? nameList_->GetSelectedIndex() : 0;
            if (item >= 1 && item <= names_.size()) name_ = names_[item - 1];
            return 0;
        }
        case PrgFileDialogMsg::kOk:
            if (!Accept()) return 0;
            return OsDialog::Message(m);
        default:
            return OsDialog::Message(m);
    }
}

bool PrgRunFileDialog(const char* title, char* folder, char* name, int* type, int mode) {
    auto* dialog = new PrgNewFileDialog(title, folder, name, type ? *type : kPrgFileProgram, mode);
    const bool ok = dialog->Execute(true, false) == GuiButtonId::kOk;
    if (ok) {
        std::memset(folder, 0, 9);
        std::memset(name, 0, 9);
        std::strncpy(folder, dialog->Folder().c_str(), 8);
        std::strncpy(name, dialog->Name().c_str(), 8);
        if (type) *type = dialog->Type();
    }
    delete dialog;
    return ok;
}

}  // namespace tl
