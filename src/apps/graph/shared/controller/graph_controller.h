// GraphController: the two-dimensional plotting engine behind every graph
// window. This part holds its record, the check that turns the view-window
// variables into a usable coordinate system, the pixel extents of the plot
// area and the conversions between world coordinates and pixel columns and
// rows. The fields keep the names the plotting, tracing and solving code
// uses for them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "numbers/bcd_types.h"

namespace tl {

class GraphSubView;
struct GuiBitmap;
class GraphWindowLink;
class GrfTraceCursor;
class GuiBitmapButton;
struct GraphItem;
struct GrfPlotSession;
struct GrfTableLink;

// A plot point: entry 0 of PointBuf is the current point of a sweep, the
// others the last point of each graph being drawn.
struct GrfPlotPoint {
    std::int16_t Column = 0;
    std::int16_t Row = 0;
    std::uint16_t Code = 0;   // GrfOutCode bits
    std::uint16_t Phase = 0;  // the graph's saved StylePhase
};

// One graph of a sweep: the item and its list element (0 for one graph).
struct GrfSweepGraph {
    GraphItem* item;
    int listIndex;
};

// Out-codes of the mapping; a point's code is the OR of its two results.
namespace GrfOutCode {
constexpr int kAbove = 0x100;
constexpr int kBelow = 0x200;
constexpr int kRight = 0x400;
constexpr int kLeft = 0x800;
constexpr int kYNotNumber = 0x1000;
constexpr int kXNotNumber = 0x2000;
}  // namespace GrfOutCode

// A search's answer after it showed its own box (the Unavailable box of an
// algebra command this build cannot answer): the command ends quietly.
constexpr int kGrfAlreadyShown = -2;

// Bits of DrawFlags.
namespace GrfDrawFlag {
constexpr std::uint16_t kMeasuring = 0x02;  // the passes only collect automatic bounds
constexpr std::uint16_t kStripRight = 0x04;
constexpr std::uint16_t kStripLeft = 0x08;
constexpr std::uint16_t kLayerOnly = 0x20;  // drawing goes to the layer, not the screen
}  // namespace GrfDrawFlag

class GraphController {
public:
    static constexpr int kMaxItems = 32;
    // The margin of the wide mappings.
    static constexpr int kWideMargin = 100;
    static constexpr int kPointCount = 256;

    // Reads the settings and the view; when the view cannot be used the
    // controller starts from the "Quick Initialize" view. That view becomes
    // the current view of the zoom commands.
    explicit GraphController(GraphWindowLink* owner);
    ~GraphController();
    GraphController(const GraphController&) = delete;
    GraphController& operator=(const GraphController&) = delete;

    // Reads and checks the view-window variables, sets the pixel extents and
    // writes the adjusted block (log axes as logarithms, dots recomputed, the
    // y range widened for the full-height plot area when asked or when the
    // window is full height, the t step pointing from tmin to tmax). 0, or
    // 28, 48, 81, 82, 83, 84 with the block not written.
    int PrepareView(GrfViewBlock& out, bool fullHeight);
    void SetPixelExtents(bool fullHeight);

    // World to pixel: the out-code, the pixel written even when outside
    // (left unchanged for a value that is not a number or too large).
    int WorldXToPixel(int& column, const BcdReal& x) const;
    int WorldYToPixel(int& row, const BcdReal& y) const;
    // The same, outside only beyond a margin of 100 pixels.
    int WorldXToPixelWide(int& column, const BcdReal& x) const;
    int WorldYToPixelWide(int& row, const BcdReal& y) const;
    // Pixel to world, snapped to 0 within a billionth of a pixel of it.
    BcdReal PixelToWorldX(int column) const;
    BcdReal PixelToWorldY(int row) const;

    // Writes an adjusted block back to the variables in the user's form
    // (half-height y range, log axes' bounds as powers, their scale and dot
    // as stored); 0.
    int StoreView(GrfViewBlock block) const;
    // The check of an adjusted block a zoom produced: 0, 81 or 84.
    int CheckViewBlock(const GrfViewBlock& block) const;

    bool OwnerFullScreen() const;
    // The owner's sub-view, whose layers the drawing goes to (null: none).
    GraphSubView* SubView() const;

    // ---- graph items ----
    // Appends the item while fewer than 32 exist (else it is dropped and 32
    // comes back); the item count.
    int AddItem(std::unique_ptr<GraphItem> item);
    void RemoveLastItem();
    void ClearItemCache();
    // How many graphs the items stand for, list items counted by their
    // elements: 0, the algebra's code, 9 for a parametric pair of lists of
    // two lengths, 2 above 255 graphs.
    int CountGraphs(int& count);

    // ---- pixel drawing ----
    // Sets or clears (PenColour) one pixel of the plot area in the graph
    // layer or the overlay (LayerSelect), and shows it unless drawing is
    // to the layer only.
    void PlotPixel(int column, int row);
    // A line in one of the ten styles, the start point not drawn; style 9
    // draws nothing.
    void DrawLine(int c0, int r0, int c1, int r1, int style);
    void DrawLineFrom(int c0, int r0, int c1, int r1, int style);
    // Joins the current point (PointBuf[0]) to the last point of graph m,
    // for functions of x and of y.
    void ConnectToPrevious(int m, int style);
    void ConnectToPreviousX(int m, int style);
    // One stroke of inequality shading in the overlay for a curve point
    // (of a function of x, or of y).
    void ShadeColumn(int column, int row, int code, const GraphItem& item);
    void ShadeRow(int column, int row, int code, const GraphItem& item);
    // Area shading between a curve and the x axis (items with flag 0x40):
    // the item's ShadeState set from its bounds before the sweep, then one
    // stroke into the overlay per column while the shading runs.
    void PrepareAreaShading(GraphItem& item) const;
    void AreaShadeColumn(int column, int row, int code, GraphItem& item);
    void DrawMark(int column, int row, int type);
    // The leading cursor's cross, drawn on the screen over the layers.
    void DrawCursorCross(int column, int row);
    void DrawBox(int c0, int r0, int c1, int r1, bool filled);

    // ---- background ----
    // Axes, ticks and grid points into the graph layer (layer only, no
    // screen echo): 0, or 1 when the host's break stopped it (StateWord 0).
    int DrawAxesAndGrid();
    // With the axes set to "Number": the view's bounds written into the
    // sub-view's axis-number layer, clear of the G-Controller's arrows.
    void DrawAxisLabels();
    // The text of an axis label: truncated to an integer, normal below 1000
    // and scientific with one digit from 1000 up; a value that truncates to
    // 0 keeps two significant digits.
    static std::string FormatAxisLabel(const BcdReal& value);

    // ---- plotting ----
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

    // ---- replotting ----
    // The settings and the view read again, the background redrawn when
    // the state word asks for it (the layers cleared when the view cannot
    // be used), the formula line cleared and the view redrawn: 0.
    int Replot();
    // The layers cleared, the background picture drawn into the graph layer
    // when the setup asks for one, then the axes, grid and labels: 0, or 1 when a
    // break stopped the drawing (the layers cleared again).
    int RedrawBackground();
    // A function typed by a program or statistics command, drawn as an item
    // of the flag word: in x, else in y, else polar; a list formula graph
    // by graph. The item is removed afterwards when asked or when it was the
    // 31st. 0, or 1 after the error box (the items cleared).
    int DrawFunctionText(const char* text, std::uint32_t flags, bool remove);

    // ---- read-outs and graph selection ----
    // The read-out boxes of the session's point by its read-out class.
    void TraceReadout(const GrfPlotSession& session);
    void ShowXcYc(const BcdReal& x, const BcdReal& y);
    void RemoveReadoutBoxes();
    // The blinking cross over the session's point (PixX, PixY), made once
    // and added to the sub-view; at (0, 0) while the point is outside.
    void ShowTraceCursor(bool small);
    // The second mark (the selection picture) over the session's (PixX2,
    // PixY2), made once and added to the sub-view; at (0, 0) while outside.
    void ShowSelectionMark();
    // When the application's other window is the table window, the value
    // becomes TraceValue and the table is told (command 3186, flag as the
    // data word): 0.
    int OfferValueToTable(const BcdReal& value, int flag);
    // The prompt line shows the command's title.
    void ShowCommandTitle(int command);
    // The flag bits an item needs one of (include) and may have none of
    // (exclude) to be chosen for the session's command.
    void CommandItemMask(std::uint32_t& include, std::uint32_t& exclude) const;
    // The first item the command may choose: 0 with found 1, else 1.
    int FindFirstSelectableItem(int& index, int& found) const;
    int AllItemsAreFunctionsOfX() const;
    // One step of the session's Item and SubItem through the graphs (up
    // with key 606, else down); non-zero when the step wrapped around.
    int StepGraphSelection(int key);
    // Steps until a graph the command may choose; non-zero when wrapped.
    int SelectNextGraph(int key);
    // The first point of the graph inside the plot area (its column, row
    // and out-code): 0; when none is inside 0 if some point was defined,
    // else 1; -1 when an evaluation failed (the error shown).
    int FindFirstVisiblePoint(int& column, int& row, int& code, GraphItem& item, int listIndex);
    // The formula line shows the item's formula with its name and relation
    // (index mod 100; index / 100 a second item), or its text as it is.
    void ShowItemFormula(int index, bool raw);
    // floor((t - tmin) / tstep + 1/2).
    int TraceStepIndex(const BcdReal& t) const;
    // 0x3000 when the value lies outside the session item's view range.
    int IsOutsideViewRange(const BcdReal& value) const;
    // The t range, and the value (when given) moved into it.
    void ClampToParameterRange(BcdReal* value, BcdReal& min, BcdReal& max) const;
    // 0 for the redraw key, else the error box and 2.
    int ReportUnlessRedraw(int code, int key) const;

    // ---- G-Solve session ----
    // A fresh session owned by the controller (Session points at it), and
    // its end.
    GrfPlotSession& BeginSession(int command);
    void EndSession();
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
    void ShowReadoutBoxes(GrfPlotSession& session);
    void RemoveMarksAndReadouts();

    // ---- trace, tangent, normal and inverse ----
    // A trace session on the item (the first the command may choose when
    // item < 0): 0, or 2 (nothing to trace, or the error shown).
    int StartTrace(int command, int item);
    // Tangent and Normal trace; Inverse chooses its graph (the selection's
    // result: 5 when chosen).
    int StartSketch(int command);
    // A key of the trace: 0 go on, 2 leave, 3 failure (replot), 5 done.
    int TraceKey(int key);
    // A linked table's row or value during Link (commands 3009 to 3011):
    // 0 taken or ignored, 2 the link cancelled.
    int TableLink(const GrfTableLink& link);
    // The line at the session's point by its slope: 0, or 3 when the
    // drawing failed (the window replots). No finite slope: error 18.
    int DrawTangentOrNormal(GrfPlotSession& session);
    // The chosen graph with x and y exchanged: 0, or 3.
    int DrawInverse();
    // The equation a sketch shows in the formula line (at once or on EXE).
    std::string SketchEquation;

    // ---- Modify and Dynamic Graph ----
    // Modify on the first graph it may choose: 0 running, 2 nothing to do
    // or the error shown, 3 the plot failed (the items cleared).
    int ModifyStart();
    // 0, 2 leave, 3 failure (the items cleared).
    int ModifyKey(int key);
    // The saved picture back and the text drawn as the temporary graph.
    int ModifyRedraw(const std::string& text);
    // 0, 2 (error shown or refused), 3 (the drawing failed).
    int DynamicStart();
    int DynamicKey(int key);

    // ---- G-Solve numeric search ----
    // The end of the scan: towards 609 xmax (graphs in x) or tmax, towards
    // 608 xmin or tmin; Intersect's bound kept inside xmin..xmax.
    BcdReal SearchBound(int command, int direction) const;
    // |(a - b) / a| < 1E-6.
    static bool SameResult(const BcdReal& a, const BcdReal& b);
    // The root scan of Root, Intersect and x-Cal on the session's graphs
    // from cursor towards the bound: 0 (the root in lastX), 21 when none
    // lies before the bound, or an evaluation's code; cursor moves on.
    int SolveRootScan(int direction, const BcdReal& target, BcdReal& cursor, BcdReal& lastX,
                      int command);
    // Newton from three starts in the one-step bracket beside start: 0 (the
    // root, strictly beyond lastX and not the same result, in lastX), 21,
    // or a code.
    int RefineRoot(int direction, const BcdReal& start, const BcdReal& target, BcdReal& lastX,
                   int command, const std::uint8_t* compiled1, const std::uint8_t* compiled2);
    // 0 with the root in x (inside lo..hi), 21, 27 or a code.
    int NewtonSolve(const BcdReal& lo, const BcdReal& hi, BcdReal& x, const BcdReal& target,
                    int command, const std::uint8_t* compiled1, const std::uint8_t* compiled2);
    // The slope of the difference of the session's two graphs at x.
    int IntersectSlope(BcdReal& out, const BcdReal& x, const std::uint8_t* compiled1,
                       const std::uint8_t* compiled2);
    // The extremum scan of Max and Min by half dots from cursor: 0 (the x
    // in lastX), 21, or a code; cursor moves on.
    int ScanExtremum(int command, int direction, BcdReal& cursor, BcdReal& lastX);

    // ---- G-Solve through the algebra ----
    // Inflection: 0 (a point's x in result, or no move), 1 break, 21, 27,
    // or kGrfAlreadyShown.
    int SolveInflection(int direction, BcdReal& result, bool firstSearch);
    // fMax and fMin over the whole view: 0 or 21 (kGrfAlreadyShown after
    // the Unavailable box when the algebra leaves the command unevaluated).
    int SolveExtremum(int command, int direction, BcdReal& cursor, BcdReal& result);
    // The integral between the session's LastX and CursorX shaded and
    // evaluated: 5 done, 3 failed (the error shown).
    int IntegralShade(int item, int subItem);
    // A key that starts a value while an integral's bound is chosen: the
    // bounds typed in a dialog (both while the lower bound is chosen, the
    // upper one after it), checked against the view, then the shading and
    // the value: IntegralShade's result, 0 (cancelled) or 2 (an evaluation
    // error shown).
    int IntegralValueKey(int key);

    // ---- replot all ----
    int PlotAll(bool redraw);
    int PlotAllItems();
    int PlotDataItem(int index);
    int PlotSimulDataItems();
    int PlotShadeTypeItems();
    // The items of the selected rows of the graph editor's current sheet.
    void BuildItemsFromSheet();
    int DrawStatGraphs(int message, std::array<StatPlotData, 10>& records);
    int DrawAll();
    int DrawTableGraphs(bool connect);
    int DrawSequenceGraphs(int style, int setting, bool connect, bool web);
    void ShowFormula(int index);

    // ---- zoom ----
    // 3039 to 3051: 0 (done or nothing to do) or 1 (error shown).
    int ZoomCommand(int command);
    int ZoomByFactors(const BcdReal& xFactor, const BcdReal& yFactor);
    // Zoom In (Out) by the factors "xfact" and "yfact" (2 when unreadable):
    // in by the reciprocal, out by the factor; a negative factor goes the
    // other way by its absolute value.
    int ZoomInOrOut(bool in);
    // Two opposite corners in pixels (column, row each).
    int ZoomBox(int c0, int r0, int c1, int r1);
    int PanView(int columns, int rows, bool replot);
    int ScrollForTrace(int& column, int key);
    void ResetViewToInitial();

    // ---- statistics figures ----
    // The box-and-whisker figure of a box plot (type 5) or a modified box
    // plot with its outliers (type 6) on the item's row (Aux1, a window
    // row): 0, or 1 when the host's break stopped it part way.
    int DrawBoxPlot(GraphItem& item);
    // The outline of a histogram bar from (column0, row0) down to the x
    // axis and across to column1; sides beyond the plot area lie two
    // pixels outside it. Nothing when a coordinate is not a number.
    void DrawBar(int column0, int row0, int code0, int column1, int code1);

    // ---- the record ----
    std::int32_t StateWord = 0;   // 1 while the background drawing is complete
    std::int32_t StateWord2 = 0;  // read by the axis labels
    GrfViewBlock View;            // the adjusted view all mappings use
    std::uint16_t Format = 0;     // GrfFormat bits
    GraphWindowLink* Owner = nullptr;
    GrfPlotSession* Session = nullptr;  // the interactive mode's record, the window's
    std::int32_t ItemCount = 0;
    GraphItem* Items[kMaxItems] = {};
    BcdReal TraceValue{};
    std::int16_t AngleUnit = 0;
    std::uint8_t PenColour = 1;  // 1 sets pixels, 0 clears them
    std::int32_t LayerSelect = 0;
    std::int16_t PixRight = 0;
    std::int16_t PixBottom = 0;
    std::int16_t PixWidth = 0;
    std::int16_t PixHeight = 0;
    std::int16_t PixLeft = 0;
    std::int16_t PixTop = 0;
    std::uint16_t DrawFlags = 0;  // GrfDrawFlag bits
    std::int32_t ShadeState = 0;
    std::int32_t StylePhase = 0;
    GrfPlotPoint PointBuf[kPointCount] = {};
    GrfTraceCursor* TraceCursor = nullptr;     // a child of the sub-view once made
    GuiBitmapButton* SelectionMark = nullptr;  // likewise

private:
    std::unique_ptr<GrfPlotSession> ownedSession_;
    // ConnectToPrevious for a function of x, or of y.
    void JoinToPrevious(int m, int style, bool ofY);
    // A zoom's new ranges: the dots follow them; a block that fails its
    // check is shown as an error (1), else the old view becomes the previous
    // one and the graphs are plotted again.
    int TakeZoomedView(GrfViewBlock& v);
    int StartTraceClass();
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
    int PlotTemporaryGraph(const std::string& tokens, bool showFormula);
    void ShowCoefficients();
    // One step of a coefficient: 0, 1 when the run ends, 3 or the plot's
    // code when it failed.
    int DynamicStep(bool first, bool up, bool manual, BcdReal& step, int& passes);
    int DrawSketchGraph(const std::string& rightSide, std::uint32_t type, int label);
    void ShowSketchEquation();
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
    // The integral's value (0, a code, or kGrfAlreadyShown) and
    // its display.
    int IntegralValue(const BcdReal& lower, const BcdReal& upper, const std::string& formula,
                      BcdReal& value);
    void ShowIntegral(const BcdReal& lower, const BcdReal& upper, const BcdReal& value);
    // Empties the owner's formula line.
    void ClearFormulaLine();
    // The session's point in pixels and its out code, from its x and y.
    void PlaceSessionPoint(GrfPlotSession& s);
    void ClearFormulaLineAndRedraw();
    // Plots the item by its variable bit; a formula in another variable is
    // tried as a function of y, then as a polar one.
    int PlotByVariable(GraphItem& item, int listIndex);
    void SetReadout(int box, const char* label, const BcdReal& value, int digits);
    bool ItemSelectable(int index) const;
    // The parameter sweeps' count of whole steps (28 out of range), the
    // parameter of step i, and one point of graph entry: evaluated, mapped,
    // plotted or joined to the entry's previous point.
    int PlotFunctionsTogether(std::uint32_t excludeMask, bool ofY);
    int SweepFunctions(const GrfSweepGraph* graphs, int count, bool ofY, bool simultaneous);
    int ParameterSteps(std::int32_t& n, bool allowNegative) const;
    BcdReal ParameterAt(std::int32_t i) const;
    int ParameterPoint(GraphItem& item, int listIndex, const BcdReal& t, int entry, bool first,
                       bool simultaneous);
    int ToColumn(int& column, const BcdReal& x, int margin) const;
    int ToRow(int& row, const BcdReal& y, int margin) const;
};

// The pixel tests of the program commands on the graph window's controller
// (null: no graph window, -1). The pixel's row counts from 1 and the point's
// row from 0: -2 outside the plot area (the point outside the view range),
// else 1 when the pixel is set in the graph layer or the overlay, else 0.
int GrfGraphPixelTest(const GraphController* controller, int column, int row);
int GrfGraphPointTest(const GraphController* controller, const BcdReal& x, const BcdReal& y);
// The algebra texts of G-Solve on a formula in display form: the area
// integral (or the volume of revolution) between the bounds in the order
// chosen, with the tolerance 1/100000; fMax (3205) or fMin over xmin..xmax.
std::string GrfIntegralText(const std::string& formula, const BcdReal& lower,
                            const BcdReal& upper, bool volume);
std::string GrfExtremumText(int command, const std::string& formula, const BcdReal& xmin,
                            const BcdReal& xmax);
// A formula's display text with its variables x and y exchanged; an x or y
// that is part of a name (next to a letter, digit or "_") stays.
std::string GrfExchangeXY(const std::string& text);
// An algebra text evaluated with x and y as variables: 0 with the result's
// text (products written "*"), or the code.
int GrfEvaluateText(const std::string& text, std::string& result);
// The graph layer saved while Modify runs ("grp_mdfy" in "@APLWORK"):
// saving answers the main memory's code; restoring draws it back when it
// fits the layer (1) and leaves the layer alone otherwise (0).
int GrfSaveLayerPicture(const GuiBitmap& layer);
int GrfRestoreLayerPicture(GuiBitmap& layer);
void GrfDropLayerPicture();
// The selection mark's picture.
const GuiBitmap& GrfSelectionPicture();
// Draws the picture variable with its top-left corner at (0, 0) of the
// one-bit bitmap in the drawing mode: 1 when it was a picture, else 0.
int GrfDrawPictureVariable(GuiBitmap& bitmap, const char* folder, const char* name, int mode);

}  // namespace tl
