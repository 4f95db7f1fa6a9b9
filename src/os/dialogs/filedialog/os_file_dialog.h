// OsFileDialog: the handheld's Open/Save dialog. It lists the user folders
// of the main memory as a check tree whose folders open into their variables
// of one type (and a filter's choice), takes a name of at most 8 bytes, and
// answers with the chosen folder and name in the caller's two strings. From
// its File and Search menus and its tool bar it also creates, renames,
// deletes, moves, locks and unlocks folders and variables and searches the
// tree by name. Every store operation goes through its stream device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/mb_string.h"
#include "os/dialogs/filedialog/os_file_texts.h"
#include "os/os_dialog.h"

namespace tl {

class GuiBottomBar;
class GuiCheckTree;
class GuiCheckTreeEntry;
class GuiEditLineEx;
class GuiTextButton;
class OsFileFilter;
class StreamDevice;

namespace OsFileDialogMode {
constexpr std::int32_t kOpen = 0;
constexpr std::int32_t kSave = 1;
constexpr std::int32_t kOpenOrSave = 2;
}  // namespace OsFileDialogMode

// The commands of the menus and the tool bar; each arrives as the signal
// 128 + 16 c + 8.
namespace OsFileCommand {
constexpr std::uint16_t kGoToMain = 100;
constexpr std::uint16_t kDelete = 101;
constexpr std::uint16_t kRename = 102;
constexpr std::uint16_t kMove = 103;
constexpr std::uint16_t kSearch = 104;
constexpr std::uint16_t kSearchNext = 105;
constexpr std::uint16_t kCreateFolder = 106;
constexpr std::uint16_t kLock = 107;
constexpr std::uint16_t kUnlock = 108;
}  // namespace OsFileCommand

class OsFileDialog : public OsDialog {
public:
    static constexpr std::uint16_t kNameFieldId = 2;
    static constexpr int kNameBytes = 8;
    static constexpr std::uint16_t kEntryStyle = 0xA041;
    static constexpr std::uint16_t kFirstEntryId = 2;

    // The strings stay the caller's; an empty folder string starts in "main".
    // The title is a message id: "Files" unless the caller names its data
    // ("Picture", "Verify", ...).
    OsFileDialog(MbString* name, MbString* folder, std::int32_t mode, std::uint8_t type,
                 int title = OsFileText::kFiles);
    ~OsFileDialog() override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    // 1002 Open, 1006 Save or 1003 Cancel; the dialog stays for its caller
    // to delete.
    virtual std::uint16_t RunModal() override;

    // ---- the operations derived dialogs override, in slot order ----
    virtual void FillList(GuiCheckTree& list, const char* folder, std::uint16_t& counter, int level);
    virtual int AskMoveTarget(MbString& folder);
    virtual void DeleteItems();
    virtual void RenameItem();
    virtual int CreateFolderInStore(const char* name);
    virtual int CreateFolder();
    virtual int AddNewFolder();
    virtual void MoveItems();
    virtual int Query() { return 0; }
    virtual int NameLimit() const { return kNameBytes; }
    virtual void SetName(const char* text);
    virtual void SetFolder(const char* text);
    virtual MbString GetName() const;
    virtual MbString GetFolder() const;
    virtual MbString GetShownName() const { return GetName(); }
    virtual MbString GetShownFolder() const { return GetFolder(); }

    void SetFilter(OsFileFilter* filter);
    void SetDevice(StreamDevice* device);

    // ---- what the tests and the commands reach ----
    void Refill();
    void LockItems(bool lock);
    void Search();
    void SearchNext();
    void GoToMain();
    // Open or Save of the name field; true when the dialog may close.
    bool ConfirmOverwrite(bool save);

    GuiCheckTree* Tree() const { return tree_; }
    GuiEditLineEx* NameField() const { return nameField_; }
    GuiBottomBar* OwnBottomBar() const { return ownBar_; }
    StreamDevice* Device() const { return device_; }
    const MbString& SearchText() const { return searchText_; }
    void SetSearchText(const char* text) { searchText_ = MbString(text); }
    bool SearchWraps() const { return wrap_ != 0; }
    std::int32_t Mode() const { return mode_; }
    void SetRootRestriction(const char* folder) { root_ = MbString(folder); }

    // The folder entry of that name (the top level and open folders, exact
    // names), and the entry of a name in a folder's list.
    GuiCheckTreeEntry* FindFolderEntry(const char* name) const;
    static GuiCheckTreeEntry* FindIn(GuiCheckTree* list, const char* name);

private:
    void Build();
    void PlaceButtons(int width, int bottom);
    void SelectEntry(GuiCheckTreeEntry* entry);
    void SyncFolder();
    void UpdateNames();
    void ShowNames();
    void ExpandFocusedFolder();
    void FocusEntry(GuiCheckTreeEntry* entry);
    void FocusName();
    void FocusShownName();
    void RedrawAll();
    void ShowDeviceError(const char* title);
    void FindNext(bool fromTop);
    bool HasSelection() const;
    bool HasFileSelection() const;
    // The checked entries, or the current one when nothing is checked.
    template <typename Visit>
    void VisitSelectedFiles(Visit visit);
    GuiCheckTreeEntry* EntryWithId(std::uint16_t id) const;

    OsFileFilter* filter_ = nullptr;
    StreamDevice* device_ = nullptr;
    GuiCheckTree* tree_ = nullptr;
    GuiObject* savedBar_ = nullptr;
    GuiObject* savedBarParent_ = nullptr;
    GuiBottomBar* ownBar_ = nullptr;
    GuiEditLineEx* nameField_ = nullptr;
    MbString* name_;
    MbString* folder_;
    MbString root_;
    MbString searchText_;
    GuiTextButton* openButton_ = nullptr;
    GuiTextButton* saveButton_ = nullptr;
    GuiTextButton* cancelButton_ = nullptr;
    std::int32_t mode_;
    std::uint8_t type_;
    std::uint8_t wrap_ = 0;
    std::uint16_t counter_ = kFirstEntryId;
};

// Replaces the dialog's filter and device (the old ones are deleted).
void OsFileDialogSetFilter(OsFileDialog* dialog, OsFileFilter* filter);

}  // namespace tl
