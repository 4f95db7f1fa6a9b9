// GrfStoreRecallDialog: asks for a folder and a variable of one kind
// (picture, list or graph memory), as a new name to store under or as an
// existing variable to recall. The caller's buffers receive the folder and
// the name (each at least 9 bytes) when it closes with OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/os_dialog.h"

namespace tl {

class GrfEditLine;
class GuiListBox;

// 1 after showing "Locked or Protected" when the variable exists and is
// locked or protected; else 0.
int GrfCheckTargetLocked(const char* folder, const char* name);

class GrfStoreRecallDialog : public OsDialog {
public:
    static constexpr int kStore = 0;
    static constexpr int kRecall = 1;
    static constexpr std::uint8_t kKindPicture = 77;
    static constexpr std::uint8_t kKindList = 10;
    static constexpr std::uint16_t kFolderListId = 2083;
    static constexpr std::uint16_t kNameId = 2084;
    static constexpr int kMaxNameBytes = 8;

    GrfStoreRecallDialog(const char* title, char* folderOut, char* nameOut, std::uint8_t kind,
                         int mode);
    // The store form that brings up the letters keyboard.
    static GrfStoreRecallDialog* GrfStoreRecallDialogStore(const char* title, char* folderOut,
                                                           char* nameOut, std::uint8_t kind);

    std::uint16_t Message(GuiMessage& message) override;

    const std::vector<std::string>& Folders() const { return folders_; }
    const std::vector<std::string>& Names() const { return names_; }
    GuiListBox* FolderList() const { return folderList_; }
    GuiListBox* NameList() const { return nameList_; }
    GrfEditLine* NameEdit() const { return nameEdit_; }

private:
    GrfStoreRecallDialog(const char* title, char* folderOut, char* nameOut, std::uint8_t kind,
                         int mode, int keyboardMode);
    void Build();
    void FillFolders();
    void FillNames(const std::string& folder);
    // The selected folder's name; empty for none.
    std::string SelectedFolder() const;
    // The checks of OK; true when the dialog may close.
    bool Accept();

    int mode_;
    std::uint8_t kind_;
    char* folderOut_;
    char* nameOut_;
    std::vector<std::string> folders_;
    std::vector<std::string> names_;
    GuiListBox* folderList_ = nullptr;
    GuiListBox* nameList_ = nullptr;
    GrfEditLine* nameEdit_ = nullptr;
};

}  // namespace tl
