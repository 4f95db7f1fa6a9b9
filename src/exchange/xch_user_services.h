// What the Exchange commands need of the desktop besides dialogs of their
// own: questions, the name dialogs, the folder chooser, the file manager and
// a watch of the home folder on disk. The Qt views implement them; while
// none is registered the core answers No, Cancel or nothing, so that no
// command changes anything on a guess.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tl {

class CNewFolderDialog;
class CAssistantOptionsDialog;
class CBackupListDialog;
class CHandheldWaitDialog;
class CRenameDialog;

inline constexpr int kXchWelcomeStart = 3;
inline constexpr int kXchWelcomeAddMore = 11;
inline constexpr char kXchWelcomeText[] =
    "Your data is in the Handheld Assistant.\n\nStart the assistant now to copy it to each Tallimor you "
    "connect, or add more data first.";

class Prompter {
public:
    virtual ~Prompter() = default;
    // Question icon with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A warning box with OK.
    virtual void Warn(const std::string& text) = 0;
    // The dialogs run modally; true when they ended with OK.
    virtual bool RunRename(CRenameDialog& dialog) = 0;
    virtual bool RunNewFolder(CNewFolderDialog& dialog) = 0;
    virtual bool RunBackupList(CBackupListDialog& dialog) = 0;
    virtual bool RunAssistantOptions(CAssistantOptionsDialog& dialog) = 0;
    // The offer after data first went into the Handheld Assistant folder:
    // kXchWelcomeStart or kXchWelcomeAddMore.
    virtual int RunAssistantWelcome() = 0;
    // Runs until "Finished", handing connected handhelds over as it waits.
    virtual void RunWaitDialog(CHandheldWaitDialog& dialog) = 0;
    // A busy cursor while a long change runs.
    virtual void SetWaitCursor(bool on) = 0;
};

// An open-file dialog: the file must exist, read-only files are not offered
// as such. The filter is "Name|patterns|...||" with ';' between patterns.
struct XchOpenFileRequest {
    std::string title;
    std::string folder;
    std::string defaultExtension;
    std::string filter;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The Home Folder dialog showing the path; the path it ended with on OK.
    virtual std::optional<std::string> ChooseHomeFolder(const std::string& current) = 0;
    // The chosen file; none when cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const XchOpenFileRequest& request) = 0;
};

// The desktop's file manager.
class ShellLauncher {
public:
    virtual ~ShellLauncher() = default;
    // Shows the file or folder selected in its folder.
    virtual void ShowItem(const std::string& path) = 0;
    virtual void ShowItemProperties(const std::string& path) = 0;
    virtual void OpenFolder(const std::string& path) = 0;
};

// Changes on disk, as the home folder's watch reports them.
inline constexpr int kXchShellRenameItem = 0x1;
inline constexpr int kXchShellCreate = 0x2;
inline constexpr int kXchShellDelete = 0x4;
inline constexpr int kXchShellMakeFolder = 0x8;
inline constexpr int kXchShellRemoveFolder = 0x10;
inline constexpr int kXchShellUpdateItem = 0x2000;
inline constexpr int kXchShellRenameFolder = 0x20000;

struct XchFolderChange {
    int event = 0;
    std::string path;
    std::string newPath;  // renames only
};

// Reports every change below one folder, recursively.
class FolderWatch {
public:
    virtual ~FolderWatch() = default;
    // Starts watching the folder (stopping any earlier watch); false when it
    // cannot be watched.
    virtual bool Watch(const std::string& folder) = 0;
    virtual void Stop() = 0;
    std::function<void(const XchFolderChange&)> onChange;
};

struct XchUserServices {
    Prompter* prompter = nullptr;
    FileChooser* chooser = nullptr;
    ShellLauncher* shell = nullptr;
    // Makes the home folder's watch; unset: no watch.
    std::function<std::unique_ptr<FolderWatch>()> makeFolderWatch;
    // Puts the names of items that Copy or Cut took on the desktop's
    // clipboard as text; unset: nothing goes there.
    std::function<void(const std::vector<std::string>& names)> offerNames;
};

// The registered services, else the headless ones.
Prompter& XchPrompter();
FileChooser& XchFileChooser();
ShellLauncher& XchShell();
void XchSetPrompter(Prompter* prompter);
void XchSetFileChooser(FileChooser* chooser);
void XchSetShell(ShellLauncher* shell);
void XchSetFolderWatchMaker(std::function<std::unique_ptr<FolderWatch>()> make);
std::unique_ptr<FolderWatch> XchMakeFolderWatch();
void XchSetNameOffer(std::function<void(const std::vector<std::string>& names)> offer);
// The names of the items of a Copy or Cut for other programs; the Exchange's
// own Paste goes on with its list.
void XchOfferNames(const std::vector<std::string>& names);

}  // namespace tl
