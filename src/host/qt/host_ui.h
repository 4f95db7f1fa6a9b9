// The dialogs and message boxes the host shows, behind a port so that tests
// script the answers. The program installs the Qt one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

enum class HostIcon { kInformation, kWarning, kError, kQuestion };
enum class HostButtons { kOk, kYesNo, kYesNoCancel };

inline constexpr int kHostAnswerOk = 1;
inline constexpr int kHostAnswerCancel = 2;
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
    // An open dialog with multiple selection: the chosen paths, none on Cancel.
    virtual std::vector<std::string> FileDialogMulti(const HostFileDialogRequest& request) {
        std::string path = FileDialog(request);
        if (path.empty()) return {};
        return {path};
    }
    // A box titled "Error" with the error icon and an OK button.
    virtual void ErrorBox(const std::string& text) {
        MessageBox(text, HostIcon::kError, HostButtons::kOk);
    }
    // Opens a web address or a file with the desktop's application for it;
    // false when nothing opened it.
    virtual bool OpenUrl(const std::string& target) {
        (void)target;
        return false;
    }
};

// The installed port; with none, every box is answered with its first button
// (a Yes/No/Cancel box with No, so that nothing waits on a dialog nobody
// sees) and every dialog is cancelled.
HostUi& HostCurrentUi();
void HostSetUi(HostUi* ui);

// The Qt dialogs of the program.
class QtHostUi final : public HostUi {
public:
    int MessageBox(const std::string& text, HostIcon icon, HostButtons buttons) override;
    std::string FileDialog(const HostFileDialogRequest& request) override;
    std::string FolderDialog(const std::string& folder) override;
    std::vector<std::string> FileDialogMulti(const HostFileDialogRequest& request) override;
    void ErrorBox(const std::string& text) override;
    bool OpenUrl(const std::string& target) override;
};

// HostErrorBox: the installed port's error box.
void HostErrorBox(const std::string& text);

// "A (*.x;*.y)|*.x;*.y|B (*.z)|*.z|All Files|*.*|" as Qt's
// "A (*.x *.y);;B (*.z);;All Files (*)": the pattern half is the pattern.
std::string HostQtFilter(const std::string& filter);

}  // namespace tl
