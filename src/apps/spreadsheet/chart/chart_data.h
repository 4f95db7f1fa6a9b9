// ChartData: the table a chart reads, values addressed by (point, series)
// with names for both. Charts never copy the sheet's numbers; they read them
// through a data set, and the chart kinds that need derived numbers wrap the
// cell series in an adapter with the same interface.
#pragma once

#include <cstdint>
#include <string>

#include "base/ref_counted.h"
#include "numbers/bcd_value.h"

namespace tl {

class ChartData;
struct ChartSource;

// A counted handle on a data set (the plotting framework carries the plain
// RefHandle; this one reads it as a ChartData).
class ChartDataRef : public RefHandle {
public:
    ChartDataRef() = default;
    explicit ChartDataRef(ChartData* data);
    ChartDataRef(const RefHandle& handle) : RefHandle(handle) {}  // NOLINT: a view of the same count

    // Null when empty.
    ChartData* Data() const;
    ChartData* operator->() const { return Data(); }
    explicit operator bool() const { return Raw() != nullptr; }
};

// True for an ordinary finite number (kind nibble 0).
bool ChartIsNumber(const BcdValue& v);
// The non-number a position without a value holds.
BcdValue ChartNoValue();
// v x 10^shift on the exact back-end; a shift of 0 leaves v untouched.
BcdValue ChartScalePow10(const BcdValue& v, int shift);
// v rounded for display to n digits; empty when v is not finite.
std::string ChartValueText(const BcdValue& v, int digits);

class ChartData : public RefObject {
public:
    ChartData() = default;
    ChartData(const ChartData&) = default;
    ~ChartData() override = default;

    virtual BcdValue Value(int point, int series) const = 0;
    virtual BcdValue UnscaledValue(int point, int series) const;
    virtual void SetValue(int point, int series, const BcdValue& value);
    virtual std::string PointName(int point) const;
    virtual std::string SeriesName(int series) const;
    virtual std::string AuxText1() const { return {}; }
    virtual std::string AuxText2() const { return {}; }
    virtual std::string AuxText3() const { return {}; }
    virtual int PointCount() const = 0;
    virtual int PointCountOf(int series) const;
    virtual int SeriesCount() const = 0;
    virtual bool IsEditable(int point, int series) const;
    virtual bool HasValue(int point, int series) const;
    virtual bool HasNumber(int point, int series) const;
    virtual void Recompute() {}
    virtual ChartDataRef ValueSource() const;
    virtual ChartDataRef BaseData() const { return ValueSource(); }
    virtual int Kind() const { return 0; }
    virtual BcdValue SeriesMax(int series) const;
    virtual BcdValue SeriesMin(int series) const;
    virtual void SaveSource(ChartSource& out) const;
    virtual std::string ValueText(int point, int series) const;
    // True when a display shift changed.
    virtual bool Rescale() { return false; }
    virtual int YShift() const { return 0; }
    virtual void ScaleY(BcdValue& v) const;
    virtual void Unscale(int point, int series, BcdValue& v) const;
    virtual void UnscaleY(BcdValue& v) const;
    virtual int XShift() const { return 0; }
    virtual void ScaleX(BcdValue& v) const;
    virtual void UnscaleX(BcdValue& v) const;
    virtual void SetXSeries(bool on);
    virtual void SetPointScaling(bool on);
    virtual void ResetPointScaling() { SetPointScaling(false); }
    // A grid of the series as text boxes (PointCount rows by 2 columns).
    virtual void SeriesAsMathBox(RefHandle& out, int series) const;

    // The value-axis range from a series on.
    BcdValue MaxFrom(int series) const;
    BcdValue MinFrom(int series) const;
    int CountWithValue(int series) const;
    // 2 when any position has a number, else 0.
    int AnyNumber() const;
    std::string PointLabel(int point, int series) const;
    std::string PointLabelXY(int point, int series) const;
    // Smallest and largest Value over series 0 of the value source; false
    // when no point has a value.
    bool ValueRange(BcdValue& min, BcdValue& max) const;
};

}  // namespace tl
