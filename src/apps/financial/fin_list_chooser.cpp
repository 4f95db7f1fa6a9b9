#include "apps/financial/fin_list_chooser.h"

#include <cstring>

#include "apps/financial/fin_page.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "gui/gui_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_message_window.h"
#include "gui/gui_prompt.h"
#include "gui/gui_text_box.h"
#include "os/dialogs/setup/os_setup_dialog.h"
#include "stats/stat_list_ref.h"
#include "algebra/text/txt_token_table.h"

namespace tl {

namespace {

constexpr std::uint16_t kPromptStyle = 16449;
constexpr std::uint16_t kNoteStyle = 1089 | GuiTextBoxStyle::kOwnText;
constexpr int kButtonWidth = 38;

std::string Name(const char (&bytes)[kMcsNameBytes]) {
    char name[kMcsNameBytes + 1] = {};
    std::memcpy(name, bytes, kMcsNameBytes);
    return name;
}

// Calls visit with each variable record of the folder.
template <typename Visit>
void ForEachVar(McsAddr entry, Visit visit) {
    const McsFolderEntry e = McsReadFolderEntry(entry);
    for (std::uint32_t k = 0; k < e.count; ++k) visit(McsReadVarRecord(e.region + k * kMcsRecordBytes));
}

}  // namespace

std::vector<FinListItem> FinListItems() {
    std::vector<FinListItem> items;
    for (int index = kMcsFolderMain; index <= kMcsLastUserFolder; ++index) {
        McsAddr entry = 0;
        if (McsFolderByIndex(index, &entry) != 0) continue;
        const std::string folder = Name(McsReadFolderEntry(entry).name);
        if (folder.empty()) continue;
        ForEachVar(entry, [&](const McsVarRecord& r) {
            const std::string name = Name(r.name);
            if (name.empty() || r.type != kMcsTypeList) return;
            // The built-in lists follow under their own names.
            if (StatIsSystemFolder(folder.c_str()) && StatIsDefaultListName(name.c_str())) return;
            items.push_back({folder + "\\" + name, folder, name});
        });
    }
    McsAddr system = 0;
    if (McsFindFolder(kStatSystemFolder, &system, nullptr) == 0) {
        ForEachVar(system, [&](const McsVarRecord& r) {
            const std::string name = Name(r.name);
            if (r.type != kMcsTypeList || !StatIsDefaultListName(name.c_str())) return;
            const auto* b = reinterpret_cast<const unsigned char*>(name.data());
            char text[kTxtTokenNameBytes] = {};
            TxtTokenName(std::uint16_t(b[0] << 8 | b[1]), text);
            items.push_back({text, kStatSystemFolder, name});
        });
    }
    return items;
}

FinListChooser::FinListChooser(std::string& folder, std::string& name)
    : OsDialog(OsSetupSize::kFull, 1, FinMessageText(2139).c_str(), 0, GuiBorder::kThin, 0),
      folder_(folder),
      name_(name),
      items_(FinListItems()) {
    const GuiRect c = Client();
    const int buttonTop = c.bottom - 15;
    GuiTextButton* ok = nullptr;
    for (int i = 0; i < 2; ++i) {
        const int x = c.left + 30 + 46 * i;
        auto* b = new GuiTextButton(GuiRect(std::int16_t(x), std::int16_t(buttonTop),
                                            std::int16_t(x + kButtonWidth), std::int16_t(buttonTop + 11)),
                                    i == 0 ? "OK" : "Cancel",
                                    i == 0 ? GuiButtonId::kOk : GuiButtonId::kCancel,
                                    GuiMessageWindow::kButtonStyle);
        Add(b, false);
        if (i == 0) ok = b;
    }
    GuiPrompt* prompt = OsSetupPromptText(*this, c.left + 10, c.top + 10, FinMessageText(2140).c_str());
    prompt->SetStyle(kPromptStyle);
    const int noteHeight = 30;
    const int listBottom = ok->Frame().top - 10 - noteHeight - 10;
    list_ = OsSetupList(*this, c.left + 10, prompt->Frame().bottom + 5, c.right - 10, kListId,
                        listBottom - prompt->Frame().bottom - 5);
    std::uint16_t number = 1;
    for (const FinListItem& item : items_) OsSetupListAdd(*list_, item.text.c_str(), number++);
    OsSetupListSelect(list_, items_.empty() ? -1 : 0);
    auto* note = new GuiTextBox(GuiRect(std::int16_t(c.left + 10), std::int16_t(ok->Frame().top - 10 - noteHeight),
                                        std::int16_t(c.right - 10), std::int16_t(ok->Frame().top - 10)),
                                0, kNoteStyle, FinMessageText(2141).c_str(), 1000);
    Add(note, false);
}

std::uint16_t FinListChooser::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        const int at = OsSetupListPosition(list_);
        if (at >= 0 && at < static_cast<int>(items_.size())) {
            folder_ = items_[std::size_t(at)].folder;
            name_ = items_[std::size_t(at)].name;
        }
    }
    return OsDialog::Message(m);
}

bool FinRunListChooser(std::string& folder, std::string& name) {
    std::string chosenFolder;
    std::string chosenName;
    auto* dialog = new FinListChooser(chosenFolder, chosenName);
    if (dialog->RunModal() != GuiButtonId::kOk || chosenName.empty()) return false;
    folder = chosenFolder;
    name = chosenName;
    return true;
}

}  // namespace tl
