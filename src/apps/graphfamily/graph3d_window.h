// Graph3DWindow: the graph screen of 3D Graph (window type 207, also
// request 3101). It draws the selected surface of the 3D editor as a
// wire-frame over the 3D view window, turns it by keys, pen drags and the
// rotation animation, zooms it, traces it and computes single points.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "apps/graph/shared/window/grf_plot_window.h"
#include "apps/graphfamily/graph3d_surface.h"
#include "os/os_app_view.h"

namespace tl {

class GraphSubView;
class GrfValueLabel;
class GuiFormulaLine;
class GuiPrompt;
class Graph3DCursor;

// The trace's state while a trace or z-Cal runs.
struct Graph3DTraceState {
    BcdReal s{}, t{};      // parameters of a parametric surface
    BcdReal x{}, y{}, z{};
    int screenX = 0, screenY = 0;
    bool outside = false;
    int i = 0, j = 0;
};

// The 3D graph's own commands (the others are the graph family's).
namespace Graph3DCommand {
// Turning the view in steps until a key is pressed: the Rotate menu.
constexpr std::uint16_t kTurnLeftToRight = 3055;
constexpr std::uint16_t kTurnRightToLeft = 3056;
constexpr std::uint16_t kTurnTopToBottom = 3057;
constexpr std::uint16_t kTurnBottomToTop = 3058;
// The editor's buttons that type the parameters s and t.
constexpr std::uint16_t kTypeS = 3000;
constexpr std::uint16_t kTypeT = 3001;
}  // namespace Graph3DCommand

class Graph3DWindow : public GrfPlotWindow {
public:
    static constexpr std::uint8_t kWindowType = 207;
    static constexpr std::uint16_t kFormulaLineId = 2600;
    static constexpr std::uint16_t kReadoutId = 2500;
    static constexpr int kMaxReadouts = 6;

    Graph3DWindow(const GuiRect& rect, OsApplication* app);
    ~Graph3DWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    std::uint16_t HandleKey(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    void MarkActive() override;
    void MarkInactive() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar*) override {}
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    // Runs a command: 0, or 1 when it failed; -1 for one the window does
    // not serve.
    int RunCommand(int command);
    // Draw (3101), ReDraw (3014) or refresh (3121): 0, or 1 after an error.
    int Plot(int request);
    // Takes a function as the current one (token texts) and plots it.
    int PlotFunction(const Graph3DFunction& function, const std::string& display);
    // A text dropped on the window or typed into its formula line (display
    // form, "z=" before it taken off) as the new function z of x and y; a
    // relation is first solved for z. 0, or 1 after the error was shown.
    int PlotTypedText(const std::string& text, bool dropped);
    // Draws the current mesh (or only the background) and shows it.
    void Redraw();
    // The rotation animation of a turning command (Graph3DCommand).
    void Animate(int command);
    void EndMode(bool redraw);
    int StartTrace();
    // Trace keys: 1 when the key was taken.
    int TraceKey(std::uint16_t key);
    // The trace to values (x, y), or (s, t) for a parametric surface: 0 or
    // the error shown.
    int TraceTo(const BcdReal& a, const BcdReal& b);
    // A pen drag in the graph area, relative to the sub-view.
    void DragStart(int x, int y);
    void DragTo(int x, int y);
    // The axes setting steps on.
    void CycleAxes();
    // "Clear All" without the confirmation.
    void ClearAll();

    bool Loaded() const { return function_.Loaded(); }
    int Theta() const { return theta_; }
    int Phi() const { return phi_; }
    int Zoom() const { return zoom_; }
    int Mode() const { return mode_; }
    const Graph3DMesh* Mesh() const { return mesh_.get(); }
    const Graph3DFunction& Function() const { return function_; }
    const std::string& DisplayText() const { return display_; }
    const Graph3DTraceState& Trace() const { return trace_; }
    bool CursorShown() const;
    GraphSubView* SubView() const { return subView_; }
    GuiFormulaLine* FormulaLine() const { return formulaLine_; }
    GrfValueLabel* Readout(int index) const {
        return index >= 0 && index < kMaxReadouts ? readouts_[index] : nullptr;
    }
    const Graph3DScreen& ScreenGeometry() const { return screen_; }

    // ---- GraphWindowLink ----
    bool GraphFullScreen() const override { return fullHeight_; }
    GraphSubView* GraphView() const override { return subView_; }
    int GraphMode() const override { return mode_; }
    std::uint16_t GraphSubViewMessage(GuiMessage& message) override;
    GuiFormulaLine* GraphFormulaLine() override { return formulaLine_; }

private:
    void LayOut();
    void SetAngles(int theta, int phi, bool store);
    void StoreAngles();
    void ShowFormula(const std::string& text);
    void ClearFunction();
    int ComputeAndDraw();
    std::uint16_t PenMessage(GuiMessage& message);
    int ZCal();
    int RunText();
    int RunPicture(bool store);
    int EnterValues(std::uint16_t firstKey, BcdReal& a, BcdReal& b);
    int EvalPoint(const BcdReal& a, const BcdReal& b);
    // Evaluates at grid point i, j and puts the trace there: 0, or the
    // code of the error shown.
    int TraceAtGridPoint(int i, int j);
    void PlaceCursor(int screenX, int screenY, bool outside);
    void ShowReadouts();
    void RemoveReadouts();
    void ShowModeLabel(int messageId);
    void DrawSketchText(int x, int y, bool intoPicture);
    std::uint16_t TakeDrop(GuiMessage& message) override;

    Graph3DFunction function_;
    std::string display_;
    std::unique_ptr<Graph3DMesh> mesh_;
    Graph3DView view_;
    Graph3DScreen screen_;
    int theta_ = 20, phi_ = 70, zoom_ = 32;
    int mode_ = 0;
    Graph3DTraceState trace_;
    bool tracing_ = false;
    std::string sketchText_;
    GraphSubView* subView_ = nullptr;
    GuiFormulaLine* formulaLine_ = nullptr;
    GrfValueLabel* readouts_[kMaxReadouts] = {};
    GuiPrompt* modeLabel_ = nullptr;
    Graph3DCursor* cursor_ = nullptr;
    bool fullHeight_ = false;
    bool pending_ = true;
    bool dragging_ = false;
    int dragX_ = 0, dragY_ = 0;
};

// The angles of the last successful plot, shared by all 3D graph windows.
struct Graph3DShared {
    int theta = 20;
    int phi = 70;
};
Graph3DShared& Graph3DSharedAngles();

// The 14 default values by the angle unit (0 degrees, 1 radians, 2 grads).
void Graph3DDefaultView(BcdReal out[14], int angleUnit);

}  // namespace tl
