#include "apps/geometry/figures/geo_further_kinds.h"

#include "plot/view_box.h"

namespace tl {

bool GeoPolygon::GetBoundingBox(ViewBox& out, int flag) const { return first_.GetBoundingBox(out, flag); }

GeoTransformFigure::GeoTransformFigure(std::uint8_t flag)
    : current_(GeoMatrix3::Identity()), saved_(GeoMatrix3::Identity()), flag_(flag) {}

GeoDependentWithPoint* GeoDependentWithPoint::CloneWith(GeoFigure* parent) const {
    return new GeoDependentWithPoint(code_, parent, point_);
}

GeoDependentWithParameterReals* GeoDependentWithParameterReals::CloneWith(GeoFigure* a, GeoFigure* b) const {
    auto* clone = new GeoDependentWithParameterReals(a, b);
    for (int i = 0; i < 3; ++i) clone->reals_[i] = reals_[i];
    return clone;
}

}  // namespace tl
