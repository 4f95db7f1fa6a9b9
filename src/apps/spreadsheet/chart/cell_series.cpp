#include "apps/spreadsheet/chart/cell_series.h"

#include "algebra/text/expr_ref.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "numbers/bcd_real.h"

namespace tl {

CellSeries::CellSeries(const ChartSource& source) : source_(source) {}

SheetCell* CellSeries::CellOf(int point, int series) const {
    if (!source_.document) return nullptr;
    const int a = source_.orientation == 0 ? point : series;
    const int b = source_.orientation == 0 ? series : point;
    return source_.document->CellAt(source_.origin.row1 + a, source_.origin.col1 + b);
}

BcdValue CellSeries::Value(int point, int series) const {
    const SheetCell* cell = CellOf(point, series);
    return cell ? BcdValue(cell->ResultAsBcd()) : BcdValue();
}

void CellSeries::WriteCell(int point, int series, const BcdValue& value) {
    SheetDocument* doc = source_.document;
    if (!doc) return;
    const int row = source_.origin.row1 + (source_.orientation == 0 ? point : series);
    const int column = source_.origin.col1 + (source_.orientation == 0 ? series : point);
    const SheetCell* old = doc->CellAt(row, column);
    // A shared cell is copied, so other holders keep what they had.
    SheetCell* cell = old ? static_cast<SheetCell*>(old->Clone())
                          : doc->NewCellAt(SheetPackPosition(row, column));
    ExprRef number = ExprRef::ExprRefFromValue(value);
    ExprRef result = number;
    cell->SetValue(number.MakeUnique());
    cell->SetResult(result.MakeUnique());
    doc->PutCell(row, column, cell);
}

void CellSeries::SetValue(int point, int series, const BcdValue& value) {
    WriteCell(point, series, value);
}

std::string CellSeries::SeriesName(int series) const {
    if (source_.nameIndex != 0) {
        const SheetCell* cell = CellOf(source_.nameIndex, series);
        if (cell && cell->Text() && !cell->Text()->empty()) return *cell->Text();
    }
    if (source_.orientation == 0) return SheetColumnText(source_.origin.col1 + series);
    return std::to_string(source_.origin.row1 + series);
}

std::string CellSeries::PointName(int point) const {
    if (source_.labelIndex != 0) {
        const SheetCell* cell = CellOf(point, source_.labelIndex);
        if (cell && cell->Text() && !cell->Text()->empty()) return *cell->Text();
    }
    if (source_.orientation == 0) return std::to_string(source_.origin.row1 + point);
    return SheetColumnText(source_.origin.col1 + point);
}

int CellSeries::PointCount() const {
    return source_.orientation == 0 ? source_.given.RowCount() : source_.given.ColumnCount();
}

int CellSeries::SeriesCount() const {
    return source_.orientation == 0 ? source_.given.ColumnCount() : source_.given.RowCount();
}

bool CellSeries::IsEditable(int point, int series) const {
    const SheetCell* cell = CellOf(point, series);
    return cell && !cell->IsFormula();
}

bool CellSeries::HasValue(int point, int series) const {
    const SheetCell* cell = CellOf(point, series);
    return cell && cell->ResultIsFinite();
}

void CellSeries::SaveSource(ChartSource& out) const {
    out = source_;
}

// ---- cached ----

CachedCellSeries::CachedCellSeries(const ChartSource& source)
    : CellSeries(source), points_(CellSeries::PointCount()), series_(CellSeries::SeriesCount()) {
    if (points_ < 0) points_ = 0;
    if (series_ < 0) series_ = 0;
    table_.assign(static_cast<std::size_t>(points_) * static_cast<std::size_t>(series_), BcdValue());
}

BcdValue CachedCellSeries::Value(int point, int series) const {
    return InTable(point, series) ? Entry(point, series) : ChartNoValue();
}

void CachedCellSeries::SetValue(int point, int series, const BcdValue& value) {
    if (InTable(point, series)) table_[Index(point, series)] = value;
    WriteCell(point, series, value);
}

bool CachedCellSeries::HasValue(int point, int series) const {
    return InTable(point, series) && ChartIsNumber(Entry(point, series));
}

void CachedCellSeries::Reread() {
    for (int p = 0; p < points_; ++p)
        for (int s = 0; s < series_; ++s)
            table_[Index(p, s)] = CellSeries::HasValue(p, s) ? CellSeries::Value(p, s) : ChartNoValue();
}

bool CachedCellSeries::Rescale() {
    Reread();
    return false;
}

// ---- scaled ----

ScaledCellSeries::ScaledCellSeries(const ChartSource& source)
    : CachedCellSeries(source), pointShift_(static_cast<std::size_t>(points_), 0) {
    Reread();
    ComputeShifts();
}

int ScaledCellSeries::ShiftFor(int point, int series) const {
    if (pointScaling_ && point >= 0 && point < points_) return pointShift_[static_cast<std::size_t>(point)];
    if (xSeries_ && series == 0) return xShift_;
    return yShift_;
}

BcdValue ScaledCellSeries::Value(int point, int series) const {
    return ChartScalePow10(CachedCellSeries::Value(point, series), ShiftFor(point, series));
}

void ScaledCellSeries::Unscale(int point, int series, BcdValue& v) const {
    v = ChartScalePow10(v, -ShiftFor(point, series));
}

void ScaledCellSeries::SetValue(int point, int series, const BcdValue& value) {
    BcdValue stored = value;
    Unscale(point, series, stored);
    WriteCell(point, series, stored);
}

void ScaledCellSeries::ScaleY(BcdValue& v) const {
    if (!pointScaling_) v = ChartScalePow10(v, yShift_);
}

void ScaledCellSeries::UnscaleY(BcdValue& v) const {
    if (!pointScaling_) v = ChartScalePow10(v, -yShift_);
}

int ScaledCellSeries::ChooseShift(int minExponent, int maxExponent, int current) {
    if (minExponent > -4 && maxExponent < 4) return 0;
    if (minExponent + current > -4 && maxExponent + current < 4) return current;
    if (maxExponent - minExponent < 8) return -((minExponent + maxExponent) / 2);
    return 2 - maxExponent;
}

int ScaledCellSeries::BlockShift(int p0, int p1, int s0, int s1, int current) const {
    int lo = 8192;
    int hi = -8192;
    for (int p = p0; p < p1; ++p) {
        for (int s = s0; s < s1; ++s) {
            const BcdValue& v = Entry(p, s);
            if (!ChartIsNumber(v) || BcdValIsZero(v)) continue;
            const int e = BcdGetExponent(v.Real());
            lo = std::min(lo, e);
            hi = std::max(hi, e);
        }
    }
    if (lo > hi) lo = hi = 0;
    return ChooseShift(lo, hi, current);
}

void ScaledCellSeries::ComputeShifts() {
    if (xSeries_) {
        xShift_ = BlockShift(0, points_, 0, std::min(1, series_), xShift_);
        yShift_ = BlockShift(0, points_, 1, series_, yShift_);
    } else {
        yShift_ = BlockShift(0, points_, 0, series_, yShift_);
        xShift_ = 0;
    }
    if (pointScaling_)
        for (int p = 0; p < points_; ++p)
            pointShift_[static_cast<std::size_t>(p)] =
                BlockShift(p, p + 1, 0, series_, pointShift_[static_cast<std::size_t>(p)]);
}

bool ScaledCellSeries::Rescale() {
    const int y = yShift_;
    const int x = xShift_;
    Reread();
    ComputeShifts();
    return y != yShift_ || x != xShift_;
}

}  // namespace tl
