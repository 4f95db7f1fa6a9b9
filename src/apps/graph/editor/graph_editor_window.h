// The graph editor of Graph & Table (window type 208): five named sheets of
// 20 function rows each, for the functions 1 to 100; the graph type of new
// rows, graph memories, the sheet names and a tool bar that opens the graph,
// the tables and the dialogs. StatGraphEditorWindow (3204) is the variant the
// Statistics application opens for the functions drawn over its graphs.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/graph/editor/grf_sheet_tabs.h"
#include "os/os_app_view.h"

namespace tl {

class GraphFunctionRow;
class GraphStatusBar;
class GuiIconButton;
class GuiWindow;

class GraphSheetPanel : public GrfSheetTabs {
public:
    explicit GraphSheetPanel(const GuiRect& rect);

    // The rows of the current sheet again from main memory.
    void FillSheet() override;
    // Commits the rows of the current sheet: true when one failed (with the
    // report flag the first failure or a break ends the pass).
    bool StoreAllRows(bool report) override;
    // The window's commands that the panel carries out.
    void Command(int command);
    // A type chosen: empty rows take it, and so do new rows.
    void ChooseType(int code);
    void TabChanged();
    // The current sheet's name: the text (empty: the default name).
    void RenameCurrent(const std::string& name);
    void ClearAll();
    void ClearSheet();

    int SheetType() const { return type_; }
    const std::vector<GraphFunctionRow*>& Rows() const { return rows_; }

private:
    void DestroyRows();
    void LayoutRows();
    void SetTabTexts();
    void MoveFrom(GraphFunctionRow* row, bool down);
    void ExeDone(GraphFunctionRow* row);
    void Rename();
    void Recall();
    void Store();

    std::vector<GraphFunctionRow*> rows_;
    int type_ = 3123;
};

class GraphEditorWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 208;
    static constexpr std::uint16_t kStatWindowType = 3204;

    GraphEditorWindow(const GuiRect& rect, OsApplication* app, bool statistics = false);
    ~GraphEditorWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    void MarkActive() override;
    void MarkInactive() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar*) override {}
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    GraphSheetPanel* Panel() const { return panel_; }
    GraphStatusBar* StatusBar() const;
    bool Statistics() const { return statistics_; }
    // Runs a menu or tool-bar command; 1 when it was not carried out.
    int RunCommand(int command);

    // The graph-type chooser of the tool bar (null before the bars are
    // built); it shows setup flag 31's type.
    GuiIconButton* TypeChooser() const { return typeChooser_; }
    void ShowTypeChoice();

private:
    void ChooseType(int code);
    void RunBuiltIn(int entry);
    void OpenWindow(int request);
    void SetInequalityMark();
    void RefreshStatus();

    GraphSheetPanel* panel_ = nullptr;
    GuiIconButton* typeChooser_ = nullptr;
    bool statistics_;
};

// Registers the editor's window makers (208 and 3204).
void GrfRegisterEditorWindows();

}  // namespace tl
