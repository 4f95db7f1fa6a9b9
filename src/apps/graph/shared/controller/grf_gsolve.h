// GrfGSolve: the G-Solve interaction on a graph controller: the choice of
// the graph (or the two graphs) a command works on, the runs of the
// command's engine (numeric or through the algebra) from one result to the
// next, and the result's point, read-outs and formula.
#pragma once

namespace tl {

class GraphController;
struct GrfPlotSession;

class GrfGSolve {
public:
    explicit GrfGSolve(GraphController& controller) : c_(controller) {}
    GrfGSolve(const GrfGSolve&) = delete;
    GrfGSolve& operator=(const GrfGSolve&) = delete;

    // With a command: a new session and the graph selection (0 choose, 5
    // nothing to choose, 1 no graph visible, 2 failure). With 0: the stored
    // command on the chosen graph: 0 result shown, 2 failed or cancelled.
    int GSolveDispatch(int command);
    int BeginGraphSelection();
    // 0 stay, 2 cancel, 5 graph chosen.
    int SelectKey(int key);
    // 0, or 2 when the interaction ends.
    int ResultKey(int key);
    void ShowResult(GrfPlotSession& session, const char* text);

private:
    // The view as the numeric searches need it (xdot over the even plot
    // width), and the plotting scales back afterwards.
    void RefreshSolveView();
    void RestorePlotView();
    // The session's Item/SubItem: 1 when its first point lies on the screen
    // (pixels and point stored), 0 when none does, -1 after an error box.
    int HighlightVisible();
    // Steps the highlight in the key's direction to the next graph with a
    // visible point: 1 found, 0 when it came back to (item, sub), -1 error.
    int StepToVisible(int key, int item, int sub);
    // One run of the command's engine: 0, 21 or a code; X, Y (and T, R)
    // of the session set on success.
    int RunSolveStep(int direction, bool first);
    void FinishResult();
    // The session's point in pixels and its out code, from its x and y.
    void PlaceSessionPoint(GrfPlotSession& s);

    GraphController& c_;
};

}  // namespace tl
