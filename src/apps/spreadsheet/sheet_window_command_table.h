// The Spreadsheet window's commands: one row each with its menu text, its
// tool-bar picture, whether it is off while a cell is edited, and the member
// function that carries it out. The menus, the tool bar, the edit-mode list
// and the window's dispatch read this table.
#pragma once

#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_command_table.h"

namespace tl {

// Menu headings (they carry no command).
namespace SheetMenuText {
constexpr std::int32_t kCalc = 116;
constexpr std::int32_t kGraph = 19;
constexpr std::int32_t kEdit = 41;
constexpr std::int32_t kFile = 53;
constexpr std::int32_t kInsert = 754;
constexpr std::int32_t kDelete = 123;
constexpr std::int32_t kLine = 698;
constexpr std::int32_t kColumn = 566;
constexpr std::int32_t kBar = 1473;
constexpr std::int32_t kRegressions = 2240;
constexpr std::int32_t kListCalc = 1249;
constexpr std::int32_t kCellCalc = 2244;
}  // namespace SheetMenuText

using SheetCommandRow = GuiCommandRow<void (SheetWindow::*)()>;

namespace SheetCommandTableDetail {
constexpr std::uint16_t kOff = GuiCommandFlag::kOffWhileEditing;
}  // namespace SheetCommandTableDetail

// The handheld's subscript one and three, and its delta.
#define SHEET_Q1 "Q\xEE\x80\x81"
#define SHEET_Q3 "Q\xEE\x80\x83"
#define SHEET_DELTA_LIST "\xCE\x94list"

inline constexpr SheetCommandRow kSheetCommands[] = {
    // File
    {SheetCmd::kNew, "New", 137, 0, 0, &SheetWindow::NewSheet},
    {SheetCmd::kOpen, "Open", 143, 0, 0, &SheetWindow::OpenFile},
    {SheetCmd::kSave, "Save", 1194, 0, 0, &SheetWindow::SaveFile},
    {SheetCmd::kFileBoth, "Save As", -1, 0, 0, &SheetWindow::SaveFileAs},
    {SheetCmd::kImport, "Import", 1613, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kExport, "Export", 1615, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kRecalculate, "Recalculate", 1639, SheetCommandTableDetail::kOff, 0, &SheetWindow::Recalculate},
    // Edit
    {SheetCmd::kUndoRedo, "Undo", 42, 0, 0, nullptr},
    {SheetCmd::kCut, kGuiMenuCut.text, kGuiMenuCut.messageId, 0, 0, nullptr},
    {SheetCmd::kCopy, kGuiMenuCopy.text, kGuiMenuCopy.messageId, 0, 0, nullptr},
    {SheetCmd::kPaste, kGuiMenuPaste.text, kGuiMenuPaste.messageId, 0, 0, nullptr},
    {SheetCmd::kSelectAll, kGuiMenuSelectAll.text, kGuiMenuSelectAll.messageId, SheetCommandTableDetail::kOff, 0,
     &SheetWindow::SelectAllCells},
    {SheetCmd::kInsertRows, "Rows", 1459, SheetCommandTableDetail::kOff, SheetCmd::kInsertRows,
     &SheetWindow::InsertRows},
    {SheetCmd::kInsertColumns, "Columns", 1460, SheetCommandTableDetail::kOff, SheetCmd::kInsertColumns,
     &SheetWindow::InsertColumns},
    {SheetCmd::kDeleteRows, "Rows", 1459, SheetCommandTableDetail::kOff, SheetCmd::kDeleteRows,
     &SheetWindow::DeleteRows},
    {SheetCmd::kDeleteColumns, "Columns", 1460, SheetCommandTableDetail::kOff, SheetCmd::kDeleteColumns,
     &SheetWindow::DeleteColumns},
    {SheetCmd::kDeleteCells, "Cells", 1461, SheetCommandTableDetail::kOff, 0, &SheetWindow::ClearCells},
    {SheetCmd::kFillSequence, "Fill Sequence", 1417, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kFillRange, "Fill Range", 1418, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kSelectRange, "Select Range", 1419, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kGotoCell, "Goto Cell", 1420, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kCellViewer, "Cell Viewer", 1421, SheetCommandTableDetail::kOff, SheetCmd::kCellViewer,
     &SheetWindow::ToggleCellViewer},
    {SheetCmd::kNumberFormat, "Number Format", 1426, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kColumnWidth, "Column Width", 1427, SheetCommandTableDetail::kOff, 0, nullptr},
    {SheetCmd::kAutoFit, "AutoFit Selection", 1428, SheetCommandTableDetail::kOff, 0,
     &SheetWindow::AutoFitSelection},
    {SheetCmd::kOptions, "Options", 1430, 0, 0, nullptr},
    {SheetCmd::kSort, "Sort", 1607, 0, 0, nullptr},
    {SheetCmd::kSearch, "Search", 146, 0, SheetCmd::kSearch, &SheetWindow::SearchFirst},
    {SheetCmd::kSearchAgain, "Search Again", 1599, 0, SheetCmd::kSearchAgain, &SheetWindow::SearchAgain},
    {SheetCmd::kClearAll, "Clear All", 48, 0, 0, &SheetWindow::ClearAll},
    {SheetCmd::kClearAllSystem, "Clear All", -1, 0, 0, &SheetWindow::ClearAll},
    // Graph
    {SheetCmd::kLineClustered, "Clustered", 1470, 0, 0, nullptr},
    {SheetCmd::kLineStacked, "Stacked", 1469, 0, 0, nullptr},
    {SheetCmd::kLineFull, "100% Stacked", 1468, 0, 0, nullptr},
    {SheetCmd::kColumnClustered, "Clustered", 1470, 0, 0, nullptr},
    {SheetCmd::kColumnStacked, "Stacked", 1469, 0, 0, nullptr},
    {SheetCmd::kColumnFull, "100% Stacked", 1468, 0, 0, nullptr},
    {SheetCmd::kBarClustered, "Clustered", 1470, 0, 0, nullptr},
    {SheetCmd::kBarStacked, "Stacked", 1469, 0, 0, nullptr},
    {SheetCmd::kBarFull, "100% Stacked", 1468, 0, 0, nullptr},
    {SheetCmd::kChartPie, "Pie", 1474, 0, 0, nullptr},
    {SheetCmd::kChartScatter, "Scatter", 630, 0, 0, nullptr},
    {SheetCmd::kChartHistogram, "Histogram", 633, 0, 0, nullptr},
    {SheetCmd::kChartBoxWhisker, "Box Whisker", 1632, 0, 0, nullptr},
    {SheetCmd::kRowSeries, "Row Series", 1491, 0, 0, &SheetWindow::ShowRowSeries},
    {SheetCmd::kColumnSeries, "Column Series", 1492, 0, 0, &SheetWindow::ShowColumnSeries},
    // Calc: statistics
    {SheetCmd::kOneVariable, "One-Variable", 543, 0, 0, nullptr},
    {SheetCmd::kTwoVariable, "Two-Variable", 544, 0, 0, nullptr},
    {SheetCmd::kLinearReg, "Linear Reg", 545, 0, 0, nullptr},
    {SheetCmd::kMedMedLine, "MedMed Line", 546, 0, 0, nullptr},
    {SheetCmd::kQuadraticReg, "Quadratic Reg", 547, 0, 0, nullptr},
    {SheetCmd::kCubicReg, "Cubic Reg", 548, 0, 0, nullptr},
    {SheetCmd::kQuarticReg, "Quartic Reg", 549, 0, 0, nullptr},
    {SheetCmd::kLogarithmicReg, "Logarithmic Reg", 550, 0, 0, nullptr},
    {SheetCmd::kExponentialReg, "Exponential Reg", 551, 0, 0, nullptr},
    {SheetCmd::kAbExponentialReg, "abExponential Reg", 552, 0, 0, nullptr},
    {SheetCmd::kPowerReg, "Power Reg", 553, 0, 0, nullptr},
    {SheetCmd::kSinusoidalReg, "Sinusoidal Reg", 554, 0, 0, nullptr},
    {SheetCmd::kLogisticReg, "Logistic Reg", 555, 0, 0, nullptr},
    {SheetCmd::kTest, "Test", 1991, 0, 0, nullptr},
    {SheetCmd::kInterval, "Interval", 1993, 0, 0, nullptr},
    {SheetCmd::kDistribution, "Distribution", 1994, 0, 0, nullptr},
    {SheetCmd::kInvDistribution, "Inv. Distribution", 2239, 0, 0, nullptr},
    {SheetCmd::kDispStat, "DispStat", 569, 0, 0, nullptr},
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
