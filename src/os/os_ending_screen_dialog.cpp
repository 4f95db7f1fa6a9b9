#include "os/os_ending_screen_dialog.h"

#include <cstring>
#include <string>

#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "gui/gui_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_picture.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "os/main_list_folders.h"
#include "os/os_ending_picture.h"
#include "os/os_messages.h"
#include "os/os_off_screen.h"
#include "os/os_state.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace Text {
constexpr int kTitle = 986;
constexpr int kExplanation = 1019;
constexpr int kDefault = 1048;
constexpr int kSet = 100;
constexpr int kView = 1022;
constexpr int kCancel = 94;
}  // namespace Text

constexpr std::uint16_t kTextBoxStyle = 1089;
constexpr std::uint16_t kTextBoxId = 1000;
constexpr std::uint16_t kFirstCandidateId = 2;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 13;

// The picture variables of the folder, in record order; their count when
// out is null.
int FolderPictures(const char* folder, std::vector<OsEndingScreenDialog::Candidate>* out) {
    McsAddr entry = 0;
    if (McsFindFolder(folder, &entry, nullptr) != 0) return 0;
    const McsFolderEntry e = McsReadFolderEntry(entry);
    int count = 0;
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const McsVarRecord r = McsReadVarRecord(e.region + k * kMcsRecordBytes);
        if (r.type != kOsTypePicture) continue;
        ++count;
        if (!out) continue;
        OsEndingScreenDialog::Candidate c{};
        std::strncpy(c.folder, folder, 8);
        std::memcpy(c.name, r.name, kMcsNameBytes);
        out->push_back(c);
    }
    return count;
}

std::uint16_t Run(GuiWindow* window) {
    OsWindowHolder holder(window);
    return holder.Execute();
}

}  // namespace

OsEndingScreenDialog::OsEndingScreenDialog()
    : OsDialog(1, 0, OsMessageText(Text::kTitle), 0, GuiBorder::kThin, 2) {
    const GuiRect c = Client();
    Add(new GuiTextBox(GuiRect(std::int16_t(c.left + 2), std::int16_t(c.top + 20),
                               std::int16_t(c.right - 2), std::int16_t(c.top + 85)),
                       kTextBoxId, kTextBoxStyle, OsMessageText(Text::kExplanation), 0),
        false);

    list_ = new GuiListBox(GuiRect(std::int16_t(c.left + 5), std::int16_t(c.top + 2),
                                   std::int16_t(c.right - 5), std::int16_t(c.bottom - 2)),
                           0, 0);
    Collect();
    std::vector<std::string> texts;
    texts.emplace_back(OsMessageText(Text::kDefault));
    for (const Candidate& candidate : candidates_)
        texts.push_back(std::string(candidate.folder) + "\\" + candidate.name);
    std::vector<const char*> pointers;
    for (const std::string& t : texts) pointers.push_back(t.c_str());
    pointers.push_back(nullptr);
    // The list numbers its items 1, 2, 3...: "Default" 1, the pictures from 2.
    list_->SetItems(pointers.data());
    Add(list_, false);
    SelectCurrent();

    const int top = c.bottom - 3 - (kButtonHeight - 1);
    const int bottom = c.bottom - 3;
    const int middle = (c.left + c.right) / 2 - kButtonWidth / 2;
    const struct {
        int left;
        int text;
        std::uint16_t id;
    } buttons[] = {
        {c.left + 8, Text::kSet, GuiButtonId::kOk},
        {middle, Text::kView, kViewCommand},
        {c.right - 8 - (kButtonWidth - 1), Text::kCancel, GuiButtonId::kCancel},
    };
    for (const auto& b : buttons)
        Add(new GuiTextButton(
                GuiRect(std::int16_t(b.left), std::int16_t(top),
                        std::int16_t(b.left + kButtonWidth - 1), std::int16_t(bottom)),
                OsMessageText(b.text), b.id, GuiButtonStyle::kDialog),
            false);
}

void OsEndingScreenDialog::Collect() {
    std::uint8_t folders[kMainFolderRecords * kMainFolderRecordBytes] = {};
    const int count = MainListFolders(folders, 0);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        char folder[9] = {};
        std::memcpy(folder, folders + i * kMainFolderRecordBytes, 8);
        const int pictures = FolderPictures(folder, nullptr);
        if (pictures >= kFolderLimit || total + pictures > kMaxPictures) break;
        FolderPictures(folder, &candidates_);
        total += pictures;
    }
}

void OsEndingScreenDialog::SelectCurrent() {
    char folder[9] = {};
    char name[9] = {};
    std::uint16_t index = 0;  // "Default"
    if (OsGetOffScreenPicture(folder, name)) {
        for (std::size_t i = 0; i < candidates_.size(); ++i)
            if (std::strcmp(candidates_[i].folder, folder) == 0 &&
                std::strcmp(candidates_[i].name, name) == 0)
                index = std::uint16_t(i + 1);
    }
    list_->SelectByIndex(index);
}

const OsEndingScreenDialog::Candidate* OsEndingScreenDialog::Selected() const {
    const std::uint16_t id = list_ ? list_->GetSelectedIndex() : 0;
    if (id < kFirstCandidateId || id - kFirstCandidateId >= int(candidates_.size())) return nullptr;
    return &candidates_[id - kFirstCandidateId];
}

void OsEndingScreenDialog::View() {
    const auto& view = OsWindows().pictureView;
    if (!view) return;
    if (const Candidate* c = Selected()) {
        GuiPicture picture;
        if (!GuiPictureFromVariable(picture, c->name, c->folder) || !picture.Bitmap()) return;
        std::string title = std::string(c->folder) + "\\" + c->name;
        if (GuiWindow* dialog = view(*picture.Bitmap(), title.c_str())) Run(dialog);
        return;
    }
    std::uint8_t bits[kOsEndingPictureBytes];
    std::memcpy(bits, kOsEndingPicture, sizeof bits);
    GuiBitmap screen;
    screen.flags = GuiBitmap::kNotOwned;
    screen.width = kOsOffScreenWidth;
    screen.height = kOsOffScreenHeight;
    screen.data = bits;
    if (GuiWindow* dialog = view(screen, OsMessageText(Text::kDefault))) Run(dialog);
}

void OsEndingScreenDialog::Set() {
    const Candidate* c = Selected();
    OsSetOffScreenPicture(c ? c->folder : "", c ? c->name : "");
}

std::uint16_t OsEndingScreenDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kViewCommand, 8)) {
        View();
        return 0;
    }
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) Set();
    return OsDialog::Message(m);
}

std::uint16_t OsOpenEndingScreenDialog() {
    if (!GuiGetPresentation()) return GuiButtonId::kAbort;
    return Run(new OsEndingScreenDialog);
}

}  // namespace tl
