// The graph editor of Graph & Table (window type 208): five named sheets of
// 20 function rows each, for the functions 1 to 100; the graph type of new
// rows, graph memories, the sheet names and a tool bar that opens the graph,
// the tables and the dialogs. StatGraphEditorWindow (3204) is the variant the
// Statistics application opens for the functions drawn over its graphs.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/graph/shared/editor/graph_function_row.h"
#include "apps/graph/shared/editor/grf_editor_window_base.h"
#include "apps/graph/shared/editor/grf_sheet_panel.h"

namespace tl {

class GraphStatusBar;
class GuiIconButton;
class GuiWindow;

class GraphSheetPanel : public GrfNamedSheetsT<GraphFunctionRow> {
public:
    explicit GraphSheetPanel(const GuiRect& rect);

    // The rows of the current sheet again from main memory.
    void FillSheet() override;
    // The window's commands that the panel carries out.
    void Command(int command);
    void TabChanged();
    void ClearAll() override;
    void ClearSheet() override;

private:
    void ExeDone(GraphFunctionRow* row);
    void Recall();
    void Store();
};

class GraphEditorWindow : public GrfEditorWindowBase {
public:
    static constexpr std::uint8_t kWindowType = 208;
    static constexpr std::uint16_t kStatWindowType = 3204;

    GraphEditorWindow(const GuiRect& rect, OsApplication* app, bool statistics = false);
    ~GraphEditorWindow() override;

    void MarkActive() override;
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    GraphSheetPanel* Panel() const { return panel_; }
    bool Statistics() const { return statistics_; }
    // Runs a menu or tool-bar command; 1 when it was not carried out.
    int RunCommand(int command) override;

    // The graph-type chooser of the tool bar (null before the bars are
    // built); it shows setup flag 31's type.
    GuiIconButton* TypeChooser() const { return typeChooser_; }
    void ShowTypeChoice();

private:
    void ChooseType(int code);
    void RunBuiltIn(int entry);
    void OpenWindow(int request);
    void SetInequalityMark();
    bool AfterLoop(int notice) override;
    int TakeCommand(int command) override;

    GraphSheetPanel* panel_ = nullptr;
    GuiIconButton* typeChooser_ = nullptr;
    bool statistics_;
};

// Registers the editor's window makers (208 and 3204).
void GrfRegisterEditorWindows();

}  // namespace tl
