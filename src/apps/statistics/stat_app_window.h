// StatAppWindow: the Statistics application's window, the Stat List editor.
// The grid of list columns fills it above an entry label and an entry line
// that show the cursor cell's content in full and take the user's typing.
#pragma once

#include <cstdint>
#include <string>

#include "os/os_app_view.h"

namespace tl {

class GuiChoiceButton;
class GuiEditLine;
class GuiPrompt;
class StatListGrid;
class StatStatusBar;

class StatAppWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 212;
    static constexpr std::uint16_t kEntryId = 101;
    static constexpr int kEntryLabelWidth = 44;
    static constexpr int kEntryHeight = 13;

    // Width code 0 takes it from set-up flag 6.
    StatAppWindow(const GuiRect& rect, OsApplication* app, int widthCode, int column, int row);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    // Active: ranges extended and every cell shown again; inactive: an entry
    // being typed is dropped.
    void MarkActive() override;
    void MarkInactive() override;

    // Starts editing with the key (a character), as typing on the grid does.
    void BeginEntry(std::uint16_t code);
    // Commits the entry line's text to the cursor cell; true when it was
    // taken (or declined without an error), false when it stays for mending.
    bool CommitEntry();
    // Leaves editing without committing.
    void EndEntry();
    void RefreshEntry();
    // Columns whose lists went are closed; the cursor leaves a closed one
    // for its name row.
    void CloseDeadColumns();

    // ---- the bars and commands (stat_app_commands.cpp) ----
    const GuiMenuEntry* MenuDescription() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar*) override {}
    void BarsBuilt() override;
    void ReleaseBars() override;
    // Width button, menu checks and radio items, the status bar from the
    // set-up flags and "STATSYS"; columns whose lists went are closed.
    void RefreshMenus();
    // A menu or tool-bar command (its id); false when it is none of the editor's.
    bool RunCommand(int command);
    // The StatGraphs loaded and the graph window opened with them (request
    // 3093 with the graph functions, else 3091); false when they did not load.
    bool DrawStatGraphs();
    // The Set Calculation dialog of the kind, then the graphs for a regression
    // that succeeded; the dialog's code.
    int RunCalculation(int kind);
    StatStatusBar* StatusBar() const;
    GuiChoiceButton* WidthButton() const { return widthButton_; }
    int LastCalcKind() const { return lastCalcKind_; }
    bool PreparingGraphs() const { return preparingGraphs_; }

    StatListGrid* Grid() const { return grid_; }
    GuiPrompt* EntryLabel() const { return label_; }
    GuiEditLine* EntryLine() const { return entry_; }
    bool Editing() const { return editing_; }

private:
    static bool GridKey(GuiObject* owner, std::uint16_t code);
    bool EntryKey(std::uint16_t code);
    void LayOutChildren();
    void ClearByRow();
    // Command handling: handled tells whether the message was the editor's.
    std::uint16_t CommandMessage(GuiMessage& message, bool& handled);
    bool RunCheck(int command, bool on);
    void EndActiveEntry();
    void RefreshAll();
    void RefreshStatus();
    bool CurrentList(char folder[9], char name[9]) const;
    void OpenList();
    void CloseList();
    void JumpToTop();
    void JumpToBottom();
    void Sort(bool ascending);
    void DeleteListVariable();
    void DeleteColumn();
    void DeleteCell();
    void InsertCell();
    void EvaluateCells();
    void ClearAll();
    void SetWidth(int command);
    void HideKeyboard();
    void DispStat();
    void RunGraphSettings();
    void ImportDropped();

    StatListGrid* grid_ = nullptr;
    GuiPrompt* label_ = nullptr;
    GuiEditLine* entry_ = nullptr;
    std::string entryText_;
    bool editing_ = false;
    bool showingError_ = false;
    bool preparingGraphs_ = false;
    int lastCalcKind_ = 0;
    GuiChoiceButton* widthButton_ = nullptr;  // in the lent tool bar
};

}  // namespace tl
