// The Stat List editor's pickers and Sort dialogs: the list-name picker (the
// six default lists, the other lists shown in columns, the current list and
// optionally the constant "1"), the list selection dialog built on it, and
// the Sort dialog that asks how many lists and which, then sorts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_list_box.h"
#include "os/os_dialog.h"

namespace tl {

// An item of a list-name picker: its number and text.
struct StatListItem {
    int number = 0;
    std::string text;
};

// The items offered for the current reference (empty folder and name for
// none), leaving out the numbers in `leaveOut`; "1" goes in front when asked.
// `selected` receives the position to select.
std::vector<StatListItem> StatListChoiceItems(const char* folder, const char* name,
                                              const std::vector<int>& leaveOut, bool offerOne,
                                              bool showFolders, int& selected);
// The folder and name an item text stands for: "folder\name", or a name of
// "system" (a command-token name becomes its 2-byte code). The item "1" and
// a name that is no existing list give empty texts.
// The OK (or the given message's) and Cancel buttons of the statistics
// dialogs: 40 wide, 15 to 3 above the client's bottom.
void StatAddDialogButtons(OsDialog& dialog, int okMessage = 93);

void StatListItemTarget(const std::string& text, char folder[9], char name[9]);

class StatListChoice : public GuiListBox {
public:
    StatListChoice(const GuiRect& rect, std::uint16_t id, std::uint16_t style, const char* folder,
                   const char* name, const std::vector<int>& leaveOut, bool offerOne,
                   bool showFolders);
    // The chosen folder and name, and the chosen item's number.
    int Chosen(char folder[9], char name[9]) const;
    const std::vector<StatListItem>& Items() const { return items_; }

private:
    std::vector<StatListItem> items_;
};

// Checks the chosen lists and sorts them by the first: 47 a read-only list,
// 9 an empty list or one whose length differs from the first's, or the
// sort's own code. Nothing changes on an error.
int StatSortChosenLists(bool ascending, const std::vector<std::string>& folders,
                        const std::vector<std::string>& names);

class StatListSelectDialog : public OsDialog {
public:
    static constexpr std::uint16_t kChoiceId = 100;
    // `position` 0 for a single list, else 1 (the base list) to 6.
    StatListSelectDialog(const char* title, int position, const std::vector<int>& leaveOut);
    std::uint16_t Message(GuiMessage& message) override;
    StatListChoice* Choice() const { return choice_; }
    // The choice when the dialog ended with OK.
    const std::string& Folder() const { return folder_; }
    const std::string& Name() const { return name_; }
    int Number() const { return number_; }

private:
    StatListChoice* choice_ = nullptr;
    std::string folder_;
    std::string name_;
    int number_ = 0;
};

class StatSortDialog : public OsDialog {
public:
    static constexpr std::uint16_t kCountId = 100;
    explicit StatSortDialog(bool ascending);
    bool Ascending() const { return ascending_; }
    GuiListBox* CountList() const { return count_; }

    // After OK: asks for each list in turn and sorts; 0, or the code shown.
    int AskAndSort(int count);

private:
    bool ascending_;
    GuiListBox* count_ = nullptr;
};

// Sort(Ascending) and Sort(Descending): the dialog, then the lists; 0 when
// sorted or cancelled, else the code shown.
int StatRunSort(bool ascending);

}  // namespace tl
