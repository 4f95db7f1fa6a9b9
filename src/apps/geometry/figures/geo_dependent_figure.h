// The base of the figures computed from one or two parents. The parents are
// plain pointers: a dependent lives in its parents' dependents lists, which
// hold the counts.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_figure.h"

namespace tl {

class GeoDependentFigure : public GeoFigure {
public:
    GeoDependentFigure() = default;
    // A dependent of the two parents weighs 1.
    GeoDependentFigure(GeoFigure* parentA, GeoFigure* parentB) : parentA_(parentA), parentB_(parentB) {
        SetWeight(1);
    }

    int IsDependent() const override { return 1; }

    GeoFigure* ParentA() const { return parentA_; }
    GeoFigure* ParentB() const { return parentB_; }
    // The parent of the dependent other than the figure (null when the figure
    // is neither).
    static GeoFigure* OtherParent(const GeoDependentFigure& dependent, const GeoFigure* figure) {
        if (dependent.parentA_ == figure) return dependent.parentB_;
        if (dependent.parentB_ == figure) return dependent.parentA_;
        return nullptr;
    }

protected:
    GeoFigure* parentA_ = nullptr;
    GeoFigure* parentB_ = nullptr;
    std::int32_t word_ = 0;
    BcdValue cached_;
};

}  // namespace tl
