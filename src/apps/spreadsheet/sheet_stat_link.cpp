#include "apps/spreadsheet/sheet_stat_link.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "apps/spreadsheet/sheet_state.h"
#include "apps/spreadsheet/sheet_var_io.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/statistics/stat_app_entries.h"
#include "apps/statistics/stat_result_window.h"
#include "base/base_state.h"
#include "base/host_services.h"
#include "base/mb_string.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_keyboard.h"
#include "os/os_busy.h"
#include "os/os_window_factory.h"
#include "stats/stat_calc_setup.h"

namespace tl {

namespace {

constexpr std::uint16_t kResultWindowRequest = 3208;
constexpr std::uint16_t kSheetResultWindowRequest = 3210;
constexpr std::uint8_t kResultWindowType = StatResultWindow::kWindowType;
constexpr const char* kStatResidualName = "\xE4\x63";
constexpr int kRegressionFlag = 51;
constexpr int kStatisticsWindowType = 212;

// The cells of one column that show numbers, from the first one on: the
// results, or -1 through `gap` when a cell without one follows a number.
std::vector<BcdReal> ColumnNumbers(const SheetDocument& doc, int column, int firstRow, int lastRow, bool* gap) {
    std::vector<BcdReal> values;
    *gap = false;
    for (int r = firstRow; r <= lastRow; ++r) {
        const SheetCell* cell = doc.CellAt(r, column);
        if (cell && cell->HasNumberResult()) {
            values.push_back(cell->ResultAsBcd());
        } else if (!values.empty()) {
            *gap = true;
            return values;
        }
    }
    return values;
}

bool MakeRealList(const char* folder, const char* name, const std::vector<BcdReal>& values) {
    char f[9] = {}, n[9] = {};
    std::strncpy(f, folder, 8);
    std::strncpy(n, name, 8);
    if (OsCreateList(f, n, kOsRealBytes, int(values.size()), kMcsKindReal) != 0) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint8_t bytes[kOsRealBytes];
        OsRealToBytes(values[i], bytes);
        if (OsSetListElement(f, n, kOsRealBytes, int(i), kMcsKindReal, bytes) != 0) return false;
    }
    return true;
}

SheetRange FromStat(const StatCellRange& r) {
    SheetRange range;
    range.Set(r.firstRow, r.firstColumn + 1, r.lastRow, r.lastColumn + 1);
    return range;
}

bool IsSheetWindow(const OsAppView* view) {
    return view != nullptr && view->TypeCode() == SheetWindow::kWindowType;
}

// A cell a header may stand in: it shows text or holds an input.
bool IsHeaderCell(const SheetCell& cell) {
    return (cell.Text() && !cell.Text()->empty()) || cell.Input() != nullptr;
}

// The error box, through the hook the OS fills.
void StatErrorBox(int code) {
    if (const auto box = BaseGlobals().os.errorBox) box(code, false);
}

// The stored results in a new result window of the request, or error 33
// when there are none.
void ShowStoredResults(int request) {
    StatCalcSetup setup;
    OsAppView* window = nullptr;
    if (setup.LoadResultVars() != 0 || (window = OsOpenWindowOfType(std::int16_t(request), 0, 0)) == nullptr) {
        StatErrorBox(SheetStatCode::kNoResults);
        return;
    }
    StatShowResultIn(window, setup, false);
}

int Kind(std::uint16_t command) {
    if (command == 1313) return kStatKindOneVar;
    if (command == 1312) return kStatKindTwoVar;
    if (command >= 1314 && command <= 1324) return command - 1311;
    return 0;
}

}  // namespace

int SheetRangeToListVar(const SheetDocument& doc, const SheetRange& range, const char* folder, const char* name) {
    SheetRange r = range;
    r.Normalise();
    if (r.FirstColumn() != r.LastColumn() || r.LastRow() < r.FirstRow()) return 0;
    bool gap = false;
    const std::vector<BcdReal> values = ColumnNumbers(doc, r.FirstColumn(), r.FirstRow(), r.LastRow(), &gap);
    if (gap) return -1;
    if (!MakeRealList(folder, name, values)) return 0;
    return int(values.size());
}

std::string SheetRangeMatrixText(const SheetDocument& doc, const SheetRange& range) {
    SheetRange r = range;
    r.Normalise();
    if (r.LastRow() < r.FirstRow() || r.LastColumn() < r.FirstColumn()) return "";
    std::string text = "[";
    for (int row = r.FirstRow(); row <= r.LastRow(); ++row) {
        if (row > r.FirstRow()) text += ",";
        text += "[";
        for (int c = r.FirstColumn(); c <= r.LastColumn(); ++c) {
            if (c > r.FirstColumn()) text += ",";
            if (const SheetCell* cell = doc.CellAt(row, c)) {
                const MbString value = MbString::FromBcd(cell->ResultAsBcd());
                if (value.Text()) text += value.Text();
            }
        }
        text += "]";
    }
    return text + "]";
}

// ---- the window's statistics ------------------------------------------------

int SheetWindow::StatisticsCalc(const SheetRange& range, SheetStatRequest& request) {
    SheetDocument& doc = Doc();
    SheetRange r = range;
    r.Normalise();
    const int r1 = r.FirstRow(), r2 = r.LastRow(), c1 = r.FirstColumn();
    const int width = r.LastColumn() - c1 + 1;
    const int kind = request.kind;
    if (kind == kStatKindOneVar ? (width < 1 || width > 2) : (width < 1 || width > 3)) return SheetStatCode::kBadShape;
    if (doc.NeedsRecalc()) SheetRecalcAll(&doc);
    OsBusyBegin();
    const ScopeExit busy([] { OsBusyEnd(); });
    // Scans one column: its count of numbers, or a code.
    bool numberInFirstRow = false;
    const auto scan = [&](int column, int& count) -> int {
        count = 0;
        for (int row = r1; row <= r2; ++row) {
            if (HostPollBreak()) return SheetStatCode::kBreak;
            const SheetCell* cell = doc.CellAt(row, column);
            if (!cell) continue;
            if (cell->HasNumberResult()) {
                if (!cell->ResultIsFinite()) return SheetStatCode::kBadCell;
                ++count;
                if (row == r1) numberInFirstRow = true;
            } else if (row != r1 || !IsHeaderCell(*cell)) {
                return SheetStatCode::kBadCell;
            }
        }
        return 0;
    };
    int count = 0;
    if (const int code = scan(c1, count)) return code;
    const bool pairsWithRows = kind != kStatKindOneVar && width == 1;
    if (!(kind == kStatKindOneVar && width == 1)) {
        for (int c = c1 + 1; c < c1 + width; ++c) {
            int other = 0;
            if (const int code = scan(c, other)) return code;
            if (other != count) return SheetStatCode::kBadShape;
        }
    }
    const int dataStart = numberInFirstRow ? r1 : r1 + 1;

    // The work lists go on every path from here, a break included.
    const ScopeExit dropLists([] {
        for (const char* name : {kSheetXList, kSheetYList, kSheetFreqList}) McsDeleteVar(kSheetStatFolder, name);
    });
    std::vector<std::vector<BcdReal>> columns(3);
    for (int i = 0; i < width; ++i) {
        for (int row = dataStart; row <= r2; ++row) {
            if (HostPollBreak()) return SheetStatCode::kBreak;
            const SheetCell* cell = doc.CellAt(row, c1 + i);
            if (cell && cell->HasNumberResult()) columns[std::size_t(i)].push_back(cell->ResultAsBcd());
        }
    }
    std::vector<BcdReal> x, y, freq;
    bool hasFreq = false;
    if (pairsWithRows) {
        for (int i = 0; i < count; ++i) {
            BcdReal n;
            BcdFromInt(i + 1, n);
            x.push_back(n);
        }
        y = columns[0];
    } else if (kind == kStatKindOneVar) {
        x = columns[0];
        hasFreq = width == 2;
        freq = columns[1];
    } else {
        x = columns[0];
        y = columns[1];
        hasFreq = width == 3;
        freq = columns[2];
    }
    if (!MakeRealList(kSheetStatFolder, kSheetXList, x) || !MakeRealList(kSheetStatFolder, kSheetYList, y) ||
        !MakeRealList(kSheetStatFolder, kSheetFreqList, hasFreq ? freq : std::vector<BcdReal>(std::size_t(count))))
        return 4;

    std::memset(request.freqName, 0, sizeof request.freqName);
    std::strcpy(request.freqName, hasFreq ? kSheetFreqList : "1");
    request.freqConstant = hasFreq ? 0 : 1;

    StatCalcSetup setup;
    setup.valid = 0;
    setup.SetXList(kSheetStatFolder, kSheetXList, true);
    if (kind != kStatKindOneVar) setup.SetYList(kSheetStatFolder, kSheetYList, true);
    setup.SetFreq(kSheetStatFolder, request.freqName, std::uint8_t(request.freqConstant), true);
    setup.SetKind(kind, true);
    int rc = setup.Run(true);
    if (rc == 0) rc = setup.SaveResultVars();
    if (rc == 0) setup.StoreResidualList(kSheetStatFolder, kStatResidualName);
    setup.DeleteWorkCopies();
    if (rc != 0) return rc;
    StatCalcSetup shown;
    if (shown.LoadResultVars() != 0) {
        StatErrorBox(SheetStatCode::kNoResults);
        return 0;
    }
    if (OsAppView* window = OsOpenWindowOfType(std::int16_t(kSheetResultWindowRequest), 0, 0)) {
        if (OsGetSetupFlag(kRegressionFlag) == 1 && shown.kind == kStatKindLinear) shown.kind = kStatKindLinearAB;
        StatShowResultIn(window, shown, false);
    }
    return 0;
}

void SheetWindow::RefreshStatisticsLink(bool forced) {
    OsApplication* app = App();
    if (!statsLink_ || app == nullptr) return;
    OsAppView* partner = app->ActivePartner();
    if (partner == nullptr || partner->TypeCode() != kResultWindowType) return;
    if (statsKind_ == 0) {
        StatSetResultViewMode(partner, 0);
        return;
    }
    const OsAppView* active = app->ActiveWindow();
    if (!forced && active != nullptr && active->TypeCode() == kChartWindowType) return;
    SheetStatRequest request;
    request.kind = statsKind_;
    if (const int code = StatisticsCalc(statsRange_, request)) {
        StatErrorBox(code);
        OsKeyboardHideWrap();
        statsLink_ = false;
        CloseOther();
    }
}

int SheetWindow::MakeRangeLists(const char* rangeText, unsigned number, const char* folder) {
    SheetRange range;
    if (SheetParseRangeText(rangeText, &range) != 0) return 0;
    char name[16];
    std::snprintf(name, sizeof name, "cells%02u", number % 100);
    return SheetRangeToListVar(Doc(), range, folder, name);
}

std::string SheetWindow::RangeToMatrixText(const char* rangeText) {
    SheetRange range;
    if (SheetParseRangeText(rangeText, &range) != 0) return "";
    if (Doc().NeedsRecalc()) SheetRecalcAll(&Doc());
    return SheetRangeMatrixText(Doc(), range);
}

bool SheetStatCommand(SheetWindow& w, std::uint16_t command) {
    if (command == SheetCmd::kDispStat) {
        ShowStoredResults(kResultWindowRequest);
        return true;
    }
    if (command == SheetCmd::kScatterStats) {
        w.MakeChart(4);
        ShowStoredResults(kSheetResultWindowRequest);
        return true;
    }
    const int kind = Kind(command);
    if (kind == 0) return false;
    SheetStatRequest request;
    request.kind = std::int16_t(kind);
    w.SetStatistics(w.Grid()->SelectedRange(), request.kind);
    if (const int code = w.StatisticsCalc(w.Grid()->SelectedRange(), request)) StatErrorBox(code);
    return true;
}

// ---- the link ---------------------------------------------------------------

SheetWindow* SheetFindStatWindow() {
    OsApplication* app = OsCurrentApplication();
    if (app == nullptr) return nullptr;
    for (OsAppView* view : {app->ActivePartner(), app->ActiveWindow(), app->MainWindow()})
        if (IsSheetWindow(view)) return static_cast<SheetWindow*>(view);
    return nullptr;
}

bool SheetStatLink::Shown() {
    OsApplication* app = OsCurrentApplication();
    if (app == nullptr || SheetFindStatWindow() == nullptr) return false;
    const OsAppView* main = app->MainWindow();
    return main == nullptr || main->TypeCode() != kStatisticsWindowType;
}

bool SheetStatLink::ParseRange(const std::string& text, StatCellRange& out) {
    SheetRange range;
    if (SheetParseRangeText(text.c_str(), &range) != 0) return false;
    SheetRange plain;
    plain.Set(range.First().RowMagnitude(), range.First().ColumnMagnitude(), range.Second().RowMagnitude(),
              range.Second().ColumnMagnitude());
    out.firstColumn = plain.FirstColumn() - 1;
    out.firstRow = plain.FirstRow();
    out.lastColumn = plain.LastColumn() - 1;
    out.lastRow = plain.LastRow();
    return true;
}

int SheetStatLink::CopyRangeToList(const StatCellRange& range, const char* folder, const char* name) {
    SheetWindow* w = SheetFindStatWindow();
    if (w == nullptr) return 0;
    if (w->Doc().NeedsRecalc()) SheetRecalcAll(&w->Doc());
    return SheetRangeToListVar(w->Doc(), FromStat(range), folder, name);
}

std::string SheetStatLink::MatrixText(const StatCellRange& range) {
    SheetWindow* w = SheetFindStatWindow();
    return w ? w->RangeToMatrixText(FromStat(range).ToText().c_str()) : std::string();
}

bool SheetStatLink::Selection(StatCellRange& out) {
    SheetWindow* w = SheetFindStatWindow();
    if (w == nullptr) return false;
    SheetRange range = w->GetSelection();
    range.Normalise();
    const SheetRange data = w->Doc().ClipToData(range);
    if (data.LastRow() < data.FirstRow() || data.LastColumn() < data.FirstColumn() || !w->Doc().HasData())
        return false;
    out.firstColumn = data.FirstColumn() - 1;
    out.firstRow = data.FirstRow();
    out.lastColumn = data.LastColumn() - 1;
    out.lastRow = data.LastRow();
    return true;
}

bool SheetStatLink::PasteText(const StatCellRange& at, const std::string& text) {
    SheetWindow* w = SheetFindStatWindow();
    if (w == nullptr || w->Grid() == nullptr) return false;
    const SheetCellRef first = SheetCellRef::Make(at.firstRow, at.firstColumn + 1);
    w->Grid()->SelectRange(FromStat(at));
    if (!w->Doc().TakeUndoSnapshot()) return false;
    // A list goes down the column, one element to a cell.
    if (!text.empty() && text[0] == '{') {
        SheetListImporter importer(w->Doc(), text, first);
        if (importer.Run() != 0) return false;
    } else {
        w->Doc().PasteText(text, first.Packed());
    }
    w->Doc().SetNeedsRecalc(true);
    w->Refresh();
    return true;
}

bool SheetStatLink::ColumnHasData(int column) {
    return LastDataRow(column) > 0;
}

int SheetStatLink::LastDataRow(int column) {
    SheetWindow* w = SheetFindStatWindow();
    if (w == nullptr) return 0;
    for (int row = w->Doc().RowsInUse(); row >= 1; --row)
        if (const SheetCell* cell = w->Doc().CellAt(row, column + 1))
            if (cell->HasTextOrResult() || cell->Input() != nullptr) return row;
    return 0;
}

void SheetStatLink::SheetVariable(std::string& folder, std::string& name) {
    if (SheetWindow* w = SheetFindStatWindow()) {
        folder = w->SheetFolder();
        name = w->SheetName();
    }
}

void SheetStatLink::SetOutputMode(std::int32_t mode) {
    SheetGlobals().statOutputMode = mode;
}

std::int32_t SheetStatLink::OutputMode() {
    return SheetGlobals().statOutputMode;
}

void SheetRegisterStatLink() {
    StatSetSheetLink(&SheetStatLinkInstance());
}

void SheetUnregisterStatLink() {
    StatSetSheetLink(nullptr);
}

}  // namespace tl
