// The Program application's file dialog: a type, a folder and a name, for
// opening (mode 1), creating (2), saving under another name or as a backup
// (3), or choosing only the type of a fixed folder and name (4).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/os_dialog.h"

namespace tl {

class GuiEditLine;
class GuiListBox;
class GuiPrompt;

// The dialog's types: 0 program, 2 text, 3 function.
enum PrgFileType : int { kPrgFileProgram = 0, kPrgFileText = 2, kPrgFileFunction = 3 };

enum PrgFileDialogMode : int {
    kPrgFileOpen = 1,
    kPrgFileNew = 2,
    kPrgFileSaveAs = 3,
    kPrgFileTypeOnly = 4,
};

namespace PrgFileDialogId {
constexpr std::uint16_t kTypeList = 1;
constexpr std::uint16_t kFolderList = 2;
constexpr std::uint16_t kName = 3;  // the name list (mode 1) or entry (modes 2, 3)
}  // namespace PrgFileDialogId

namespace PrgFileDialogMsg {
constexpr std::uint16_t kTypeChanged = 157;
constexpr std::uint16_t kFolderChanged = 173;
constexpr std::uint16_t kNameChanged = 189;  // the name list's choice, or EXE in the entry
constexpr std::uint16_t kOk = 16168;
}  // namespace PrgFileDialogMsg

// The Program Editor's type of a dialog type: text 0, function 2, program 1.
int PrgEditorTypeOfFileType(int fileType);

class PrgNewFileDialog : public OsDialog {
public:
    PrgNewFileDialog(const char* title, const char* folder, const char* name, int type, int mode);

    std::uint16_t Message(GuiMessage& message) override;

    const std::string& Folder() const { return folder_; }
    const std::string& Name() const { return name_; }
    int Type() const { return type_; }
    int Mode() const { return mode_; }
    GuiListBox* TypeList() const { return typeList_; }
    GuiListBox* FolderList() const { return folderList_; }
    GuiListBox* NameList() const { return nameList_; }
    GuiEditLine* NameEntry() const { return nameEntry_; }
    const std::vector<std::string>& Names() const { return names_; }

    // What OK checks: true when the dialog may close with OK (an error or
    // the locked question was shown otherwise).
    bool Accept();

private:
    void FillNames();
    int ListType() const;

    int mode_;
    int type_;
    std::string folder_;
    std::string name_;
    std::vector<std::string> folders_;
    std::vector<std::string> names_;
    GuiListBox* typeList_ = nullptr;
    GuiListBox* folderList_ = nullptr;
    GuiListBox* nameList_ = nullptr;
    GuiEditLine* nameEntry_ = nullptr;
};

// Runs the dialog; true on OK, with folder (9 bytes), name (9 bytes) and
// type taken from it.
bool PrgRunFileDialog(const char* title, char* folder, char* name, int* type, int mode);

}  // namespace tl
