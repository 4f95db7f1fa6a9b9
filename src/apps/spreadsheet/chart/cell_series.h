// The data sets built straight on the sheet: CellSeries reads the cells of a
// range, CachedCellSeries keeps their values in a table, and ScaledCellSeries
// (the one every chart uses) shows them shifted by powers of ten so that the
// axes never carry more than a few digits.
#pragma once

#include <vector>

#include "apps/spreadsheet/chart/chart_data.h"
#include "apps/spreadsheet/chart_settings.h"

namespace tl {

class SheetCell;

class CellSeries : public ChartData {
public:
    explicit CellSeries(const ChartSource& source);
    RefObject* Clone() const override { return new CellSeries(*this); }

    BcdValue Value(int point, int series) const override;
    void SetValue(int point, int series, const BcdValue& value) override;
    std::string PointName(int point) const override;
    std::string SeriesName(int series) const override;
    int PointCount() const override;
    int SeriesCount() const override;
    bool IsEditable(int point, int series) const override;
    bool HasValue(int point, int series) const override;
    bool HasNumber(int, int) const override { return false; }
    void SaveSource(ChartSource& out) const override;

    // The cell of (point, series), or null.
    SheetCell* CellOf(int point, int series) const;

protected:
    void WriteCell(int point, int series, const BcdValue& value);

    ChartSource source_;
};

class CachedCellSeries : public CellSeries {
public:
    explicit CachedCellSeries(const ChartSource& source);
    RefObject* Clone() const override { return new CachedCellSeries(*this); }

    BcdValue Value(int point, int series) const override;
    void SetValue(int point, int series, const BcdValue& value) override;
    bool HasValue(int point, int series) const override;
    bool HasNumber(int point, int series) const override { return HasValue(point, series); }
    bool Rescale() override;

protected:
    const BcdValue& Entry(int point, int series) const { return table_[Index(point, series)]; }
    std::size_t Index(int point, int series) const {
        return static_cast<std::size_t>(point) * static_cast<std::size_t>(series_) +
               static_cast<std::size_t>(series);
    }
    bool InTable(int point, int series) const {
        return point >= 0 && point < points_ && series >= 0 && series < series_;
    }
    void Reread();

    int points_ = 0;
    int series_ = 0;
    std::vector<BcdValue> table_;
};

class ScaledCellSeries : public CachedCellSeries {
public:
    explicit ScaledCellSeries(const ChartSource& source);
    RefObject* Clone() const override { return new ScaledCellSeries(*this); }

    BcdValue Value(int point, int series) const override;
    void SetValue(int point, int series, const BcdValue& value) override;
    bool Rescale() override;
    int YShift() const override { return yShift_; }
    int XShift() const override { return xShift_; }
    void ScaleY(BcdValue& v) const override;
    void Unscale(int point, int series, BcdValue& v) const override;
    void UnscaleY(BcdValue& v) const override;
    void ScaleX(BcdValue& v) const override { v = ChartScalePow10(v, xShift_); }
    void UnscaleX(BcdValue& v) const override { v = ChartScalePow10(v, -xShift_); }
    void SetXSeries(bool on) override { xSeries_ = on; }
    void SetPointScaling(bool on) override { pointScaling_ = on; }
    int PointShift(int point) const { return pointShift_[static_cast<std::size_t>(point)]; }

    // The shift chosen for a block's exponent range, keeping the current one
    // while it still fits.
    static int ChooseShift(int minExponent, int maxExponent, int current);

private:
    int ShiftFor(int point, int series) const;
    void ComputeShifts();
    // The shift over points [p0, p1) and series [s0, s1).
    int BlockShift(int p0, int p1, int s0, int s1, int current) const;

    int yShift_ = 0;
    int xShift_ = 0;
    std::vector<int> pointShift_;
    bool xSeries_ = false;
    bool pointScaling_ = false;
};

}  // namespace tl
