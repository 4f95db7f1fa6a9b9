// GrfSweeper: the sweeps that plot the graphs of a graph controller's items
// column by column (functions of x), row by row (functions of y) and step by
// step of the parameter (parametric and polar graphs), one graph alone or
// all of them together (Simul Graph), and the measuring passes of the
// automatic view.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;
struct GraphItem;
struct GrfSweepGraph;

class GrfSweeper {
public:
    explicit GrfSweeper(GraphController& controller) : c_(controller) {}
    GrfSweeper(const GrfSweeper&) = delete;
    GrfSweeper& operator=(const GrfSweeper&) = delete;

    // The column sweep of one graph of a function of x (list element
    // listIndex from 1, 0 for an item of one graph): joined where the
    // settings connect points, never across a singular point or a jump of
    // an integer part; inequalities shaded and their strict boundary dashed.
    // 0, or the failing evaluation's code.
    int PlotFunctionOfX(GraphItem& item, int listIndex);
    // The same for a function of y, row by row upward from the bottom
    // (no area shading, no partial strip).
    int PlotFunctionOfY(GraphItem& item, int listIndex);
    // Simul Graph: every graph of the functions of x (of y) whose items have
    // none of the excluded flag bits, advanced together column by column
    // (row by row), graph k in PointBuf entry k + 1 with its own StylePhase
    // and shading state; every graph is evaluated at the first column before
    // anything is drawn. 0, 2 above 255 graphs, or an evaluation's code.
    int PlotFunctionsOfX(std::uint32_t excludeMask);
    int PlotFunctionsOfY(std::uint32_t excludeMask);
    // The parameter sweep of one parametric or polar graph from tmin by
    // tstep, with one more point at exactly tmax when the steps fall short
    // of it: 0, 28 for 32766 steps or more, 2 for an empty formula, or the
    // failing evaluation's code.
    int PlotParametric(GraphItem& item, int listIndex);
    // Simul Graph: every graph of the parametric and polar items (none of
    // the excluded flag bits) advanced together, graph k in PointBuf entry
    // k + 1 with its own StylePhase. 0, 28 for a negative count of steps or
    // 32766 and more, 2 for an empty formula, or an evaluation's code.
    int PlotParametricAll(std::uint32_t excludeMask);
    // Measuring mode (DrawFlags 0x02): the sweeps only widen the running
    // bounds of the automatic view in the session (x in Aux..LastX, y in
    // CursorX..R; bounds that are no numbers yet take the first point).
    // A coordinate that is no number or beyond exponent 997 is left out.
    void UpdateAutoBounds(const BcdReal& x, const BcdReal& y, int outCode);
    // The two curves of a shade-type item between its x bounds, the columns
    // between them stroked: 0, or the failing evaluation's code.
    int PlotShadeType(GraphItem& item);
    // The parameter of step i (tmin + i * tstep).
    BcdReal ParameterAt(std::int32_t i) const;

private:
    // The parameter sweeps' count of whole steps (28 out of range), and one
    // point of graph entry: evaluated, mapped, plotted or joined to the
    // entry's previous point.
    int PlotFunctionsTogether(std::uint32_t excludeMask, bool ofY);
    int SweepFunctions(const GrfSweepGraph* graphs, int count, bool ofY, bool simultaneous);
    int ParameterSteps(std::int32_t& n, bool allowNegative) const;
    int ParameterPoint(GraphItem& item, int listIndex, const BcdReal& t, int entry, bool first,
                       bool simultaneous);

    GraphController& c_;
};

}  // namespace tl
