// ChartValueClip: the chart's selection on the clipboard or in a value
// display: it owns one measurement (a data point, or a curve's) and answers
// with its text and its value box.
#pragma once

#include "apps/geometry/figures/geo_measurement.h"
#include "base/os_clip_data.h"

namespace tl {

class ChartValueClip : public OsClipData {
public:
    // Takes one count of the measurement.
    explicit ChartValueClip(GeoMeasurement* measurement);

    // Text and expression; other kinds as any clipboard object.
    bool IsKind(int kind) const override;
    // The measurement's expression text, and its expression box: what the
    // text and expression kinds fetch.
    void GetText(MbString& out) const override;
    void GetExpr(RefHandle& out) const override;

    GeoMeasurement* Measurement() const { return measurement_.Get(); }

private:
    PlotObjectRef measurement_;
};

}  // namespace tl
