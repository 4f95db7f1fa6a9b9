// The dialog in which the Cash Flow page's user picks the list variable whose
// values become the cash flows.
#pragma once

#include <string>
#include <vector>

#include "os/os_dialog.h"

namespace tl {

class GuiListBox;

struct FinListItem {
    std::string text;  // "folder\name", or the built-in list's own name
    std::string folder;
    std::string name;
};

// The lists of the user's folders, then the built-in lists list1-list6 of
// "system" under their own names.
std::vector<FinListItem> FinListItems();

class FinListChooser : public OsDialog {
public:
    static constexpr std::uint16_t kListId = 3410;

    // On "OK" the chosen item's folder and name are copied to the outputs.
    FinListChooser(std::string& folder, std::string& name);

    std::uint16_t Message(GuiMessage& message) override;

    GuiListBox* List() const { return list_; }
    const std::vector<FinListItem>& Items() const { return items_; }

private:
    std::string& folder_;
    std::string& name_;
    std::vector<FinListItem> items_;
    GuiListBox* list_ = nullptr;
};

// Runs the chooser modally; true with the outputs set on "OK".
bool FinRunListChooser(std::string& folder, std::string& name);

}  // namespace tl
