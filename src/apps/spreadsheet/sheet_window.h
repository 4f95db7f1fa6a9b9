// The Spreadsheet window: the cell grid above an edit line, the Spreadsheet
// menus and tool bar, and the sheet kept in a main-memory variable ("SSSave"
// in "system" for the application's own window) between sessions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "apps/spreadsheet/sheet_ref.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "apps/spreadsheet/sheet_undo.h"
#include "gui/gui_menu_table.h"
#include "os/os_app_view.h"
#include "os/os_window_command.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GuiChoiceButton;
class GuiEditLineEx;
class GuiIconButton;
class SearchCommand;
class SheetDocument;
class SheetEditBar;
class SheetRefKeyboardPane;
class SheetGridView;
struct SheetSearchSettings;
struct SheetStatRequest;

inline constexpr const char* kSheetOwnName = "SSSave";
inline constexpr const char* kSheetLoadName = "SSLoad";
inline constexpr const char* kSheetOwnFolder = "system";

namespace SheetCmd {
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDeleteCells = GuiEditCommand::kDelete;
constexpr std::uint16_t kSelectAll = 1030;
constexpr std::uint16_t kClearAll = 1031;
constexpr std::uint16_t kClearAllSystem = 1914;
constexpr std::uint16_t kFontOff = 1035;
constexpr std::uint16_t kFontOn = 1036;
constexpr std::uint16_t kFontToggle = 1037;
constexpr std::uint16_t kFileBoth = 1038;
constexpr std::uint16_t kNew = 1039;
constexpr std::uint16_t kOpen = 1040;
constexpr std::uint16_t kSave = 1041;
constexpr std::uint16_t kDispStat = 1300;
constexpr std::uint16_t kViewWindow = OsSettingsCommand::kViewWindow;
constexpr std::uint16_t kDefaultScreen = 1913;
constexpr std::uint16_t kInsertRows = 2601;
constexpr std::uint16_t kInsertColumns = 2602;
constexpr std::uint16_t kDeleteRows = 2603;
constexpr std::uint16_t kDeleteColumns = 2604;
constexpr std::uint16_t kFillSequence = 2606;
constexpr std::uint16_t kFillRange = 2607;
constexpr std::uint16_t kSelectRange = 2608;
constexpr std::uint16_t kGotoCell = 2609;
constexpr std::uint16_t kDecimalOff = 2614;
constexpr std::uint16_t kDecimalOn = 2615;
constexpr std::uint16_t kAlignment = 2616;
constexpr std::uint16_t kAlignAuto = 2617;
constexpr std::uint16_t kAlignLeft = 2618;
constexpr std::uint16_t kAlignCentre = 2619;
constexpr std::uint16_t kAlignRight = 2620;
constexpr std::uint16_t kSearch = 2621;
constexpr std::uint16_t kSearchAgain = 2622;
constexpr std::uint16_t kNumberFormat = 2623;
constexpr std::uint16_t kColumnWidth = 2624;
constexpr std::uint16_t kAutoFit = 2625;
constexpr std::uint16_t kOptions = 2627;
constexpr std::uint16_t kSortAscending = 2628;
constexpr std::uint16_t kSortDescending = 2629;
constexpr std::uint16_t kCellViewer = 2630;
constexpr std::uint16_t kEntryOn = 2631;
constexpr std::uint16_t kEntryOff = 2632;
constexpr std::uint16_t kChartKind = 2633;
constexpr std::uint16_t kRestoreEdit = 2634;
constexpr std::uint16_t kSort = 2635;
constexpr std::uint16_t kImport = 2636;
constexpr std::uint16_t kExport = 2638;
constexpr std::uint16_t kRecalculate = 2639;
constexpr std::uint16_t kScatterStats = 2640;
constexpr std::uint16_t kRowSeries = 2291;
constexpr std::uint16_t kColumnSeries = 2292;
constexpr std::uint16_t kEditFocusIn = 2801;
constexpr std::uint16_t kEditFocusOut = 2802;
constexpr std::uint16_t kUndoRedo = OsMsg::kActivateInputHandler;
// The Graph menu's chart kinds.
constexpr std::uint16_t kChartScatter = 2255;
constexpr std::uint16_t kChartPie = 2256;
constexpr std::uint16_t kLineClustered = 2257;
constexpr std::uint16_t kLineStacked = 2258;
constexpr std::uint16_t kLineFull = 2259;
constexpr std::uint16_t kColumnClustered = 2260;
constexpr std::uint16_t kColumnStacked = 2261;
constexpr std::uint16_t kColumnFull = 2262;
constexpr std::uint16_t kBarClustered = 2263;
constexpr std::uint16_t kBarStacked = 2264;
constexpr std::uint16_t kBarFull = 2265;
constexpr std::uint16_t kChartBoxWhisker = 2266;
constexpr std::uint16_t kChartHistogram = 2267;
// The Calc menu's statistics.
constexpr std::uint16_t kTwoVariable = 1312;
constexpr std::uint16_t kOneVariable = 1313;
constexpr std::uint16_t kLinearReg = 1314;
constexpr std::uint16_t kMedMedLine = 1315;
constexpr std::uint16_t kQuadraticReg = 1316;
constexpr std::uint16_t kCubicReg = 1317;
constexpr std::uint16_t kQuarticReg = 1318;
constexpr std::uint16_t kLogarithmicReg = 1319;
constexpr std::uint16_t kExponentialReg = 1320;
constexpr std::uint16_t kAbExponentialReg = 1321;
constexpr std::uint16_t kPowerReg = 1322;
constexpr std::uint16_t kSinusoidalReg = 1323;
constexpr std::uint16_t kLogisticReg = 1324;
// The statistics windows the Calc menu opens (the command is the window type).
constexpr std::uint16_t kTest = 3200;
constexpr std::uint16_t kInterval = 3201;
constexpr std::uint16_t kDistribution = 3202;
constexpr std::uint16_t kInvDistribution = 3211;
// The Calc menu's function names, typed into the cell with "(".
constexpr std::uint16_t kFnCol = 301;
constexpr std::uint16_t kFnRow = 302;
constexpr std::uint16_t kFnCount = 303;
constexpr std::uint16_t kFnCellIf = 304;
constexpr std::uint16_t kFnSumSeq = 351;
constexpr std::uint16_t kFnSequence = 352;
constexpr std::uint16_t kFnPolyEval = 353;
constexpr std::uint16_t kFnPercent = 354;
constexpr std::uint16_t kFnQ3 = 355;
constexpr std::uint16_t kFnQ1 = 356;
constexpr std::uint16_t kFnVariance = 357;
constexpr std::uint16_t kFnStdDev = 358;
constexpr std::uint16_t kFnDeltaList = 359;
constexpr std::uint16_t kFnCuml = 360;
constexpr std::uint16_t kFnProd = 361;
constexpr std::uint16_t kFnSum = 362;
constexpr std::uint16_t kFnMode = 363;
constexpr std::uint16_t kFnMedian = 364;
constexpr std::uint16_t kFnMean = 365;
constexpr std::uint16_t kFnMax = 366;
constexpr std::uint16_t kFnMin = 367;
constexpr std::uint16_t kFnDim = 368;
constexpr std::uint16_t kFnPercentile = 414;
}  // namespace SheetCmd

class SheetWindow : public OsAppView, public ChartUndoTarget {
public:
    static constexpr std::uint8_t kWindowType = kSheetWindowType;
    static constexpr std::uint8_t kChartWindowType = 227;
    static constexpr std::uint16_t kEditLineId = 101;
    static constexpr int kEditBarHeight = 12;
    static constexpr int kFirstEditBarHeight = 16;
    static constexpr std::int32_t kCommandMemory = 56320;
    static constexpr std::int32_t kChartMemory = 20480;
    // The edit line's EXE: signal 13 of id 101.
    static constexpr std::uint16_t kEditEnterSignal = GuiSignalType(kEditLineId, 13);
    static constexpr std::uint16_t kAcceptSignal = 16168;
    static constexpr std::uint16_t kCancelSignal = 16184;

    // A null document makes a new empty one. With ownsSheet the window keeps
    // the application's sheet ("SSSave" in "system").
    SheetWindow(const GuiRect& rect, SheetDocument* document, OsApplication* app, bool ownsSheet);
    // On a named variable (an empty name or folder falls back to the
    // application's sheet), always on a new document.
    static SheetWindow* SheetWindowOnVar(const GuiRect& rect, OsApplication* app, const char* folder,
                                         const char* name, bool ownsSheet);
    ~SheetWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    GuiObject* FocusTarget() override;
    void DocumentChanged() override { Refresh(); }
    void SetDocument(StoredCollection* document) override;
    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    OsAppToolPanel* CreateIconPanel() override;
    // The tool bar, which shows the reference keyboard while a cell is edited.
    SheetRefKeyboardPane* KeyboardPane() const;
    void ReleaseBars() override;

    SheetDocument& Doc() const;
    SheetGridView* Grid() const { return grid_; }
    GuiEditLineEx* EditLine() const;
    SheetEditBar* EditBar() const { return bar_; }

    // ---- editing ----
    bool IsEditing() const { return editing_; }
    bool IsEditParked() const { return parked_; }
    // Edit mode on, or an edit parked: the grid leaves the pen alone.
    bool IsEditActive() const { return editing_ || parked_; }
    void ShowCellInEditLine();
    void EnterEditMode();
    void LeaveEditMode();
    // Stores the edit line's text in the active cell; false when the entry
    // does not read (the edit stays open).
    bool CommitEdit(bool asked);
    void CancelEdit();
    // A character typed in the grid starts an edit with an empty line.
    void BeginEditWithKey(GuiMessage& key);
    void ParkEdit();
    void RestoreParkedEdit();
    // Messages 3850 and 3851 of the grid.
    void OnGridNotice(GuiMessage& message);
    SheetRange GetSelection() const;
    // Messages 33, 34 and 35: the selection to and from the clipboard.
    void CutOrCopy(bool cut);
    void Paste();
    // The cell viewer in the other half, or closed when it is open.
    void ToggleCellViewer();

    // ---- state ----
    void Refresh();
    void RefreshStatus(bool forced);
    void ResetEditState();
    void CloseDialogs();
    void CloseOther();
    const std::string& StatusText() const { return statusText_; }
    GuiIconButton* ChartPicker() const { return tools_.chart; }
    // DispStat: whether fitting a chart's curve shows its statistics.
    bool ShowStatistics() const { return showStats_; }
    void SetShowStatistics(bool on) { showStats_ = on; }
    GuiChoiceButton* DecimalToggle() const { return tools_.decimal; }

    // ---- storage ----
    void SetSheetNames(const char* folder, const char* name);
    const std::string& SheetName() const { return sheetName_; }
    const std::string& SheetFolder() const { return sheetFolder_; }
    bool OwnsSheet() const { return ownsSheet_; }
    bool Saved() const { return saved_; }
    void LoadSheet();
    // True when a document was read and installed.
    bool ReadSheet(DataInStream& in);
    void WriteSheet(DataOutStream& out);
    std::int32_t SaveSheet();
    void FileCommand(int mode);
    void NewSheet();
    void ClearAll();

    // ---- commands ----
    // The commands of the window's command table that take no argument.
    void InsertRows() { InsertRowsOrColumns(true); }
    void InsertColumns() { InsertRowsOrColumns(false); }
    void DeleteRows() { DeleteRowsOrColumns(true); }
    void DeleteColumns() { DeleteRowsOrColumns(false); }
    void OpenFile() { FileCommand(0); }
    void SaveFile() { FileCommand(1); }
    void SaveFileAs() { FileCommand(2); }
    void SearchFirst() { Search(false); }
    void SearchAgain() { Search(true); }
    void ShowRowSeries() { SetSeriesOrientation(1); }
    void ShowColumnSeries() { SetSeriesOrientation(0); }
    void ClearCells();
    void SelectAllCells();
    void AutoFitSelection();
    void DefaultScreen();
    void InsertRowsOrColumns(bool rows);
    void DeleteRowsOrColumns(bool rows);
    void Search(bool again);
    // What Search does with the text its dialog gives: the selection, or
    // the whole sheet for one cell, narrowed to the data; true when found.
    // With settings, their range and options.
    bool SearchFor(const std::string& text, bool again, const SheetSearchSettings* settings = nullptr);
    void Sort(int order, const SheetRange& range, int keyColumn);
    void Recalculate();

    // ---- statistics ----
    // 0 done, 1 broken off, 8 a cell that is no proper number, 9 a range of
    // the wrong shape, else the statistics engine's code.
    int StatisticsCalc(const SheetRange& range, SheetStatRequest& request);
    // Recalculates the linked result window beside the active one.
    void RefreshStatisticsLink(bool forced);
    void RefreshStatisticsLinkUnlessChart() { RefreshStatisticsLink(false); }
    // A one-column range as the list "cells" and the number in the folder:
    // its count, 0 for no such range, -1 for values that stop and start.
    int MakeRangeLists(const char* rangeText, unsigned number, const char* folder);
    std::string RangeToMatrixText(const char* rangeText);
    void SetStatistics(const SheetRange& range, std::int16_t kind) {
        statsRange_ = range;
        statsKind_ = kind;
    }

    // ---- charts ----
    void MakeChart(int kind);
    void OpenChart(bool replacing);
    void SetChart(ChartSettings* chart);
    void SetSeriesOrientation(int orientation);
    // Makes the record, taken before the change, the application's undo.
    void RegisterChartUndo(std::unique_ptr<ChartUndoRecord> record);
    SheetDocument& ChartDocument() override { return Doc(); }
    void RestoreChart(ChartSettings* settings, int orientation) override;

private:
    // The tool bar's controls while the window lends it to the application.
    struct ToolBar {
        GuiChoiceButton* decimal = nullptr;
        GuiChoiceButton* font = nullptr;
        GuiChoiceButton* entry = nullptr;
        GuiIconButton* align = nullptr;
        GuiIconButton* chart = nullptr;
        GuiIconButton* search = nullptr;
        GuiIconButton* sort = nullptr;
    };

    void Build();
    void RefreshTools();
    void DropOwnUndo();
    void LayoutChildren();
    void TakeOverLegacySheet();
    bool Command(std::uint16_t command, GuiMessage& message);
    void SetEditMenus(bool enabled);
    void UpdateSeriesChecks();
    void ApplyOrientation(int orientation);
    void FocusGrid();

    SheetGridView* grid_ = nullptr;
    SheetEditBar* bar_ = nullptr;
    GuiEditLineEx* edit_ = nullptr;
    std::string sheetName_;
    std::string sheetFolder_;
    std::string dialogFolder_;
    std::string dialogName_;
    std::string statusText_;
    bool ownsSheet_ = false;
    bool saved_ = false;
    bool editing_ = false;
    bool parked_ = false;
    std::string parkedText_;
    int parkedCaret_ = 0;
    SheetCellRef parkedCell_;
    SheetRange statusRange_;
    std::unique_ptr<SearchCommand> search_;
    SheetRange statsRange_;
    std::int16_t statsKind_ = 0;
    bool statsLink_ = true;
    bool showStats_ = true;
    ToolBar tools_;
};

// The algebra's answer reset to "0" without counting as a change of memory.
void SheetResetAnswer();

}  // namespace tl
