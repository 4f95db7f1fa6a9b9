// VarFolderDialog: the folder-choice dialog of the Variable Manager, and the
// frame that the Move folder dialogs build on. A text over a drop-down list of
// folders, "OK" (1002) and "Cancel" (1003). The caller fills the list; each
// choice in it copies the chosen folder's name (8 bytes, NUL-padded) into the
// caller's result buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/os_dialog.h"

namespace tl {

class GuiListBox;

class VarFolderDialog : public OsDialog {
public:
    static constexpr std::uint16_t kListId = 2503;
    static constexpr int kNameBytes = 8;

    // result holds kNameBytes bytes and must outlive the dialog.
    VarFolderDialog(const char* title, const char* text, char* result);

    // Replaces the list by these folder names (items 1, 2, 3...).
    void SetFolders(const std::vector<std::string>& names);
    // The same from folder records of 22 bytes, name first (as the main
    // memory's folder list gives them).
    void SetFolderRecords(const std::uint8_t* records, int count);

    std::uint16_t Message(GuiMessage& message) override;

    GuiListBox* List() const { return list_; }
    const std::vector<std::string>& Folders() const { return folders_; }

private:
    void Choose(std::uint16_t item);

    GuiListBox* list_ = nullptr;
    char* result_;
    std::vector<std::string> folders_;
};

}  // namespace tl
