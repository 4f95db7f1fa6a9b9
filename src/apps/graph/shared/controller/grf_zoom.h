// GrfZoom: the Zoom commands and the view moves of panning and tracing on a
// graph controller. Each builds a new view from the controller's current
// one, checks it, keeps the old one as the previous view, stores the new one
// and replots.
#pragma once

#include "apps/graph/shared/controller/grf_view.h"
#include "numbers/bcd_types.h"

namespace tl {

class GraphController;

class GrfZoom {
public:
    explicit GrfZoom(GraphController& controller) : c_(controller) {}
    GrfZoom(const GrfZoom&) = delete;
    GrfZoom& operator=(const GrfZoom&) = delete;

    // Auto to Quick Standard: 0 (done or nothing to do) or 1 (error shown).
    int Command(int command);
    int ZoomByFactors(const BcdReal& xFactor, const BcdReal& yFactor);
    // Zoom In (Out) by the factors "xfact" and "yfact" (2 when unreadable):
    // in by the reciprocal, out by the factor; a negative factor goes the
    // other way by its absolute value.
    int InOrOut(bool in);
    // Two opposite corners in pixels (column, row each).
    int ZoomBox(int c0, int r0, int c1, int r1);
    int PanView(int columns, int rows, bool replot);
    // The trace's scroll at the plot's edge: the view moved by 8 columns
    // and only the new strip drawn; 3 when the drawing failed.
    int ScrollForTrace(int& column, int key);
    void ResetViewToInitial();

private:
    // A zoom's new ranges: the dots follow them; a block that fails its
    // check is shown as an error (1), else the old view becomes the previous
    // one and the graphs are plotted again.
    int TakeView(GrfViewBlock& v);

    GraphController& c_;
};

}  // namespace tl
