// A sheet to chart from, numbers by text, and a small table data set for the
// adapters and models that need no sheet.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/spreadsheet/chart/cell_series.h"
#include "apps/spreadsheet/sheet_document.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_text.h"
#include "sheet_fixture.h"

namespace tl::test {

inline BcdValue Num(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return BcdValue(r);
}

// The value as a double, read from its digits and exponent word.
inline double Dbl(const BcdValue& v) {
    const BcdReal& r = v.Real();
    if ((r.b[0] >> 4) != 0) return std::nan("");
    if (r.exp == 0) return 0.0;
    int word = 0;
    for (int shift = 12; shift >= 0; shift -= 4) word = word * 10 + ((r.exp >> shift) & 0xF);
    const bool negative = word >= 5000;
    const int e = (negative ? word - 5000 : word) - 1000;
    double m = r.b[0] & 0xF;
    double scale = 1.0;
    for (int i = 1; i < 8; ++i) {
        scale /= 10.0;
        m += (r.b[i] >> 4) * scale;
        scale /= 10.0;
        m += (r.b[i] & 0xF) * scale;
    }
    const double out = m * std::pow(10.0, e);
    return negative ? -out : out;
}

// Values by (point, series); a missing value is an empty text.
class ChartTable : public ChartData {
public:
    ChartTable(int points, int series) : points_(points), series_(series), v_(points * series), has_(points * series, false) {}
    RefObject* Clone() const override { return new ChartTable(*this); }
    BcdValue Value(int p, int s) const override { return In(p, s) ? v_[p * series_ + s] : BcdValue(); }
    void SetValue(int p, int s, const BcdValue& v) override {
        if (!In(p, s)) return;
        v_[p * series_ + s] = v;
        has_[p * series_ + s] = true;
    }
    void Clear(int p, int s) { has_[p * series_ + s] = false; }
    bool HasValue(int p, int s) const override { return In(p, s) && has_[p * series_ + s]; }
    bool IsEditable(int, int) const override { return true; }
    int PointCount() const override { return points_; }
    int SeriesCount() const override { return series_; }

private:
    bool In(int p, int s) const { return p >= 0 && p < points_ && s >= 0 && s < series_; }
    int points_;
    int series_;
    std::vector<BcdValue> v_;
    std::vector<bool> has_;
};

// A table of series given column by column, as texts ("" for no value).
inline ChartDataRef MakeTable(const std::vector<std::vector<const char*>>& columns) {
    const int points = columns.empty() ? 0 : static_cast<int>(columns[0].size());
    auto* table = new ChartTable(points, static_cast<int>(columns.size()));
    ChartDataRef ref(table);
    for (std::size_t s = 0; s < columns.size(); ++s)
        for (int p = 0; p < points; ++p)
            if (columns[s][static_cast<std::size_t>(p)][0] != '\0')
                table->SetValue(p, static_cast<int>(s), Num(columns[s][static_cast<std::size_t>(p)]));
    return ref;
}

class ChartTest : public SheetTest {
protected:
    // Writes the values into column `column` from row 1 down ("" leaves the
    // cell empty).
    void Column(int column, const std::vector<const char*>& values) {
        CellSeries writer(ChartSource(&doc, SheetRange::Make(1, column, 999, column), 0));
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i][0] != '\0') writer.SetValue(static_cast<int>(i), 0, Num(values[i]));
    }
    ChartSource Source(int r1, int c1, int r2, int c2, int orientation = 0) {
        return ChartSource(&doc, SheetRange::Make(r1, c1, r2, c2), orientation);
    }

    SheetDocument doc;
};

}  // namespace tl::test
