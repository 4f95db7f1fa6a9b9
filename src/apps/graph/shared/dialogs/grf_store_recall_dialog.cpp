#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "base/mb_char.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_list_box.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "os/main_list_folders.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr int kMiddleSize = 1;
constexpr int kCentred = 1;
constexpr int kBesideKeyboard = 2;
constexpr int kLetterKeyboard = 4;
constexpr std::uint16_t kFolderText = 129;
constexpr std::uint16_t kNameText = 162;
constexpr std::uint16_t kNameStyle = 0x2102;
constexpr int kListOpenHeight = 60;
constexpr int kOkLeft = 30;
// The name line holds 8 characters, so that a name of two-byte characters
// can be typed whole; OK cuts it to 8 bytes.
constexpr int kCountChars = 0;
constexpr int kErrLocked = 47;
constexpr std::uint8_t kProtectedType = 0x40;
constexpr std::uint16_t kOkSignal = GuiSignalType(1002, 8);
constexpr std::uint16_t kFolderChanged = GuiSignalType(GrfStoreRecallDialog::kFolderListId, 13);
constexpr std::uint16_t kNameEntered = GuiSignalType(GrfStoreRecallDialog::kNameId, 13);

const char* KindText(std::uint8_t kind) {
    if (kind == GrfStoreRecallDialog::kKindPicture) return "PICT";
    if (kind == GrfStoreRecallDialog::kKindList) return "LIST";
    return "GMEM";
}

void CopyName(char* out, const std::string& name) {
    const std::size_t n = std::min<std::size_t>(name.size(), 8);
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

// "list1" to "list6" in any case: the lists of the statistics editor, which
// live in "system" under two-byte names.
int StatListNumber(const std::string& name) {
    if (name.size() != 5) return 0;
    for (int i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(name[std::size_t(i)])) != "list"[i]) return 0;
    return name[4] >= '1' && name[4] <= '6' ? name[4] - '0' : 0;
}

}  // namespace

int GrfCheckTargetLocked(const char* folder, const char* name) {
    std::uint8_t type = 0;
    McsAddr record = 0;
    if (McsFindVar(folder, name, &type, &record, nullptr, nullptr) != 0) return 0;
    const McsVarRecord r = McsReadVarRecord(record);
    if (!(type & kProtectedType) && !(r.flags & kMcsFlagLocked)) return 0;
    OsErrorBox(kErrLocked, false);
    return 1;
}

GrfStoreRecallDialog::GrfStoreRecallDialog(const char* title, char* folderOut, char* nameOut,
                                           std::uint8_t kind, int mode, int keyboardMode)
    : OsDialog(kMiddleSize, kCentred, title, 0, GuiBorder::kThin, keyboardMode),
      mode_(mode),
      kind_(kind),
      folderOut_(folderOut),
      nameOut_(nameOut) {
    Build();
}

GrfStoreRecallDialog::GrfStoreRecallDialog(const char* title, char* folderOut, char* nameOut,
                                           std::uint8_t kind, int mode)
    : GrfStoreRecallDialog(title, folderOut, nameOut, kind, mode, kBesideKeyboard) {}

GrfStoreRecallDialog* GrfStoreRecallDialog::GrfStoreRecallDialogStore(const char* title,
                                                                      char* folderOut,
                                                                      char* nameOut,
                                                                      std::uint8_t kind) {
    return new GrfStoreRecallDialog(title, folderOut, nameOut, kind, kStore, kLetterKeyboard);
}

void GrfStoreRecallDialog::Build() {
    const GuiRect c = Client();
    const int x = c.left + 5;
    GuiObject::Add(GuiPrompt::GuiPromptAt(x, c.top + 10, KindText(kind_), 0, 0, nullptr), false);
    GuiPrompt* folder =
        GuiPrompt::GuiPromptAt(x, c.top + 30, GuiOsMessageText(kFolderText), 0, 0, nullptr);
    GuiPrompt* name =
        GuiPrompt::GuiPromptAt(x, c.top + 50, GuiOsMessageText(kNameText), 0, 0, nullptr);
    GuiObject::Add(folder, false);
    GuiObject::Add(name, false);
    GrfAddOkCancel(*this, kOkLeft);
    const GuiRect& nf = name->Frame();
    if (mode_ == kRecall) {
        nameList_ = new GuiListBox(GuiRect(nf.right, nf.top, std::int16_t(c.right - 5),
                                           std::int16_t(nf.top + kListOpenHeight)),
                                   kNameId, 0);
        Add(nameList_, false);
    } else {
        nameEdit_ = new GrfEditLine(GuiRect(nf.right, std::int16_t(nf.top - 2),
                                            std::int16_t(c.right - 5), std::int16_t(nf.bottom + 1)),
                                    "", kNameId, kNameStyle, kMaxNameBytes, kCountChars);
    }
    const GuiRect& ff = folder->Frame();
    folderList_ = new GuiListBox(GuiRect(ff.right, ff.top, std::int16_t(c.right - 5),
                                         std::int16_t(ff.top + kListOpenHeight)),
                                 kFolderListId, 0);
    Add(folderList_, false);
    if (nameEdit_) {
        Add(nameEdit_, false);
        SetFocusTarget(nameEdit_);
    }
    FillFolders();
    if (mode_ == kRecall) {
        FillNames(SelectedFolder());
        if (!names_.empty()) nameList_->SelectByIndex(0);
    }
}

void GrfStoreRecallDialog::FillFolders() {
    folders_ = MainFolderNames(1);
    folderList_->SetItems(folders_);
    char current[9] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    std::memcpy(folderOut_, current, sizeof current);
    const auto at = std::find(folders_.begin(), folders_.end(), std::string(current));
    if (at != folders_.end()) folderList_->SelectByIndex(std::uint16_t(at - folders_.begin()));
}

void GrfStoreRecallDialog::FillNames(const std::string& folder) {
    names_.clear();
    nameList_->RemoveAllItems();
    for (const McsVarRecord& r : MainFolderRecords(folder))
        if (r.type == kind_) names_.emplace_back(r.name, strnlen(r.name, kMcsNameBytes));
    nameList_->SetItems(names_);
}

std::string GrfStoreRecallDialog::SelectedFolder() const {
    const std::uint16_t item = folderList_->GetSelectedIndex();
    return item >= 1 && item <= folders_.size() ? folders_[item - 1] : std::string();
}

bool GrfStoreRecallDialog::Accept() {
    std::uint16_t nameItem = 0;
    std::string typed;
    if (mode_ == kRecall) {
        nameItem = nameList_->GetSelectedIndex();
        if (nameItem < 1 || nameItem > names_.size()) return false;
    } else {
        typed = nameEdit_->Text() ? nameEdit_->Text() : "";
        if (typed.empty()) return false;
    }
    CopyName(folderOut_, SelectedFolder());
    if (mode_ == kRecall) {
        CopyName(nameOut_, names_[nameItem - 1]);
        return true;
    }
    // At most 8 bytes, never half a two-byte character.
    std::size_t n = 0;
    while (n < typed.size() && n + std::size_t(MbNavCharWidth(typed.c_str() + n)) <= kMaxNameBytes)
        n += std::size_t(MbNavCharWidth(typed.c_str() + n));
    typed.resize(n);
    if (const int list = kind_ == kKindList ? StatListNumber(typed) : 0) {
        CopyName(folderOut_, "system");
        nameOut_[0] = char(0xE4);
        nameOut_[1] = char(0x5D + list - 1);
        nameOut_[2] = '\0';
    } else {
        if (OsCheckVarNameBox(typed.c_str()) != 0) return false;
        CopyName(nameOut_, typed);
    }
    return GrfCheckTargetLocked(folderOut_, nameOut_) == 0;
}

std::uint16_t GrfStoreRecallDialog::Message(GuiMessage& m) {
    if (m.type == kFolderChanged) {
        if (mode_ == kRecall) {
            FillNames(SelectedFolder());
            if (!names_.empty()) nameList_->SelectByIndex(0);
            nameList_->Draw();
        }
        return 0;
    }
    if (m.type == kNameEntered) {
        GrfFocus(this);
        return 0;
    }
    if (m.type == kOkSignal && !Accept()) return 0;
    return OsDialog::Message(m);
}

}  // namespace tl
