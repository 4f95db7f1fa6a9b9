// The dialogs and message boxes the host shows, behind a port so that tests
// script the answers. The program installs the Qt one.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

enum class HostIcon { kInformation, kWarning, kError, kQuestion };
enum class HostButtons { kOk, kYesNo };

inline constexpr int kHostAnswerOk = 1;
inline constexpr int kHostAnswerYes = 6;
inline constexpr int kHostAnswerNo = 7;

// Flags of the file dialog.
inline constexpr std::uint32_t kFileMustExist = 0x1000;
inline constexpr std::uint32_t kFileOverwritePrompt = 0x0002;
inline constexpr std::uint32_t kFileHideReadOnly = 0x0004;
inline constexpr std::uint32_t kFileNewDocumentFlags = 0xA002;

struct HostFileDialogRequest {
    bool save = false;
    std::string title;  // empty: the dialog's own
    // Pairs "description|patterns|", patterns separated by ';'.
    std::string filter;
    std::string folder;  // where it starts
    std::string defaultExtension;
    std::uint32_t flags = 0;
};

class HostUi {
public:
    virtual ~HostUi() = default;
    virtual int MessageBox(const std::string& text, HostIcon icon, HostButtons buttons) = 0;
    // The chosen path, empty on Cancel.
    virtual std::string FileDialog(const HostFileDialogRequest& request) = 0;
    // The chosen folder, empty on Cancel.
    virtual std::string FolderDialog(const std::string& folder) = 0;
};

// The installed port; with none, every box is answered with its first button
// and every dialog is cancelled.
HostUi& HostCurrentUi();
void HostSetUi(HostUi* ui);

// The Qt dialogs of the program.
class QtHostUi final : public HostUi {
public:
    int MessageBox(const std::string& text, HostIcon icon, HostButtons buttons) override;
    std::string FileDialog(const HostFileDialogRequest& request) override;
    std::string FolderDialog(const std::string& folder) override;
};

// "A (*.x;*.y)|*.x;*.y|B (*.z)|*.z|" as Qt's "A (*.x *.y);;B (*.z)".
std::string HostQtFilter(const std::string& filter);

}  // namespace tl
