// The Setup dialogs of the graphing applications: Graph Format (graph and
// table settings on two tabs) and 3D Format. Both can choose a background
// picture, Graph Format also stored lists as table sources; the variable is
// chosen in Select Data, whose choice is written at once (Cancel of the
// Setup dialog does not undo it).
#pragma once

#include <cstdint>
#include <string>

#include "os/dialogs/setup/os_setup_basic.h"

namespace tl {

class GuiTabPanel;

// The setting lists of "system": "StupPict" (folder, name of the background
// picture) and "StupList" (folder, name of the table-variable list, then of
// the summary-table list), 12-byte text elements.
inline constexpr const char* kOsSetupPictureList = "StupPict";
inline constexpr const char* kOsSetupTableList = "StupList";
inline constexpr int kOsSetupVarBytes = 12;

// The text a choice list shows for a chosen variable: "folder\name", or
// "(Undefined)" when its defined-flag is 0 or the folder is empty. first is
// the element that holds the folder.
std::string OsSetupVariableText(const char* list, int first, int definedFlag);

class OsSelectDataDialog : public OsFolderChoiceDialog {
public:
    static constexpr int kLists = 0;
    static constexpr int kPictures = 1;
    static constexpr std::uint16_t kFolderListId = 2083;
    static constexpr std::uint16_t kNameListId = 2084;

    // The buffers (12 bytes each) get the folder and the variable on OK.
    OsSelectDataDialog(int mode, std::uint8_t* folderOut, std::uint8_t* nameOut);

    std::uint16_t Message(GuiMessage& message) override;
    // The names of the variables of the mode's type in the folder.
    void FillNames(const char* folder);

    GuiListBox* NameList() const { return nameList_; }

protected:
    void StoreControls() override {}
    void DefaultControls() override {}

private:
    int mode_;
    std::uint8_t* folderOut_;
    std::uint8_t* nameOut_;
    GuiListBox* nameList_ = nullptr;
};

// One list that can name a chosen variable: which list, its variable and
// selection items, its defined-flag, stored-position flag and elements.
struct OsSetupVarChoice {
    GuiListBox* list = nullptr;
    int variableItem;
    int selectItem;
    int definedFlag;
    int positionFlag;
    const char* setting;
    int firstElement;
    int mode;  // of Select Data
};

class OsSetupGraphFormatDialog : public OsSetupDialog {
public:
    static constexpr std::uint16_t kPanelId = 1282;
    static constexpr std::uint16_t kAxesId = 1091;
    static constexpr std::uint16_t kBackgroundId = 1086;
    static constexpr std::uint16_t kCellWidthId = 1087;
    static constexpr std::uint16_t kTableVarId = 1088;
    static constexpr std::uint16_t kSummaryId = 1089;
    static constexpr std::uint16_t kSecondDerivId = 1090;
    static constexpr std::uint16_t kStatAutoId = 1076;

    OsSetupGraphFormatDialog();

    std::uint16_t Message(GuiMessage& message) override;

    GuiTabPanel* Panel() const { return panel_; }
    GuiListBox* List(std::uint16_t id) const;
    // The check box of a setup flag (13-15, 17, 18, 21-25).
    GuiCheckBox* BoxOfFlag(int flag) const;

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:

    GuiTabPanel* panel_ = nullptr;
    GuiListBox* axes_ = nullptr;
    GuiListBox* cellWidth_ = nullptr;
    GuiListBox* secondDeriv_ = nullptr;
    GuiCheckBox* statAuto_ = nullptr;
    GuiCheckBox* boxes_[9] = {};
    OsSetupVarChoice choices_[3];
};

class OsSetup3DFormatDialog : public OsSetupDialog {
public:
    static constexpr std::uint16_t kCoordinatesId = 1083;
    static constexpr std::uint16_t kAxesId = 1084;
    static constexpr std::uint16_t kLabelsId = 1085;
    static constexpr std::uint16_t kBackgroundId = 1086;
    static constexpr std::uint16_t kControllerId = 1094;

    OsSetup3DFormatDialog();

    std::uint16_t Message(GuiMessage& message) override;

    GuiListBox* List(std::uint16_t id) const;
    GuiCheckBox* ControllerBox() const { return controller_; }

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:
    GuiListBox* lists_[4] = {};
    GuiCheckBox* controller_ = nullptr;
    OsSetupVarChoice background_;
};

// A new selection in a variable list: the variable item without a chosen
// variable goes back to the stored position; the selection item opens Select
// Data, writes what it chose at once, fills the list again and selects the
// variable item when one is chosen, else the stored position.
void OsSetupChooseVariable(OsSetupVarChoice& choice, void (*fill)(OsSetupVarChoice&));
void OsSetupFillBackground(OsSetupVarChoice& choice);
void OsSetupFillTableSource(OsSetupVarChoice& choice);

}  // namespace tl
