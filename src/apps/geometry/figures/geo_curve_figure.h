// GeoCurveFigure (code 16, never made by the factory): the base of the
// figures whose shape is a curve computed point by point (function, point
// list, polar and parametric). It owns a curve object of the plotting
// framework, keeps the curve before the last change for undo, and draws
// through a sample cache that is reused while the canvas's scales and origin
// stay as they were.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_curve_point_solvers.h"
#include "apps/geometry/figures/geo_figure.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/real_range.h"
#include "plot/views/geo_curve_sample_cache.h"
#include "plot/views/plot_axes.h"

namespace tl {

class GeoCurveFigure : public GeoFigure, public GeoParametricCurve {
public:
    GeoCurveFigure() = default;
    ~GeoCurveFigure() override;

    int TypeCode() const override { return 16; }
    int ShapeClass() const override { return 13; }

    // The saved curve goes (unless it is the current one) and the current
    // curve becomes the saved one; then the base's saved flags and label.
    void SaveState() override;
    // Exchanges the current and the saved curve, then the base's saved state.
    int SwapState() override;
    // One copy per copy pass: a new figure of the class holding a clone of
    // the curve, with this figure's flags.
    GeoFigure* CopyInto(FigureList& list) override;
    // Free when nothing is built on it (weight sum 0).
    bool MakeAttachment(GeoFigure** out, bool create) override;
    // The box of the curve's extent (its values at 41 points of the
    // parameter range); false without a curve or a finite extent.
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    void Draw(PlotCanvas& canvas) override;
    // A positive argument is the width of the pick rectangle in pixels: the
    // cache is hit tested over the box's pixels. Otherwise the curve itself
    // is asked whether it meets the box.
    int IntersectsView(const ViewBox& box, int argument) const override;
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override;
    // A point still at the curve's point of its held parameter (within
    // 1e-10) stays; otherwise it is projected and the parameter follows.
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override;
    void InvalidateCurveCache() override;

    // --- what the curve kinds supply ---
    // A new empty figure of the same class.
    virtual GeoCurveFigure* NewSameType() const { return new GeoCurveFigure; }
    virtual bool HasValidExpression() const { return true; }
    // Moves the curve by (dx, dy); nothing here.
    virtual void TranslateBy(const BcdValue& dx, const BcdValue& dy) {
        (void)dx;
        (void)dy;
    }

    // --- the curve ---
    // Takes the curve over; the current one is deleted unless it is also the
    // saved curve. The cache is invalidated.
    void SetCurve(PlotAxes* curve);
    PlotAxes* Curve() const { return curve_; }
    PlotAxes* SavedCurve() const { return saved_; }
    // The curve's parameter range (0 to 1 without a curve).
    RealRange ParameterRange() const;

    // True when the cache holds samples for this canvas's scales and origin
    // and nothing has invalidated it; the canvas's scales and origin are
    // stored as the cached ones either way.
    bool IsSampleCacheValid(const PlotCanvas& canvas);
    const GeoCurveSampleCache& SampleCache() const { return cache_; }
    // While set, the cache is never reused.
    void SetResample(bool on) { resample_ = on ? 1 : 0; }

    // The curve point nearest to (x, y); the curve records its parameter.
    BcdPoint ProjectPoint(const BcdValue& x, const BcdValue& y) const;
    // The unit normal at the curve point nearest to the given point and the
    // normal component of the acceleration there, each divided by the
    // squared length of the normal (unless that is below 1e-10).
    BcdPoint NormalAt(const BcdPoint& point, BcdValue* parameter, BcdValue& curvature) const;
    // Five box marks at tmin + k (tmax - tmin) / 4 where the curve has
    // values; whether any was drawn.
    bool DrawParameterMarks(PlotCanvas& canvas, const RealRange& range, int selected) const;

    // --- the searches' view of the curve ---
    BcdPoint CurvePoint(const BcdValue& t) const override;
    void CurveRange(BcdValue& start, BcdValue& end) const override;
    void ParameterBounds(BcdValue& start, BcdValue& end) const override;

protected:
    // The pen style of flags B bits 12-14 (0 means 1).
    int PenStyle() const;

private:
    // Owned unless equal to curve_.
    PlotAxes* saved_ = nullptr;
    // Hit tests move its read cursor.
    mutable GeoCurveSampleCache cache_;
    std::uint8_t resample_ = 0;
    BcdValue cachedXScale_;
    BcdValue cachedYScale_;
    BcdPoint cachedOrigin_;
    PlotAxes* curve_ = nullptr;
};

}  // namespace tl
