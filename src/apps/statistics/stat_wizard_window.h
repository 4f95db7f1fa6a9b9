// The calculation wizard: the window in which the user picks a test,
// interval or distribution, fills in its inputs, runs it and reads its
// results. It leads through the command page, the input page and the result
// page (and, over a Spreadsheet, the output panel), one shown at a time
// above a row of buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_input_page.h"
#include "os/os_app_view.h"
#include "os/os_window_registry.h"

namespace tl {

class GuiCheckBox;
class GuiTextBox;
class GuiTextButton;
class StatChoiceField;
class StatRadioField;
class StatSheetOutputPanel;
class StatWizardResultPage;
class SheetEntryBar;

namespace StatWizardId {
constexpr std::uint16_t kClose = 501;
constexpr std::uint16_t kNext = 502;
constexpr std::uint16_t kBack = 503;
constexpr std::uint16_t kCommandList = 542;
constexpr std::uint16_t kList = 544;
constexpr std::uint16_t kVariable = 545;
constexpr std::uint16_t kHelp = 546;
constexpr std::uint16_t kType = 547;
constexpr std::uint16_t kCell = 561;
constexpr std::uint16_t kOutput = 2001;
constexpr std::uint16_t kPaste = 2002;
constexpr std::uint16_t kLink = 2630;
constexpr std::uint16_t kGraph = 3097;
}  // namespace StatWizardId

namespace StatWizardState {
constexpr int kCommand = 1;
constexpr int kInput = 2;
constexpr int kInputStage2 = 3;
constexpr int kResult = 4;
constexpr int kOutput = 5;
}  // namespace StatWizardState

// The first page: Type choice, command list and the List/Variable choice.
class StatCommandPage : public StatWizardPage {
public:
    StatCommandPage(const GuiRect& rect, int mode, bool cellMode);
    ~StatCommandPage() override;
    std::uint16_t Message(GuiMessage& message) override;
    std::string HelpText() const override;
    void FocusCurrent() override;
    void Relayout() override;

    int Mode() const { return mode_; }
    int Command() const { return command_; }
    int Form() const { return form_; }
    bool InputShown() const;
    StatChoiceField* TypeField() const { return type_; }
    StatChoiceField* CommandField() const { return commands_; }
    StatRadioField* InputField() const { return input_; }
    // Chooses a category or the command at a position of the list, as the
    // user's choice does.
    void ChooseCategory(int category);
    void ChooseCommand(int position);

private:
    void FillCommands();
    void ShowInputRow();

    int mode_;
    int command_ = 0;
    int form_ = kStatListForm;
    bool cellMode_;
    StatChoiceField* type_ = nullptr;
    StatChoiceField* commands_ = nullptr;
    StatRadioField* input_ = nullptr;
};

// What a result page is made from.
struct StatWizardResultArgs {
    int command = 0;
    int form = kStatListForm;
    const StatSetups* setups = nullptr;
    int count = 0;
    int optional = 0;
    std::string commandText;
    int choice = 0;
    StatInputPage* input = nullptr;
};

// The wizard's services that later parts of the application register.
struct StatWizardHooks {
    // Runs a command line; the program's command-line evaluation when empty.
    std::function<int(const std::string& line)> evaluate;
    // Draws the command's distribution graph over the result page; none
    // until the graph factory registers.
    std::function<void(int command, StatInputPage* input, StatWizardPage* result)> drawGraph;
};
StatWizardHooks& StatWizardGlobals();
void StatResetWizardHooks();

class StatWizardWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 242;
    // The factory's key for the requests 3200-3202 and 3211.
    static constexpr std::uint16_t kRequest = 3200;
    static constexpr int kStripHeight = 25;
    static constexpr int kHelpStripHeight = 88;
    static constexpr int kHelpCloseHeight = 98;

    // Modes 0 Test, 1 Interval, 2 Distribution and 3 Inv. Distribution; none
    // for another mode.
    static StatWizardWindow* Create(const GuiRect& frame, OsApplication* app, int mode);
    ~StatWizardWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    GuiBottomBar* CreateBottomBar() override;
    void BarsBuilt() override;

    int State() const { return state_; }
    int Command() const { return command_; }
    int Form() const { return form_; }
    bool CellMode() const { return cellMode_ != 0; }
    bool HelpShown() const { return helpShown_ != 0; }
    StatCommandPage* CommandPage() const { return commandPage_; }
    StatInputPage* InputPage() const { return inputPage_; }
    StatWizardResultPage* ResultPage() const { return resultPage_; }
    StatSheetOutputPanel* OutputPanel() const { return outputPanel_; }
    StatWizardPage* CurrentPage() const { return current_; }
    GuiRect PageArea() const { return pageArea_; }
    GuiTextButton* NextButton() const { return next_; }
    GuiTextButton* BackButton() const { return back_; }
    GuiTextButton* OutputButton() const { return output_; }
    GuiTextButton* PasteButton() const { return paste_; }
    GuiCheckBox* HelpBox() const { return helpBox_; }
    GuiTextBox* HelpPanel() const { return helpPanel_; }
    bool IsButtonShown(const GuiObject* button) const;
    SheetEntryBar* EntryBar() const;
    // What the last rebuild of the status bar asked for.
    bool GraphAsked() const { return graphAsked_; }
    bool LinkAsked() const { return linkAsked_; }

    void OpenHelp();
    void CloseHelp();

private:
    StatWizardWindow(const GuiRect& frame, OsApplication* app, int mode);
    void LayOut();
    void ShowPage(StatWizardPage* page);
    void ShowButton(GuiObject* button, bool show);
    void SetStatusText(const char* text);
    void RefreshHelp();
    void NextPressed();
    void BackPressed();
    void Calculate();
    void OutputPressed();
    void Signal(GuiObject* to, std::uint16_t type, std::uint16_t data);
    // The status bar's buttons for the new step: the graph button when
    // asked, the Link button when asked and in cell mode.
    void RebuildBar(bool graph, bool link);
    void OpenEntryLine();
    void CloseEntryLine();
    // Link without a shown sheet: a Spreadsheet window on the sheet the
    // wizard worked on takes the wizard's half and the focus.
    void OpenSheetInPlace();

    int state_ = StatWizardState::kCommand;
    int helpShown_ = 0;
    StatCommandPage* commandPage_ = nullptr;
    StatInputPage* inputPage_ = nullptr;
    StatWizardResultPage* resultPage_ = nullptr;
    StatSheetOutputPanel* outputPanel_ = nullptr;
    StatWizardPage* current_ = nullptr;
    int command_ = 0;
    int form_ = kStatListForm;
    GuiRect pageArea_;
    GuiTextButton* back_ = nullptr;
    GuiTextButton* next_ = nullptr;
    GuiTextButton* output_ = nullptr;
    GuiTextButton* paste_ = nullptr;
    GuiTextButton* close_ = nullptr;
    GuiCheckBox* helpBox_ = nullptr;
    int stripHeight_ = kStripHeight;
    GuiTextBox* helpPanel_ = nullptr;
    std::string sheetFolder_;
    std::string sheetName_;
    std::uint8_t cellMode_ = 0;
    StatSetups setups_;
    bool graphAsked_ = false;
    bool linkAsked_ = false;
};

// The window maker: arg0 is the mode.
OsAppView* StatMakeWizardWindow(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args);

}  // namespace tl
