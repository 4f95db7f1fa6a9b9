// GeoPointListFigure (code 18): a list of points joined in order, the trace
// an animated point leaves or a list result. Its curve holds the x values and
// the y values in two arrays of a fixed capacity, on the parameter grid
// 0, 1, 2, ...
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_curve_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/ref_counted.h"
#include "plot/real_array.h"

namespace tl {

class SampledDataCurve;

class GeoPointListFigure : public GeoCurveFigure {
public:
    // Both arrays of capacity n, no points.
    explicit GeoPointListFigure(std::int32_t n = 0);

    int TypeCode() const override { return GeoType::kPointList; }
    // The base record, then the x array and the y array in their stored form.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    GeoCurveFigure* NewSameType() const override { return new GeoPointListFigure; }
    // The box of the points; false without one.
    bool GetBoundingBox(ViewBox& out, int flag) const override;

    // Appends the point; a full list keeps what it has (reserve first).
    void AddPoint(const BcdValue& x, const BcdValue& y);
    std::int32_t Count() const;
    // Holding fewer than n points, the figure starts over empty with room
    // for n (the points held are dropped); otherwise nothing changes.
    void Reserve(std::int32_t n);
    // Empty again with room for n, whatever it held.
    void Restart(std::int32_t n);
    // Set while an animation records into this list as a trace.
    bool Recording() const { return recording_; }
    void SetRecording(bool on) { recording_ = on; }
    const RealArray* XValues() const;
    const RealArray* YValues() const;

    // A grid box of the points, a row per point, each value rounded to 4
    // digits; its linear text.
    RefHandle DataTable() const;
    MbString DataTableText() const;

private:
    SampledDataCurve* List() const;

    bool recording_ = false;
};

}  // namespace tl
