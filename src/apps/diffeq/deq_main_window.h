// DeqMainWindow: the DiffEq editor (type 235). One data set on three tabs,
// "DiffEq", "IC" and "Graphs", each a page of rows that the tab's sheet
// makes and takes the edits of. Choosing another tab opens a new editor
// window in this one's place; drawing is handed to the graph window; the
// data is written back to its variable once when the window closes.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/text/expr_ref.h"
#include "apps/graph/shared/editor/grf_editor_window_base.h"

namespace tl {

class DeqEditorField;
class DeqEditorPage;
class DeqEditorRow;
class DeqEquationSheet;
class DeqSheet;
class GuiIconButton;
class GuiTabPanel;

namespace DeqEditorCommand {
constexpr std::uint16_t kMainArea = 203;
constexpr std::uint16_t kDeleteLine = 1029;
constexpr std::uint16_t kClearAll = 1031;
constexpr std::uint16_t kSetType = 2256;
constexpr std::uint16_t kType1 = 2257;
constexpr std::uint16_t kType2 = 2258;
constexpr std::uint16_t kType0 = 2259;
constexpr std::uint16_t kTabPanel = 2264;
constexpr std::uint16_t kSetStyle = 2265;
}  // namespace DeqEditorCommand

class DeqMainWindow : public GrfEditorWindowBase {
public:
    static constexpr std::uint8_t kWindowType = 235;
    static constexpr std::uint8_t kMainAreaType = 203;
    static constexpr std::int32_t kTabMemory = 20480;

    // The application's editor on the data variable (name, folder), or
    // "VFSave" in "system" when either is empty.
    DeqMainWindow(const GuiRect& rect, OsApplication* app, const char* folder, const char* name,
                  bool standAlone);
    // A tab's window over its sheet.
    DeqMainWindow(const GuiRect& rect, DeqSheet* sheet, OsApplication* app, bool fixedRows);
    ~DeqMainWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    int RunCommand(int command) override;
    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    void ReleaseBars() override;

    // Opens the tab as a new editor window in place of the window (or, with
    // inPlace off, beside it); the new window, or none.
    static DeqMainWindow* OpenTab(OsAppView* window, DeqEquationSheet* primary, int tab, int row,
                                  bool inPlace, bool activate = true);

    DeqSheet* Sheet() const;
    DeqEquationSheet* Primary() const;
    DeqEditorPage* Page() const { return page_; }
    GuiTabPanel* Tabs() const { return tabs_; }
    int RowCount() const { return rowCount_; }
    bool FixedRows() const { return fixedRows_ != 0; }
    bool Closed() const { return closed_ != 0; }

    // Every edited field hands its text to the sheet.
    void CommitPending();
    // Writes the data once on closing (or always, for power off).
    void SaveData(bool closing);
    void DeleteLine();
    void ClearAll();
    // The focused row's type; the tab reopens with the row focused.
    void SetFocusedRowType(int type);
    void SetFocusedRowStyle(int style);
    // Appends an empty row unless the rows are fixed.
    void AppendRow();
    DeqEditorRow* FocusedRow() const;
    // The order-type choice shows the focused row's type.
    void RefreshToolbar();

private:
    void BuildContent();
    void FillPage();
    void HandOff(std::uint16_t command);
    // A Main work area takes the place of the graph window beside this one
    // and holds it; false when there is a Main work area already or no graph
    // beside.
    bool MainAreaOverGraph();
    void Committed(DeqEditorField* field, bool evaluated);
    void Confirmed(DeqEditorField* field);
    bool IsLastRow(const DeqEditorRow* row) const;
    // The first time the window's field has the keys, its caret goes after
    // its text.
    void PlaceFirstCaretAtEnd();

    GuiTabPanel* tabs_ = nullptr;   // a child
    GuiIconButton* orderChoice_ = nullptr;  // the type choice, on the tool bar while it is built
    GuiIconButton* styleChoice_ = nullptr;  // the line-style choice
    DeqEditorPage* page_ = nullptr;  // the tabs' page
    std::int32_t rowCount_ = 0;
    std::uint8_t fixedRows_ = 0;
    std::uint8_t closed_ = 0;
    std::uint8_t caretToEnd_ = 0;
};

// The text of a field as an expression: parsed, or a string standing in
// when it does not parse.
ExprRef DeqExpressionOfText(const std::string& text);

}  // namespace tl
