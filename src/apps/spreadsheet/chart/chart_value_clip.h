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
    // 0 and 8: the measurement's expression text into the MbString; 1 and 9:
    // its expression box into the RefHandle.
    int Dispatch(void* arg, int op) const override;
    void GetText(MbString& out) const override;
    void GetExpr(RefHandle& out) const override;

    GeoMeasurement* Measurement() const { return measurement_.Get(); }

private:
    PlotObjectRef measurement_;
};

}  // namespace tl
