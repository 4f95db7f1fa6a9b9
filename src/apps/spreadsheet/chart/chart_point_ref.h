// ChartPointRef: a data point of a chart as a measurement, so the chart's
// selection and value display can hold it like a figure's measurement.
#pragma once

#include "apps/geometry/figures/geo_measurement.h"
#include "apps/spreadsheet/chart/chart_data.h"

namespace tl {

class ChartPointRef : public GeoMeasurement {
public:
    static constexpr int kKind = 101;
    static constexpr GeoProp kLabel = static_cast<GeoProp>(1);

    ChartPointRef(const ChartDataRef& data, int point, int series, int labelMode);
    // A copy of the four fields, the property and the fixed flag.
    ChartPointRef* Copy() const;

    // Property 1: the point's label (with its x value in label mode 1);
    // no property: the linear text of the expression box.
    void ValueText(MbString& out, GeoProp property) override;
    // The point's series as a grid: box plots and histograms their own;
    // any other its x values (series 0 in label mode 1, else the point
    // numbers) beside the series' values.
    void ExpressionBox(RefHandle& box) override;
    int Kind() const override { return kKind; }

    // The value under any adapter: the cell's own.
    BcdValue SourceValue() const;
    // Writes the cell through the value source, then recomputes the data.
    void SetSourceValue(const BcdValue& value) const;

    const ChartDataRef& Data() const { return data_; }
    int Point() const { return point_; }
    int Series() const { return series_; }
    int LabelMode() const { return labelMode_; }

private:
    ChartDataRef data_;
    int point_;
    int series_;
    int labelMode_;
};

}  // namespace tl
