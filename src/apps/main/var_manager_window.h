// VarManagerWindow: the Variable Manager, run modally. It lists the main
// memory's folders in a drop-down list and the chosen folder's variables
// (name, type text, size) below. Closing it answers 1000 and changes nothing;
// "OK" on a variable types "folder\name" into the edit field that had the
// focus when the window opened and answers 1002.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "os/os_dialog.h"

namespace tl {

class GuiItemList;
class GuiListBox;
class GuiWatch;

// The text a variable's type shows under ("Function" for a user function);
// the same names as the PC side's lists.
const char* VarTypeText(std::uint8_t type);

class VarManagerWindow : public OsDialog {
public:
    static constexpr std::uint16_t kTitleText = 154;
    static constexpr std::uint16_t kFolderListId = 2503;
    static constexpr std::uint16_t kVariableListId = 2504;

    struct Variable {
        std::string name;
        std::uint8_t type = 0;
        std::uint32_t size = 0;
    };

    VarManagerWindow();
    ~VarManagerWindow() override;

    std::uint16_t Message(GuiMessage& message) override;

    // Lists the folder's variables (item n is variable n - 1); a folder that
    // is missing or fails its check lists none.
    void ShowFolder(const std::string& folder);
    // Makes the variable (item number, from 1) the current one.
    void SelectVariable(std::uint16_t item);
    // Types the current variable's "folder\name" into the field that had the
    // focus; false (and nothing typed) without a current variable.
    bool ChooseCurrent();

    const std::vector<std::string>& Folders() const { return folders_; }
    const std::string& Folder() const { return folder_; }
    const std::vector<Variable>& Variables() const { return variables_; }
    GuiListBox* FolderList() const { return folderList_; }
    GuiItemList* VariableList() const { return variableList_; }

private:
    void ListFolders();

    GuiListBox* folderList_ = nullptr;
    GuiItemList* variableList_ = nullptr;
    std::unique_ptr<GuiWatch> field_;
    std::vector<std::string> folders_;
    std::string folder_;
    std::vector<Variable> variables_;
};

}  // namespace tl
