// GrfTracer: Trace and the sketches that follow a graph (Tangent, Normal,
// Inverse) on a graph controller's items and session: the trace's keys by
// the class of the traced graph, the web of a sequence, the linked table's
// rows, and the sketch's equation in the formula line.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;
struct GraphItem;
struct GrfPlotSession;
struct GrfTableLink;

class GrfTracer {
public:
    explicit GrfTracer(GraphController& controller) : c_(controller) {}
    GrfTracer(const GrfTracer&) = delete;
    GrfTracer& operator=(const GrfTracer&) = delete;

    // A trace session on the item (the first the command may choose when
    // item < 0): 0, or 2 (nothing to trace, or the error shown).
    int StartTrace(int command, int item);
    // The trace of the session's command on its chosen graph: 0, else the
    // error shown.
    int StartTraceClass();
    // Tangent and Normal trace; Inverse chooses its graph (the selection's
    // result: 5 when chosen).
    int StartSketch(int command);
    // A key of the trace: 0 go on, 2 leave, 3 failure (replot), 5 done.
    int TraceKey(int key);
    // A linked table's row or value during Link: 0 taken or ignored, 2 the
    // link cancelled.
    int TableLink(const GrfTableLink& link);
    // The line at the session's point by its slope: 0, or 3 when the
    // drawing failed (the window replots). No finite slope: error 18.
    int DrawTangentOrNormal(GrfPlotSession& session);
    // The chosen graph with x and y exchanged: 0, or 3.
    int DrawInverse();
    // floor((t - tmin) / tstep + 1/2).
    int TraceStepIndex(const BcdReal& t) const;
    // 0x3000 when the value lies outside the session item's view range.
    int IsOutsideViewRange(const BcdReal& value) const;
    // The t range, and the value (when given) moved into it.
    void ClampToParameterRange(BcdReal* value, BcdReal& min, BcdReal& max) const;
    // 0 for the redraw key, else the error box and 2.
    int ReportUnlessRedraw(int code, int key) const;

private:
    // Pixels, slope, read-outs (the boxes made again when asked) and the
    // cursor of the session's point.
    void FinishTracePoint(bool showBoxes);
    int TraceCommonKey(int key, bool& handled);
    // A key of one class after the shared steps, on the session's item.
    int TraceKeyFunction(GraphItem& item, int key);
    int TraceKeyParameter(GraphItem& item, int key);
    int TraceKeyPoints(GraphItem& item, int key);
    // The web of a sequence: EXE alternates the vertical and horizontal
    // moves, drawing each.
    int StartWebTrace();
    int TraceKeyWeb(int key);
    void ShowWebPoint();
    // The typed value of the trace class, checked against its range: 1
    // with the value, 0 cancelled.
    int TraceValueDialog(int key, BcdReal& value);
    int DrawSketchGraph(const std::string& rightSide, std::uint32_t type, int label);
    void ShowSketchEquation();

    GraphController& c_;
    // The equation a sketch shows in the formula line (at once or on EXE).
    std::string sketchEquation_;
};

}  // namespace tl
