// The Exchange document: what the window's panes show and share for the
// document's whole life. It owns the item roots (the handhelds, "Computer"
// and a hidden root for PC files outside the "Computer" tree), the two glyph
// caches that draw handheld names, the bookkeeping of connected real
// handhelds, the clipboard list and the command table of the window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/items/xch_item.h"
#include "exchange/items/xch_listener.h"
#include "exchange/xch_glyph_cache.h"

namespace tl {

class CSelectionTracker;
class CTransferList;
class FolderWatch;
class XchWindow;
struct XchFolderChange;

inline constexpr char kXchProductName[] = "Tallimor Manager";

// Commands of the Exchange window that this document routes itself.
inline constexpr int kXchCmdSave = 57603;
inline constexpr int kXchCmdToggleHandhelds = 251;
inline constexpr int kXchCmdInstallAddinTo = 146;
inline constexpr int kXchCmdInstallAddin = 33054;
inline constexpr int kXchCmdBackupDevice = 33060;
inline constexpr int kXchCmdRestoreDevice = 33061;
inline constexpr int kXchCmdImportTo = 33089;
inline constexpr int kXchCmdImport = 33040;
inline constexpr int kXchCmdBackup = 32872;
inline constexpr int kXchCmdRestore = 32873;
inline constexpr int kXchCmdDelete = 32863;
inline constexpr int kXchCmdDeleteKey = 32773;
inline constexpr int kXchCmdAddVirtualHandheld = 33028;

// The hint that the views answer by toggling the handhelds pane.
inline constexpr int kXchHintToggleHandhelds = 0xFFFF;

// What an update handler decides for one command's menu entry or button.
struct XchCommandState {
    bool enabled = true;
    bool checked = false;
    // Set only when the handler names a target; else the menu keeps its text.
    bool hasText = false;
    std::string text;
};

// Routes command ids to their handlers and update handlers. Twin ids share
// their original's handler, and some also its update handler; while a job
// scope is open every command is disabled, since a command started from a
// pumped message would run inside the job.
class CommandRouter {
public:
    using Handler = std::function<void()>;
    using Update = std::function<void(XchCommandState&)>;

    void SetHandler(int id, Handler handler);
    void SetUpdate(int id, Update update);
    // From now on id runs the handler of original.
    void ShareHandler(int id, int original);
    // From now on id answers with the update handler of original.
    void ShareUpdate(int id, int original);
    // Both.
    void AddTwin(int id, int original);

    bool HasHandler(int id) const;
    // Runs the handler when the command is enabled; false when it did not run.
    bool Run(int id);
    // Disabled without a handler or while a job runs; else what the update
    // handler says (enabled when there is none).
    XchCommandState State(int id);
    // Only the update handler's rule, for handlers that start from another's.
    void ApplyUpdate(int id, XchCommandState& state);

private:
    static int Resolve(const std::map<int, int>& twins, int id);

    std::map<int, Handler> handlers_;
    std::map<int, Update> updates_;
    std::map<int, int> handlerTwins_;
    std::map<int, int> updateTwins_;
};

// A view of the document: told when the document broadcasts a hint.
class CXchDocumentView {
public:
    virtual ~CXchDocumentView() = default;
    virtual void OnDocumentUpdate(int hint) = 0;
};

class CQExchangeDocument {
public:
    CQExchangeDocument();
    ~CQExchangeDocument();
    CQExchangeDocument(const CQExchangeDocument&) = delete;
    CQExchangeDocument& operator=(const CQExchangeDocument&) = delete;

    CGlyphCache* BasicGlyphs() { return &basicGlyphs_; }
    CGlyphCache* BoldGlyphs() { return &boldGlyphs_; }

    CExchangeItemRef GetTallimorsRoot() const { return roots_[0]; }
    CExchangeItemRef GetComputerRoot() const { return roots_[1]; }
    CExchangeItemRef GetOutsideFilesRoot() const { return roots_[2]; }
    // The handhelds root's child of kind 11; empty when there is none.
    CExchangeItemRef AssistantFolder() const;
    // The running virtual handheld as the root of a tree of its own, made on
    // first use.
    CExchangeItemRef ActiveDocumentRoot();

    // The override tracker's current item, else the focused one's, else none.
    CExchangeItemRef CurrentItem() const;
    // The current item's device when that is a real handheld, else the item.
    CExchangeItemRef CurrentDevice() const;
    // The item of the "Computer" tree with that PC path (case-blind), loading
    // folders on the way; else the outside-files root's item for it.
    CExchangeItemRef FindItemForPath(const std::string& path);
    // The same without the outside-files root: none when the tree lacks it.
    CExchangeItemRef FindInComputerTree(const std::string& path);

    // The tracker that commands use in place of the focused pane's while a
    // context menu is open; null otherwise.
    CSelectionTracker* OverrideTracker() const { return overrideTracker_; }
    void SetOverrideTracker(CSelectionTracker* tracker) { overrideTracker_ = tracker; }
    CSelectionTracker* FocusedTracker() const { return focusedTracker_; }
    void SetFocusedTracker(CSelectionTracker* tracker) { focusedTracker_ = tracker; }
    // A pane that goes forgets its tracker here.
    void ForgetTracker(CSelectionTracker* tracker);

    // "Tallimor%d" with the smallest free number from 1, which is taken.
    std::string NewRealHandheldName();
    // Makes the item of a real handheld that was opened; device names it for
    // the back-end maker, the handle and notification for later removal.
    void AddRealHandheld(std::uint32_t handle, std::uint32_t notification, const std::string& device);
    // Disconnects and removes the item of that handle, freeing its number.
    void RemoveRealHandheld(std::uint32_t handle);
    // Disconnects every real handheld, saying so while any is connected.
    void DisconnectAll();
    int UsedNumber(int n) const;
    std::size_t DeviceCount() const { return devices_.size(); }

    // Brings the window to the front when a handheld arrives. Default: nothing.
    void SetBringToFront(std::function<void()> bring) { bringToFront_ = std::move(bring); }
    // Gives up a device notification that a removed handheld had. Default: nothing.
    void SetReleaseNotification(std::function<void(std::uint32_t)> release) { release_ = std::move(release); }

    CTransferList* Clipboard() const { return clipboard_.get(); }
    // Replaces the clipboard list (null: none).
    void SetClipboard(std::unique_ptr<CTransferList> list);
    // The transfer job puts the clipboard list into the target; the list
    // stays while the job runs, even when a move empties it.
    bool PasteClipboardInto(CExchangeItemRef target);

    // The selection that commands work on: the context menu's, else the
    // focused pane's; null when there is none.
    CSelectionTracker* CurrentSelection() const;
    // The Rename dialog for the item; on OK its new name, events 3 on it and
    // 7 on its parent.
    void RenameItem(CExchangeItemRef item);
    // The items of the importable files among dropped paths, in order.
    std::unique_ptr<CTransferList> MakeDropList(const std::vector<std::string>& paths);
    // Set while a "to Tallimors" transfer runs.
    int AssistantTransfer() const { return assistantTransfer_; }
    void SwitchAssistantTransfer() { assistantTransfer_ = !assistantTransfer_; }

    // New Folder, Import and Activate Document on the current item.
    void OnNewFolder();
    void OnImport();
    void OnActivateDocument();
    // The add-in chooser; the chosen add-in copied into the target. False
    // when cancelled or the file is no add-in.
    bool InstallAddIn(CExchangeItemRef target);
    // The folder's item for that file: made empty when there is no such
    // file, else the file copied into the folder.
    CExchangeItemRef GetOrCreateFileItem(CExchangeItemRef folder, const std::string& path);
    // A new empty virtual handheld in the focused folder.
    void OnAddVirtualTallimor();
    // The add-in chooser, the add-in going to the command's device.
    void OnInstallAddIn();
    // Backs up the command's device.
    void OnBackup();
    // Restores a backup into the command's device: a connected real handheld
    // (asking first whether to erase it) or the Handheld Assistant folder.
    void OnRestoreTo();
    // Backs up every handheld connected until the user clicks "Finished";
    // no version message interrupts meanwhile.
    void OnStartAutoBackup();
    // The Handheld Assistant: the options dialog, then (on OK) the wait
    // dialog copying the folder into each handheld connected meanwhile; no
    // version message interrupts it.
    void StartAssistant();
    // The assistant starts when the running transfer into its folder ends well.
    void StartAssistantAfterTransfer(bool on) { assistantAfterTransfer_ = on; }
    void SuspendDeviceSubscriptions();
    void ResumeDeviceSubscriptions();
    void OnStartAssistant();
    void OnClearContents();
    // Fill the assistant folder, then start the assistant.
    void OnImportToTallimorsAlt();
    void OnPasteToTallimors();
    void OnInstallAddInToTallimors();
    // A backup through the assistant, the folder's own contents put aside
    // meanwhile.
    void OnRestoreToTallimors();
    // Tells the "Computer" tree that the item is to be the running document.
    void ActivateItem(CExchangeItemRef item);

    // The home folder: a new one chosen keeps its item (events 24, 1, 0, 7
    // and 4 on it); the setting follows a renamed home item.
    void OnChangeHomeFolder();
    void OnBrowseBackups();
    void OnHomeFolderItemChanged(CExchangeItemRef item);
    // The backups folder's item, made under the home folder's when missing.
    CExchangeItemRef GetBackupsFolderItem();
    int CopyIntoBackups(CExchangeItemRef handheld, const std::string& name, XchWindow* jobWindow);
    int CopyFromBackup(CExchangeItemRef target, const std::string& name, int automaticAnswers);

    // Watches the folder on disk (a new call replaces the watch); each
    // change is walked into the "Computer" tree.
    void WatchHomeFolder(const std::string& path);
    bool Watching() const { return watch_ != nullptr; }
    void OnShellChange(const XchFolderChange& change);
    void OnShellCreate(const std::string& path);
    void OnShellUpdate(const std::string& path);
    void OnShellDelete(const std::string& path);
    void OnShellNewFolder(const std::string& path);
    void OnShellRename(const std::string& oldPath, const std::string& newPath);

    // The handhelds pane: the user's choice, and the real handhelds online.
    int PaneShown() const { return paneShown_; }
    void SetPaneShown(int shown) { paneShown_ = shown; }
    int OnlineCount() const { return onlineCount_; }
    void SetOnlineCount(int count) { onlineCount_ = count; }

    CommandRouter& Commands() { return commands_; }
    void AddView(CXchDocumentView* view);
    void RemoveView(CXchDocumentView* view);
    void UpdateAllViews(int hint);

private:
    void OnVersionCheck(CExchangeItemRef item);
    void OnItemRemoved(CExchangeItemRef item);
    void OnCollapsing(CExchangeItemRef item);
    void OnTransferDone(CExchangeItemRef item);
    void AddCommands();
    void DropClipboardIfEmpty();

    CListenerList<CQExchangeDocument> hub_;
    CGlyphCache basicGlyphs_;
    CGlyphCache boldGlyphs_;
    std::vector<std::uint8_t> usedNumbers_{0};
    // Each device's item and the number its name was given (0: none), so a
    // removal frees exactly that number whatever the handheld is called now.
    struct Device {
        CExchangeItemRef item;
        int number = 0;
    };
    std::map<std::uint32_t, Device> devices_;
    std::map<std::uint32_t, std::uint32_t> notifications_;
    std::unique_ptr<CExchangeListener> versionListener_;
    std::array<CExchangeItemRef, 4> roots_;
    CExchangeItemRef activeDocumentRoot_;
    CSelectionTracker* focusedTracker_ = nullptr;
    CSelectionTracker* overrideTracker_ = nullptr;
    std::unique_ptr<CTransferList> clipboard_;
    int clipboardHeld_ = 0;
    int assistantTransfer_ = 0;
    bool assistantAfterTransfer_ = false;
    std::unique_ptr<FolderWatch> watch_;
    int onlineCount_ = 0;
    int paneShown_ = 0;
    std::function<void()> bringToFront_;
    std::function<void(std::uint32_t)> release_;
    CommandRouter commands_;
    std::vector<CXchDocumentView*> views_;
    // The name the last AddRealHandheld gave, for its device entry.
    int lastNumber_ = 0;
};

}  // namespace tl
