// GeoFigurePlot: the plot object of the Geometry window's graph view. It
// draws a sheet's figures in the view's curve pass and their selection marks
// over the axes, and fits the view to the figures for Zoom to Fit.
#pragma once

#include "plot/real_range.h"
#include "plot/views/plot_axes.h"

namespace tl {

class FigureList;

class GeoFigurePlot : public PlotAxes {
public:
    // The list is the document's; the plot never owns it.
    explicit GeoFigurePlot(FigureList* figures) : figures_(figures) {}

    // The ranges that show every figure: [-10, 10] on both axes without any,
    // each held to +-100000 and widened when narrower than 0.0002.
    void FitRanges(RealRange& x, RealRange& y) const;
    void DrawFigures(PlotCanvas& canvas);
    void DrawMarks(PlotCanvas& canvas);

    void GetExtent(RealRange& xExtent, RealRange& yExtent) override { FitRanges(xExtent, yExtent); }
    std::uint8_t FrameCurve(ViewBox& box) override;
    void DrawCurve(PlotCanvas& canvas) override { DrawFigures(canvas); }
    void DrawAxes(PlotCanvas& canvas) override { DrawMarks(canvas); }
    // The figures have no trace point.
    std::uint8_t DrawTraceMark(PlotCanvas& canvas, int what) override {
        (void)canvas;
        (void)what;
        return 0;
    }
    PlotAxes* Clone() const override;
    FigureList* Figures() const { return figures_; }

private:
    FigureList* figures_;
};

}  // namespace tl
