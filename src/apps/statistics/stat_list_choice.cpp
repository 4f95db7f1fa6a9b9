#include "apps/statistics/stat_list_choice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "algebra/text/txt_token_table.h"
#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_text_box.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_sort_lists.h"

namespace tl {

namespace {

constexpr int kDefaultLists = 6;
constexpr int kErrLocked = 47;
constexpr int kCancelMessage = 94;
constexpr int kHowManyMessage = 574;
constexpr int kSelectListMessage = 575;
constexpr int kSelectBaseMessage = 576;  // 576 to 581: base, second ... sixth
constexpr int kAscendingTitle = 541;
constexpr int kDescendingTitle = 542;
constexpr std::uint16_t kTextBoxStyle = GuiTextBoxStyle::kWordWrap;

void Copy9(char out[9], const std::string& text) {
    std::memset(out, 0, 9);
    std::memcpy(out, text.data(), std::min<std::size_t>(text.size(), 8));
}

// The 2-byte name of a command token, as stored in "system".
std::string TokenVarName(std::uint16_t token) {
    std::string name;
    if (token > 0xFF) name.push_back(char(token >> 8));
    name.push_back(char(token & 0xFF));
    return name;
}

std::string DefaultName(int k) {
    return TokenVarName(TxtLookupToken(("list" + std::to_string(k)).c_str()));
}

std::string NameText(const char* name) {
    std::vector<char> text(std::size_t(kTxtLineBytes), '\0');
    int length = 0;
    if (TxtTokensToText(name, text.data(), &length) != 0) return name;
    return text.data();
}

}  // namespace

void StatAddDialogButtons(OsDialog& dialog, int okMessage) {
    const GuiRect c = dialog.Client();
    dialog.Add(
        new GuiTextButton(GuiRectOf(c.left + 30, c.bottom - 15, c.left + 69, c.bottom - 3),
                          OsMessageText(okMessage), GuiButtonId::kOk, GuiButtonStyle::kDialog),
        false);
    dialog.Add(new GuiTextButton(GuiRectOf(c.left + 76, c.bottom - 15, c.left + 115, c.bottom - 3),
                                 OsMessageText(kCancelMessage), GuiButtonId::kCancel,
                                 GuiButtonStyle::kDialog),
               false);
}

std::vector<StatListItem> StatListChoiceItems(const char* folder, const char* name,
                                              const std::vector<int>& leaveOut, bool offerOne,
                                              bool showFolders, int& selected) {
    std::vector<StatListItem> items;
    const std::string curFolder = folder ? folder : "", curName = name ? name : "";
    int number = 0, matched = 0;
    auto add = [&](const std::string& text, const std::string& f, const std::string& n) {
        ++number;
        if (f == curFolder && n == curName && !curName.empty()) matched = number;
        if (std::find(leaveOut.begin(), leaveOut.end(), number) != leaveOut.end()) return;
        items.push_back({number, text});
    };
    std::vector<std::string> defaults;
    for (int k = 1; k <= kDefaultLists; ++k) {
        defaults.push_back(DefaultName(k));
        add("list" + std::to_string(k), "system", defaults.back());
    }
    for (int c = 1; c <= StatColumnCount(); ++c) {
        char f[9] = {}, n[9] = {};
        if (!StatGetColumnList(c, f, n)) continue;
        if (std::string(f) == "system" &&
            std::find(defaults.begin(), defaults.end(), std::string(n)) != defaults.end())
            continue;
        const std::string text = showFolders ? std::string(f) + "\\" + NameText(n) : NameText(n);
        add(text, f, n);
    }
    if (matched == 0 && !curName.empty()) add(curFolder + "\\" + NameText(curName.c_str()), curFolder, curName);
    if (offerOne) items.insert(items.begin(), {number + 1, "1"});
    selected = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].number == matched && matched != 0) selected = int(i);
    return items;
}

void StatListItemTarget(const std::string& text, char folder[9], char name[9]) {
    std::memset(folder, 0, 9);
    std::memset(name, 0, 9);
    if (text == "1") return;
    const std::size_t slash = text.find('\\');
    std::string f = "system", n = text;
    if (slash != std::string::npos) {
        f = text.substr(0, slash);
        n = text.substr(slash + 1);
    }
    if (const std::uint16_t token = TxtLookupToken(n.c_str())) n = TokenVarName(token);
    if (!StatIsListVar(f.c_str(), n.c_str())) return;
    Copy9(folder, f);
    Copy9(name, n);
}

StatListChoice::StatListChoice(const GuiRect& rect, std::uint16_t id, std::uint16_t style,
                               const char* folder, const char* name,
                               const std::vector<int>& leaveOut, bool offerOne, bool showFolders)
    : GuiListBox(rect, id, style) {
    int selected = 0;
    items_ = StatListChoiceItems(folder, name, leaveOut, offerOne, showFolders, selected);
    std::vector<const char*> texts;
    for (const StatListItem& item : items_) texts.push_back(item.text.c_str());
    texts.push_back(nullptr);
    SetItems(texts.data());
    SelectByIndex(std::uint16_t(selected));
}

int StatListChoice::Chosen(char folder[9], char name[9]) const {
    const std::uint16_t index = SelectedIndex();
    if (index >= items_.size()) {
        std::memset(folder, 0, 9);
        std::memset(name, 0, 9);
        return 0;
    }
    StatListItemTarget(items_[index].text, folder, name);
    return items_[index].number;
}

int StatSortChosenLists(bool ascending, const std::vector<std::string>& folders,
                        const std::vector<std::string>& names) {
    if (folders.empty() || folders.size() != names.size()) return kCasInvalidDimension;
    const int base = StatListLength(folders[0].c_str(), names[0].c_str());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (StatListIsReadOnly(folders[i].c_str(), names[i].c_str())) return kErrLocked;
        const int n = StatListLength(folders[i].c_str(), names[i].c_str());
        if (n <= 0 || n != base) return kCasInvalidDimension;
    }
    std::vector<StatListRef> others;
    for (std::size_t i = 1; i < folders.size(); ++i)
        others.push_back({folders[i].c_str(), names[i].c_str()});
    const StatListRef key{folders[0].c_str(), names[0].c_str()};
    OsBusyBegin();
    const int count = int(others.size());
    const int code = ascending ? StatSortListsAscending(count, key, others.data())
                               : StatSortListsDescending(count, key, others.data());
    OsBusyEnd();
    return code;
}

StatListSelectDialog::StatListSelectDialog(const char* title, int position,
                                           const std::vector<int>& leaveOut)
    : OsDialog(1, 1, title, 0, GuiBorder::kThin, 0) {
    const GuiRect c = Client();
    const int text = position <= 0 ? kSelectListMessage : kSelectBaseMessage + position - 1;
    Add(new GuiTextBox(GuiRectOf(c.left + 5, c.top + 3, c.right - 5, c.top + 25), 0, kTextBoxStyle,
                       OsMessageText(text), 0),
        false);
    choice_ = new StatListChoice(GuiRectOf(c.left + 5, c.top + 27, c.right - 5, c.bottom - 20), kChoiceId,
                                 0, nullptr, nullptr, leaveOut, false, true);
    Add(choice_, false);
    StatAddDialogButtons(*this);
}

std::uint16_t StatListSelectDialog::Message(GuiMessage& message) {
    if (message.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        char f[9] = {}, n[9] = {};
        number_ = choice_->Chosen(f, n);
        folder_ = f;
        name_ = n;
    }
    return OsDialog::Message(message);
}

StatSortDialog::StatSortDialog(bool ascending)
    : OsDialog(1, 1, OsMessageText(ascending ? kAscendingTitle : kDescendingTitle), 0,
               GuiBorder::kThin, 0),
      ascending_(ascending) {
    const GuiRect c = Client();
    Add(new GuiTextBox(GuiRectOf(c.left + 7, c.top + 3, c.left + 115, c.top + 16), 0, kTextBoxStyle,
                       OsMessageText(kHowManyMessage), 0),
        false);
    count_ = new GuiListBox(GuiRectOf(c.left + 5, c.top + 27, c.right - 5, c.bottom - 20), kCountId, 0);
    static const char* const kCounts[] = {"1", "2", "3", "4", "5", "6", nullptr};
    count_->SetItems(kCounts);
    count_->SelectByIndex(0);
    Add(count_, false);
    StatAddDialogButtons(*this);
}

int StatRunSort(bool ascending) {
    auto* dialog = new StatSortDialog(ascending);
    const std::uint16_t end = dialog->Execute(true, false);
    const int count = int(dialog->CountList()->SelectedIndex()) + 1;
    const int code = end == GuiButtonId::kOk ? dialog->AskAndSort(count) : 0;
    delete dialog;
    return code;
}

int StatSortDialog::AskAndSort(int count) {
    std::vector<std::string> folders, names;
    std::vector<int> chosen;
    const std::string title = OsMessageText(ascending_ ? kAscendingTitle : kDescendingTitle);
    for (int i = 1; i <= count; ++i) {
        auto* select = new StatListSelectDialog(title.c_str(), count == 1 ? 0 : i, chosen);
        select->Execute(true, false);
        const bool ok = select->Number() != 0;
        const std::string folder = select->Folder(), name = select->Name();
        const int number = select->Number();
        delete select;
        if (!ok) return 0;  // Cancel ends the sort without an error
        int code = 0;
        if (StatListIsReadOnly(folder.c_str(), name.c_str())) code = kErrLocked;
        const int n = StatListLength(folder.c_str(), name.c_str());
        if (code == 0 && (n <= 0 || (!names.empty() &&
                                     n != StatListLength(folders[0].c_str(), names[0].c_str()))))
            code = kCasInvalidDimension;
        if (code != 0) {
            OsErrorBox(code, false);
            return code;
        }
        folders.push_back(folder);
        names.push_back(name);
        chosen.push_back(number);
    }
    const int code = StatSortChosenLists(ascending_, folders, names);
    if (code != 0) OsErrorBox(code, false);
    return code;
}

}  // namespace tl
