// GraphController: the two-dimensional plotting engine behind every graph
// window. It holds the record all its parts share (the view, the items, the
// pixel extents, the session), the check that turns the view-window
// variables into a usable coordinate system, the conversions between world
// coordinates and pixels, the items, the background and the replots, and
// wires the collaborators that own one concern each: pixel drawing, the
// sweeps, zoom and pan, the graph selection, the read-outs, trace, G-Solve
// (numeric and through the algebra) and Modify. The fields keep the names
// the plotting, tracing and solving code uses for them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "apps/graph/shared/controller/grf_algebra_solver.h"
#include "apps/graph/shared/controller/grf_graph_selection.h"
#include "apps/graph/shared/controller/grf_gsolve.h"
#include "apps/graph/shared/controller/grf_modifier.h"
#include "apps/graph/shared/controller/grf_numeric_solver.h"
#include "apps/graph/shared/controller/grf_pixels.h"
#include "apps/graph/shared/controller/grf_readouts.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/controller/grf_sweeper.h"
#include "apps/graph/shared/controller/grf_tracer.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/controller/grf_zoom.h"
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
    // Empties the owner's formula line.
    void ClearFormulaLine();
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

    // ---- G-Solve session ----
    // A fresh session owned by the controller (Session points at it), and
    // its end.
    GrfPlotSession& BeginSession(int command);
    void EndSession();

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

    // ---- collaborators, each owning one concern ----
    GrfPixels& Pixels() { return pixels_; }
    GrfSweeper& Sweeps() { return sweeper_; }
    const GrfSweeper& Sweeps() const { return sweeper_; }
    GrfZoom& Zoom() { return zoom_; }
    GrfGraphSelection& Selection() { return selection_; }
    const GrfGraphSelection& Selection() const { return selection_; }
    GrfReadouts& Readouts() { return readouts_; }
    GrfTracer& Tracer() { return tracer_; }
    GrfGSolve& GSolve() { return gsolve_; }
    GrfNumericSolver& Solver() { return solver_; }
    const GrfNumericSolver& Solver() const { return solver_; }
    GrfAlgebraSolver& AlgebraSolver() { return algebra_; }
    GrfModifier& Modifier() { return modifier_; }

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

private:
    std::unique_ptr<GrfPlotSession> ownedSession_;
    GrfPixels pixels_{*this};
    GrfSweeper sweeper_{*this};
    GrfZoom zoom_{*this};
    GrfGraphSelection selection_{*this};
    GrfReadouts readouts_{*this};
    GrfTracer tracer_{*this};
    GrfGSolve gsolve_{*this};
    GrfNumericSolver solver_{*this};
    GrfAlgebraSolver algebra_{*this};
    GrfModifier modifier_{*this};

    void ClearFormulaLineAndRedraw();
    // Plots the item by its variable bit; a formula in another variable is
    // tried as a function of y, then as a polar one.
    int PlotByVariable(GraphItem& item, int listIndex);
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
