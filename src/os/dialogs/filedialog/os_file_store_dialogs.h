// The small dialogs of the file dialog's store commands: the new name of a
// folder or variable, the folder that Move moves to, and the search text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/os_dialog.h"

namespace tl {

class GuiEditLineEx;

// The old name over an edit field holding a copy of it; OK (1002) copies a
// non-empty text into the caller's buffer, Cancel answers 1003.
class OsFileRenameDialog : public OsDialog {
public:
    static constexpr std::uint16_t kEditId = 2503;

    OsFileRenameDialog(const char* title, const char* oldName, int limit, std::string* result);
    std::uint16_t Message(GuiMessage& message) override;
    GuiEditLineEx* Edit() const { return edit_; }

private:
    GuiEditLineEx* edit_ = nullptr;
    GuiObject* ok_ = nullptr;
    std::string* result_;
};

// The folders Move offers: the user folders, sorted, without "library" and
// "Nofo"; and the one to start on: the current folder ("main" for those two).
std::vector<std::string> OsMoveTargetFolders();
std::string OsMoveTargetStart();

// The search text: Search (1006) from the top, Next (1007) after the current
// entry, Cancel (1003); an empty text keeps the dialog open.
class OsFileSearchDialog : public OsDialog {
public:
    static constexpr std::uint16_t kEditId = 3002;
    static constexpr int kTextBytes = 3072;

    OsFileSearchDialog(const char* text, std::string* result);
    std::uint16_t Message(GuiMessage& message) override;
    GuiEditLineEx* Edit() const { return edit_; }

private:
    GuiEditLineEx* edit_ = nullptr;
    std::string* result_;
};

}  // namespace tl
