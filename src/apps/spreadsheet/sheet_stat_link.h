// The Spreadsheet and the statistics engine and application: the Calc
// commands' request, the link through which the statistics wizard and result
// window read ranges, build lists and write results into the shown sheet.
#pragma once

#include <cstdint>
#include <string>

#include "apps/spreadsheet/sheet_ref.h"
#include "apps/statistics/stat_result_lines.h"

namespace tl {

class SheetDocument;
class SheetWindow;

inline constexpr const char* kSheetStatFolder = "system";
inline constexpr const char* kSheetXList = "SprdXLST";
inline constexpr const char* kSheetYList = "SprdYLST";
inline constexpr const char* kSheetFreqList = "SprdFREQ";

namespace SheetStatCode {
constexpr int kBreak = 1;
constexpr int kBadCell = 8;
constexpr int kBadShape = 9;
constexpr int kNoResults = 33;
}  // namespace SheetStatCode

// A statistics calculation: its kind (1 One-Variable to 13 Logistic, the
// engine's numbers) and, once run, the frequency reference it used.
struct SheetStatRequest {
    std::int16_t kind = 0;
    char freqName[9] = {};
    std::int32_t freqConstant = 0;
};

// The values of a one-column range into a list of reals: the count, 0 when
// the range is not one column of at least one row, -1 when a cell without a
// number comes after the first number. Cells before the first number are
// skipped.
int SheetRangeToListVar(const SheetDocument& document, const SheetRange& range, const char* folder,
                        const char* name);
// "[[a,b],[c,d]]": each row's cells separated by commas (an absent cell
// leaves its comma), rows by commas; empty for no rows or columns.
std::string SheetRangeMatrixText(const SheetDocument& document, const SheetRange& range);

// The Spreadsheet window that the statistics application works with: the
// active window's partner, else the active window, else the main window,
// each only when it is a Spreadsheet window; null for none.
SheetWindow* SheetFindStatWindow();

// The link registered with the statistics application.
class SheetStatLink : public StatSheetLink {
public:
    bool Shown() override;
    bool ParseRange(const std::string& text, StatCellRange& out) override;
    int CopyRangeToList(const StatCellRange& range, const char* folder, const char* name) override;
    std::string MatrixText(const StatCellRange& range) override;
    bool Selection(StatCellRange& out) override;
    bool PasteText(const StatCellRange& at, const std::string& text) override;
    bool ColumnHasData(int column) override;
    int LastDataRow(int column) override;
    void SheetVariable(std::string& folder, std::string& name) override;
    void SetOutputMode(std::int32_t mode) override;
    std::int32_t OutputMode() override;
};

// The one link object (kept with the sheet's state).
SheetStatLink& SheetStatLinkInstance();
// Registers the link (the Spreadsheet's start-up); the reset takes it away.
void SheetRegisterStatLink();
void SheetUnregisterStatLink();

// The Calc menu's commands of the window: 1312-1324 and DispStat.
bool SheetStatCommand(SheetWindow& window, std::uint16_t command);

}  // namespace tl
