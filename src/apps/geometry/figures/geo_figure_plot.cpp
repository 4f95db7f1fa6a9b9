#include "apps/geometry/figures/geo_figure_plot.h"

#include "apps/geometry/figures/figure_list.h"
#include "plot/view_box.h"

namespace tl {

namespace {

BcdValue PlotInt(std::int32_t n) { return BcdValue::BcdValFromInt(n); }

// 0.0002: narrower ranges are widened.
BcdValue NarrowLimit() { return PlotInt(2) / 10000; }

RealRange DefaultRange() { return RealRange(PlotInt(-10), PlotInt(10)); }

}  // namespace

void GeoFigurePlot::FitRanges(RealRange& x, RealRange& y) const {
    ViewBox box;
    if (figures_ == nullptr || !figures_->GetBoundingBox(box, 0)) {
        x = DefaultRange();
        y = DefaultRange();
        return;
    }
    const RealRange limit(PlotInt(-100000), PlotInt(100000));
    x = RealRangeIntersect(RealRange(box.xmin, box.xmax), limit);
    y = RealRangeIntersect(RealRange(box.ymin, box.ymax), limit);
    const BcdValue eps = NarrowLimit();
    const BcdValue hundredth = PlotInt(1) / 100;
    if (x.hi - x.lo < eps) {
        BcdValue d = hundredth * (y.hi - y.lo);
        if (d < eps) d = PlotInt(5);
        x = RealRange(x.lo - d, x.hi + d);
    }
    if (x.hi - x.lo < eps) x = DefaultRange();
    if (y.hi - y.lo < eps) {
        if (BcdValAbs(y.lo) < limit.hi) {
            BcdValue d = hundredth * (x.hi - x.lo);
            if (d < eps) d = PlotInt(5);
            y = RealRange(y.lo - d, y.hi + d);
        } else {
            x = DefaultRange();
            y = DefaultRange();
        }
    }
}

std::uint8_t GeoFigurePlot::FrameCurve(ViewBox& box) {
    RealRange x, y;
    FitRanges(x, y);
    box = ViewBox::FromRanges(x, y);
    return 1;
}

void GeoFigurePlot::DrawFigures(PlotCanvas& canvas) {
    if (figures_ != nullptr) figures_->DrawAll(canvas);
}

void GeoFigurePlot::DrawMarks(PlotCanvas& canvas) {
    PlotAxes::DrawAxes(canvas);
    if (figures_ != nullptr) figures_->DrawSelectedAll(canvas);
}

PlotAxes* GeoFigurePlot::Clone() const {
    auto* copy = new GeoFigurePlot(figures_);
    copy->CopyFrom(*this);
    return copy;
}

}  // namespace tl
