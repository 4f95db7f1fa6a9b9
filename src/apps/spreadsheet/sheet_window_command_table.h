// The Spreadsheet window's commands: one row each with its menu text, its
// tool-bar picture, whether it is off while a cell is edited, and the member
// function that carries it out. The menus, the tool bar, the edit-mode list
// and the window's dispatch read this table.
#pragma once

#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_command_table.h"
#include "gui/gui_text_ids.h"

namespace tl {

using SheetCommandRow = GuiCommandRow<void (SheetWindow::*)()>;

namespace SheetCommandTableDetail {
constexpr std::uint16_t kOff = GuiCommandFlag::kOffWhileEditing;
}  // namespace SheetCommandTableDetail

// The names as the algebra reads them, in the handheld's own characters:
// subscript one and three (EC F1, EC F3) and the delta (EE 78).
#define SHEET_Q1 "Q\xEC\xF1"
#define SHEET_Q3 "Q\xEC\xF3"
#define SHEET_DELTA_LIST "\xEE\x78list"

inline constexpr SheetCommandRow kSheetCommands[] = {
    // File
    {SheetCmd::kNew, "New", GuiText::kNew, 0, 0, &SheetWindow::NewSheet},
    {SheetCmd::kOpen, "Open", GuiText::kOpen, 0, 0, &SheetWindow::OpenFile},
    {SheetCmd::kSave, "Save", GuiText::kSave, 0, 0, &SheetWindow::SaveFile},
    {SheetCmd::kFileBoth, "Save As", -1, 0, 0, &SheetWindow::SaveFileAs},
    {SheetCmd::kImport, "Import", GuiText::kImport, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kExport, "Export", GuiText::kExport, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kRecalculate, "Recalculate", GuiText::kRecalculate, SheetCommandTableDetail::kOff, 0, &SheetWindow::Recalculate},
    // Edit
    {SheetCmd::kUndoRedo, "Undo", GuiText::kUndo, 0, 0, nullptr},
    {SheetCmd::kCut, kGuiMenuCut.text, kGuiMenuCut.messageId, 0, 0, nullptr},
    {SheetCmd::kCopy, kGuiMenuCopy.text, kGuiMenuCopy.messageId, 0, 0, nullptr},
    {SheetCmd::kPaste, kGuiMenuPaste.text, kGuiMenuPaste.messageId, 0, 0, nullptr},
    {SheetCmd::kSelectAll, kGuiMenuSelectAll.text, kGuiMenuSelectAll.messageId, SheetCommandTableDetail::kOff, 0,
     &SheetWindow::SelectAllCells},
    {SheetCmd::kInsertRows, "Rows", GuiText::kRows, SheetCommandTableDetail::kOff, SheetCmd::kInsertRows,
     &SheetWindow::InsertRows},
    {SheetCmd::kInsertColumns, "Columns", GuiText::kColumns, SheetCommandTableDetail::kOff, SheetCmd::kInsertColumns,
     &SheetWindow::InsertColumns},
    {SheetCmd::kDeleteRows, "Rows", GuiText::kRows, SheetCommandTableDetail::kOff, SheetCmd::kDeleteRows,
     &SheetWindow::DeleteRows},
    {SheetCmd::kDeleteColumns, "Columns", GuiText::kColumns, SheetCommandTableDetail::kOff, SheetCmd::kDeleteColumns,
     &SheetWindow::DeleteColumns},
    {SheetCmd::kDeleteCells, "Cells", GuiText::kCells, SheetCommandTableDetail::kOff, 0, &SheetWindow::ClearCells},
    {SheetCmd::kFillSequence, "Fill Sequence", GuiText::kFillSequence, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kFillRange, "Fill Range", GuiText::kFillRange, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kSelectRange, "Select Range", GuiText::kSelectRange, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kGotoCell, "Goto Cell", GuiText::kGotoCell, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kCellViewer, "Cell Viewer", GuiText::kCellViewer, SheetCommandTableDetail::kOff, SheetCmd::kCellViewer,
     &SheetWindow::ToggleCellViewer},
    {SheetCmd::kNumberFormat, "Number Format", GuiText::kNumberFormat, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kColumnWidth, "Column Width", GuiText::kColumnWidth, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kAutoFit, "AutoFit Selection", GuiText::kAutoFitSelection, SheetCommandTableDetail::kOff, 0,
     &SheetWindow::AutoFitSelection},
    {SheetCmd::kOptions, "Options", GuiText::kOptions, 0, 0, nullptr},
    {SheetCmd::kSort, "Sort", GuiText::kSort, 0, 0, nullptr},
    {SheetCmd::kSearch, "Search", GuiText::kSearch, 0, SheetCmd::kSearch, &SheetWindow::SearchFirst},
    {SheetCmd::kSearchAgain, "Search Again", GuiText::kSearchAgain, 0, SheetCmd::kSearchAgain, &SheetWindow::SearchAgain},
    {SheetCmd::kClearAll, "Clear All", GuiText::kClearAll, 0, 0, &SheetWindow::ClearAll},
    {SheetCmd::kClearAllSystem, "Clear All", -1, 0, 0, &SheetWindow::ClearAll},
    // Graph
    {SheetCmd::kLineClustered, "Clustered", GuiText::kClustered, 0, 0, nullptr},
    {SheetCmd::kLineStacked, "Stacked", GuiText::kStacked, 0, 0, nullptr},
    {SheetCmd::kLineFull, "100% Stacked", GuiText::kFullStacked, 0, 0, nullptr},
    {SheetCmd::kColumnClustered, "Clustered", GuiText::kClustered, 0, 0, nullptr},
    {SheetCmd::kColumnStacked, "Stacked", GuiText::kStacked, 0, 0, nullptr},
    {SheetCmd::kColumnFull, "100% Stacked", GuiText::kFullStacked, 0, 0, nullptr},
    {SheetCmd::kBarClustered, "Clustered", GuiText::kClustered, 0, 0, nullptr},
    {SheetCmd::kBarStacked, "Stacked", GuiText::kStacked, 0, 0, nullptr},
    {SheetCmd::kBarFull, "100% Stacked", GuiText::kFullStacked, 0, 0, nullptr},
    {SheetCmd::kChartPie, "Pie", GuiText::kPie, 0, 0, nullptr},
    {SheetCmd::kChartScatter, "Scatter", GuiText::kScatter, 0, 0, nullptr},
    {SheetCmd::kChartHistogram, "Histogram", GuiText::kHistogram, 0, 0, nullptr},
    {SheetCmd::kChartBoxWhisker, "Box Whisker", GuiText::kBoxWhisker, 0, 0, nullptr},
    {SheetCmd::kRowSeries, "Row Series", GuiText::kRowSeries, 0, 0, &SheetWindow::ShowRowSeries},
    {SheetCmd::kColumnSeries, "Column Series", GuiText::kColumnSeries, 0, 0, &SheetWindow::ShowColumnSeries},
    // Calc: statistics
    {SheetCmd::kOneVariable, "One-Variable", GuiText::kOneVariable, 0, 0, nullptr},
    {SheetCmd::kTwoVariable, "Two-Variable", GuiText::kTwoVariable, 0, 0, nullptr},
    {SheetCmd::kLinearReg, "Linear Reg", GuiText::kLinearReg, 0, 0, nullptr},
    {SheetCmd::kMedMedLine, "MedMed Line", GuiText::kMedMedLine, 0, 0, nullptr},
    {SheetCmd::kQuadraticReg, "Quadratic Reg", GuiText::kQuadraticReg, 0, 0, nullptr},
    {SheetCmd::kCubicReg, "Cubic Reg", GuiText::kCubicReg, 0, 0, nullptr},
    {SheetCmd::kQuarticReg, "Quartic Reg", GuiText::kQuarticReg, 0, 0, nullptr},
    {SheetCmd::kLogarithmicReg, "Logarithmic Reg", GuiText::kLogarithmicReg, 0, 0, nullptr},
    {SheetCmd::kExponentialReg, "Exponential Reg", GuiText::kExponentialReg, 0, 0, nullptr},
    {SheetCmd::kAbExponentialReg, "abExponential Reg", GuiText::kAbExponentialReg, 0, 0, nullptr},
    {SheetCmd::kPowerReg, "Power Reg", GuiText::kPowerReg, 0, 0, nullptr},
    {SheetCmd::kSinusoidalReg, "Sinusoidal Reg", GuiText::kSinusoidalReg, 0, 0, nullptr},
    {SheetCmd::kLogisticReg, "Logistic Reg", GuiText::kLogisticReg, 0, 0, nullptr},
    {SheetCmd::kTest, "Test", GuiText::kTest, 0, 0, nullptr},
    {SheetCmd::kInterval, "Interval", GuiText::kInterval, 0, 0, nullptr},
    {SheetCmd::kDistribution, "Distribution", GuiText::kDistribution, 0, 0, nullptr},
    {SheetCmd::kInvDistribution, "Inv. Distribution", GuiText::kInvDistribution, 0, 0, nullptr},
    {SheetCmd::kDispStat, "DispStat", GuiText::kDispStat, 0, 0, nullptr},
    // Calc: function names (the text is what goes into the cell)
    {SheetCmd::kFnCol, "col", -1, 0, 0, nullptr},
    {SheetCmd::kFnRow, "row", -1, 0, 0, nullptr},
    {SheetCmd::kFnCount, "count", -1, 0, 0, nullptr},
    {SheetCmd::kFnCellIf, "cellIf", -1, 0, 0, nullptr},
    {SheetCmd::kFnSumSeq, "sumSeq", -1, 0, 0, nullptr},
    {SheetCmd::kFnSequence, "sequence", -1, 0, 0, nullptr},
    {SheetCmd::kFnPolyEval, "polyEval", -1, 0, 0, nullptr},
    {SheetCmd::kFnPercent, "percent", -1, 0, 0, nullptr},
    {SheetCmd::kFnQ3, SHEET_Q3, -1, 0, 0, nullptr},
    {SheetCmd::kFnQ1, SHEET_Q1, -1, 0, 0, nullptr},
    {SheetCmd::kFnVariance, "variance", -1, 0, 0, nullptr},
    {SheetCmd::kFnStdDev, "stdDev", -1, 0, 0, nullptr},
    {SheetCmd::kFnDeltaList, SHEET_DELTA_LIST, -1, 0, 0, nullptr},
    {SheetCmd::kFnCuml, "cuml", -1, 0, 0, nullptr},
    {SheetCmd::kFnProd, "prod", -1, 0, 0, nullptr},
    {SheetCmd::kFnSum, "sum", -1, 0, 0, nullptr},
    {SheetCmd::kFnMode, "mode", -1, 0, 0, nullptr},
    {SheetCmd::kFnMedian, "median", -1, 0, 0, nullptr},
    {SheetCmd::kFnMean, "mean", -1, 0, 0, nullptr},
    {SheetCmd::kFnMax, "max", -1, 0, 0, nullptr},
    {SheetCmd::kFnMin, "min", -1, 0, 0, nullptr},
    {SheetCmd::kFnDim, "dim", -1, 0, 0, nullptr},
    {SheetCmd::kFnPercentile, "percentile", -1, 0, 0, nullptr},
    // The tool bar's controls
    {SheetCmd::kDecimalOff, "Decimal Off", -1, 0, SheetCmd::kDecimalOff, nullptr},
    {SheetCmd::kDecimalOn, "Decimal On", -1, 0, SheetCmd::kDecimalOn, nullptr},
    {SheetCmd::kFontOff, "Small Font", -1, 0, SheetCmd::kFontOff, nullptr},
    {SheetCmd::kFontOn, "Large Font", -1, 0, SheetCmd::kFontOn, nullptr},
    {SheetCmd::kFontToggle, "Font", -1, 0, 0, nullptr},
    {SheetCmd::kEntryOn, "Expression Entry", -1, 0, SheetCmd::kEntryOn, nullptr},
    {SheetCmd::kEntryOff, "Text Entry", -1, 0, SheetCmd::kEntryOff, nullptr},
    {SheetCmd::kAlignment, "Alignment", -1, 0, 0, nullptr},
    {SheetCmd::kAlignAuto, "Auto", -1, 0, SheetCmd::kAlignAuto, nullptr},
    {SheetCmd::kAlignLeft, "Left", -1, 0, SheetCmd::kAlignLeft, nullptr},
    {SheetCmd::kAlignCentre, "Centre", -1, 0, SheetCmd::kAlignCentre, nullptr},
    {SheetCmd::kAlignRight, "Right", -1, 0, SheetCmd::kAlignRight, nullptr},
    {SheetCmd::kChartKind, "Chart", -1, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kSortAscending, "Sort Ascending", -1, SheetCommandTableDetail::kOff, SheetCmd::kSortAscending,
     nullptr},
    {SheetCmd::kSortDescending, "Sort Descending", -1, SheetCommandTableDetail::kOff, SheetCmd::kSortDescending,
     nullptr},
    // Signals of the window's own parts and the settings menu
    {SheetCmd::kViewWindow, "View Window", -1, 0, 0, nullptr},
    {SheetCmd::kDefaultScreen, "Default Screen", -1, 0, 0, &SheetWindow::DefaultScreen},
    {SheetCmd::kRestoreEdit, "Restore Edit", -1, 0, 0, &SheetWindow::RestoreParkedEdit},
    {SheetCmd::kEditFocusIn, "Edit Focus In", -1, 0, 0, &SheetWindow::EnterEditMode},
    {SheetCmd::kEditFocusOut, "Edit Focus Out", -1, 0, 0, &SheetWindow::LeaveEditMode},
};

// The menu item of a command of the table.
constexpr GuiMenuEntry SheetMenuItem(std::uint16_t command, std::uint16_t flags = GuiMenuFlag::kEnabled) {
    return GuiCommandItem(kSheetCommands, command, flags);
}

// The tool-bar picture key of a command of the table (0: none).
constexpr std::uint16_t SheetIconOf(std::uint16_t command) {
    const SheetCommandRow* row = GuiFindCommand(kSheetCommands, command);
    return row != nullptr ? row->tool : 0;
}

}  // namespace tl
