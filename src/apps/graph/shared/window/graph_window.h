// GraphWindow: the graph screen of Graph & Table (window type 204). It shows
// the plotted graphs in its sub-view, keeps a formula line under it, owns the
// graph controller that plots, traces and analyses, and runs one interactive
// mode at a time (pan, zoom box, sketch tools, trace and the G-Solve steps),
// driven by the pen and the keys.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "apps/graph/shared/window/graph_window_command_table.h"
#include "apps/graph/shared/window/grf_formula_line.h"
#include "apps/graph/shared/window/grf_plot_window.h"
#include "gui/gui_menu_table.h"
#include "numbers/bcd_types.h"
#include "os/os_app_view.h"

namespace tl {

class GraphController;
struct GrfTableLink;
struct StatPlotData;
class GraphSubView;
class GrfValueLabel;
class GuiFormulaLine;

// A pen stroke is in progress: resizing and inactivation end these modes.
bool GrfModeIsStroke(int mode);

class GraphWindow : public GrfPlotWindow {
public:
    static constexpr std::uint8_t kWindowType = 204;
    static constexpr std::uint16_t kFormulaLineId = 2600;
    static constexpr std::uint16_t kReadoutId = 2500;
    static constexpr int kFormulaLineHeight = kGrfFormulaLineHeight;
    static constexpr std::uint16_t kClsCommand = 3013;
    static constexpr std::uint16_t kReDrawCommand = 3014;

    GraphWindow(const GuiRect& rect, OsApplication* app);
    ~GraphWindow() override;

    // A window this high (bottom - top + 1) on a screen of the height uses
    // the full plot height.
    static bool IsFullHeight(int windowHeight, int screenHeight);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    void MarkActive() override;
    void MarkInactive() override;
    void BarsBuilt() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar*) override {}
    const GuiMenuEntry* MenuDescription() override;
    std::uint16_t HandleKey(GuiMessage& message) override;
    std::uint16_t HandlePen(GuiMessage& message);

    // Leaves the current mode: 0, or the view check's error to show.
    int EndMode(bool redraw);
    // Readies the window for a dropped text: it takes the focus, its queue
    // and mode end, and when the memory changed (changed) its screen is
    // cleared first. False when the clear failed and the drop ends.
    bool ReadyForDrop(bool changed);
    // Replots when the graph settings changed since the last plot: 0, or 1
    // when that replot failed.
    int ReplotIfSettingsChanged();
    void ShowSketchLabel(const char* text);
    // A labelled pair of values in the lower (upper) read-out boxes; mode 36.
    void ShowReadouts(const BcdReal& value1, const BcdReal& value2, const char* label1,
                      const char* label2);
    void ShowUpperReadouts(const BcdReal& value1, const BcdReal& value2, const char* label1,
                           const char* label2);
    // Enables the menu items by the items, the view and the settings.
    virtual void UpdateMenuStates();
    // Runs a menu or tool-bar command: 0, or 1 when it failed; -1 for a
    // command the window does not serve.
    virtual int RunCommand(int command, std::uint32_t value);
    // Queues the command's signal to the window itself, value in its first
    // word.
    void PostCommand(int command, std::uint32_t value = 0);
    // The window command 3841 with its follow-up code.
    virtual std::uint16_t FollowUp(std::uint16_t code);
    // Plots the ten statistics records (3091, or 3093 with the selected
    // editor rows): 0, or 1 after the replot of a failure; pending 3092.
    virtual int PlotStatRecords(int command, std::array<StatPlotData, 10>& records);
    // Draws the sequences (the sequence plot commands and the web plot).
    int PlotSequences(int command, std::uint32_t value = 0);
    // The Built-In and drag-and-drop path: the text plotted as a temporary
    // function item (3090); the payload is the text.
    int PlotPayloadText(const std::string& text);
    // Plots a relation in x and y as conics, only the new items drawn:
    // 0, else the plotting's code or 1.
    int PlotDroppedRelation(const std::string& text);
    // A graph item of the texts (parametric for flags with 0x400 and 0x001)
    // drawn over the picture: 0, or the plotting's code after a replot.
    // With removeAfter the item goes again once more than 30 are held.
    int PlotTemporaryItem(const std::string& text1, const std::string& text2,
                          std::uint32_t flags, int row, bool removeAfter);
    // A shade item between two curves (the relation's text) and the x
    // bounds (null: unbounded): 0, or the plotting's code after a replot.
    int PlotShadeText(const std::string& text, const BcdReal* lower, const BcdReal* upper,
                      int pattern);
    // The axes and grid settings step on ("x" in mode 0).
    static void StepAxesAndGrid();
    // Draws the sketch text with its bottom at a layer position.
    void DrawSketchText(int column, int row);
    const std::string& SketchText() const { return sketchText_; }

    // ---- sketches at world coordinates ----
    // With reportOutside a point outside the view answers 16, else 0 with
    // nothing drawn.
    int PlotPixelAt(int column, int row, bool reportOutside, bool erase);
    int SketchPointAt(const BcdReal& x, const BcdReal& y, bool reportOutside, bool erase);
    int SketchLineAt(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2, const BcdReal& y2,
                     bool reportOutside);
    int SketchCircleAt(const BcdReal& x, const BcdReal& y, const BcdReal& r, bool reportOutside);
    int SketchVerticalAt(const BcdReal& x, bool reportOutside);
    int SketchHorizontalAt(const BcdReal& y, bool reportOutside);
    // Always 16 for a point outside.
    int SketchDistanceAt(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                         const BcdReal& y2);
    // ---- equation texts in the formula line (from world values, or from
    // positions relative to the sub-view) ----
    void ShowLineEquation(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                          const BcdReal& y2);
    void ShowLineEquationPixels(int x1, int y1, int x2, int y2);
    void ShowCircleEquation(const BcdReal& x, const BcdReal& y, const BcdReal& r);
    void ShowCircleEquationPixels(int x, int y, const BcdReal& r);
    void ShowVerticalEquation(const BcdReal& x);
    void ShowVerticalEquationPixels(int x);
    void ShowHorizontalEquation(const BcdReal& y);
    void ShowHorizontalEquationPixels(int y);
    void ShowDistance(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2, const BcdReal& y2);
    void ShowDistancePixels(int x1, int y1, int x2, int y2);
    // The value entry of a waiting sketch tool (commands 3029 to 3034), the
    // typed key first in its dialog: 0, or the error shown.
    int SketchValueEntry(int command, std::uint16_t key);

    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    bool FullHeight() const { return fullHeight_; }
    GraphController& Controller() const { return *controller_; }
    GraphSubView* SubView() const { return subView_; }
    GuiFormulaLine* FormulaLine() const { return formulaLine_; }
    GrfValueLabel* ReadoutBox(int box) const;
    bool SketchLabelShown() const { return sketchLabel_ != 0; }
    std::uint16_t PendingPlot() const { return pendingPlot_; }
    void SetPendingPlot(std::uint16_t command) { pendingPlot_ = command; }
    std::uint32_t StartPoint() const { return start_; }
    std::uint32_t EndPoint() const { return end_; }
    // The text Sketch > Text writes (at most 100 characters).
    void SetSketchText(const char* text);

    // ---- GraphWindowLink ----
    bool GraphFullScreen() const override { return fullHeight_; }
    GraphSubView* GraphView() const override { return subView_; }
    void GraphRefreshMenus() override { UpdateMenuStates(); }
    int GraphMode() const override { return mode_; }
    int GraphPanDx() const override;
    int GraphPanDy() const override;
    bool GraphIsCurrent() const override;
    void GraphActivate() override;
    std::uint16_t GraphSubViewMessage(GuiMessage& message) override;
    bool GraphHasXReadout() const override { return readouts_[0] != nullptr; }
    GrfValueLabel* GraphReadout(int box) override;
    void GraphRemoveReadouts() override;
    GuiFormulaLine* GraphFormulaLine() override { return formulaLine_; }
    void GraphShowPrompt(int id) override;
    void GraphStatusRefresh() override;
    void GraphStatusShowCoordinates() override;

private:
    void LayOut();
    void PlaceReadouts();
    GrfValueLabel* MakeReadout(int box);
    void SetReadoutPair(int first, const BcdReal& value1, const BcdReal& value2,
                        const char* label1, const char* label2);
    // Ends the mode before a command that starts another; false (the error
    // shown) when the view cannot be used.
    bool EndModeForCommand();
    void RedrawWindow();
    int ReplotAfterFailure();
    // Pen positions: relative to the sub-view, and in its layers.
    int RelX(std::uint32_t point) const;
    int RelY(std::uint32_t point) const;
    int LayerY(std::uint32_t point) const;
    void DrawFeedback(std::uint32_t pen);
    void DrawFinalShape(std::uint32_t pen);
    void PenUpInMode(std::uint32_t pen);
    void FinishSketch(int label, int waitMode, std::uint32_t pen);
    std::uint16_t SketchWaitKey(std::uint16_t key);
    std::uint16_t SketchExeKey(std::uint16_t key);
    void PanBy(int dx, int dy);
    void TraceTail();
    void CompleteInverse();
    void ShowFormula(const std::string& text);
    // Drawing into the graph layer from world values: false when a value
    // lies outside the view.
    bool ToLayer(const BcdReal& x, const BcdReal& y, int& column, int& row) const;
    BcdReal CircleRadius(std::uint32_t pen) const;

    GrfValueLabel* readouts_[4] = {};
    std::int32_t sketchLabel_ = 0;
    std::int32_t firstShow_ = 1;
    bool fullHeight_ = false;
    GuiFormulaLine* formulaLine_ = nullptr;
    GraphSubView* subView_ = nullptr;
    std::unique_ptr<GraphController> controller_;
    int mode_ = 0;
    std::uint32_t start_ = 0;
    std::uint32_t end_ = 0;
    std::uint16_t pendingPlot_ = 0;
    bool penCursor_ = false;
    std::string sketchText_;
    bool hasSketchText_ = false;

    std::uint16_t DispatchKey(GuiMessage& message);

    // ---- the commands of the command table (0, or 1 when one failed) ----
    friend std::span<const GraphCommandRow> GraphWindowCommands();
    int OpenWindowCommand(int command, std::uint32_t value);
    int ClearAll(int command, std::uint32_t value);
    int ClsCommand(int command, std::uint32_t value);
    int ReDrawCommand(int command, std::uint32_t value);
    int DrawAllCommand(int command, std::uint32_t value);
    int TraceCommand(int command, std::uint32_t value);
    int LinkSequenceCommand(int command, std::uint32_t value);
    int SketchCommand(int command, std::uint32_t value);
    int ModifyCommand(int command, std::uint32_t value);
    int PenModeCommand(int command, std::uint32_t value);
    int RunTextCommand(int command, std::uint32_t value);
    int RunFactorCommand(int command, std::uint32_t value);
    int ZoomInOutCommand(int command, std::uint32_t value);
    int ZoomCommand(int command, std::uint32_t value);
    int ZoomAfterModeCommand(int command, std::uint32_t value);
    int GSolveCommand(int command, std::uint32_t value);
    int PictureCommand(int command, std::uint32_t value);
    int StatPlotCommand(int command, std::uint32_t value);
    int RunStatCommand(int command, std::uint32_t value);
    int ConicsFitCommand(int command, std::uint32_t value);
    int TableGraphsCommand(int command, std::uint32_t value);
    int EndModeCommand(int command, std::uint32_t value);
    int RunBuiltIn(int command, std::uint32_t value);
    int RunDrawShade(int command, std::uint32_t value);
    std::uint16_t TakeDrop(GuiMessage& message) override;
};

// Posts the "table input changed" follow-up (3841 with 1914) to the graph
// window of the current application, when it has one.
void GrfPostToGraphWindow();

// A table window's link to the graph window beside it while the trace is
// linked (request 3011): message 50056, the signal of command 3120, whose
// first word points to a copy of the link record that the graph window
// frees. The copy is posted to the application's other window when that
// is the graph window (type 204); true when it was posted.
inline constexpr std::uint16_t kGrfTableLinkMessage = 50056;
bool GrfTableLinkToGraph(const OsAppView& table, const GrfTableLink& link);

// The menu tables: the full one, or the one without the algebra's symbolic
// commands.
const GuiMenuEntry* GrfGraphWindowMenus(bool reduced);
// The menus of the sequence and statistics graph windows.
const GuiMenuEntry* GrfSequenceGraphMenus(bool reduced);
const GuiMenuEntry* GrfStatGraphMenus(bool reduced);
// The 19 x 13 pictures of their choice buttons (3104 to 3108, 3095, 3096).
const struct GuiBitmap* GrfGraphChoiceIcon(std::uint16_t command);
// The tool bar's commands, in order, and each one's 19 x 13 icon.
const std::uint16_t* GrfGraphToolCommands(int& count);
const struct GuiBitmap* GrfGraphToolIcon(std::uint16_t command);

}  // namespace tl
