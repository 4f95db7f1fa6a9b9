// Drawing a DiffEq document: its graph figures, the field, the marks of the
// initial conditions and their solution curves, and the report of what
// stopped a drawing.
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_trace.h"
#include "apps/geometry/figures/geo_figure.h"
#include "base/host_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bar_window.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_container.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr std::uint8_t kGraphWindowType = 239;
// Field 2 of flags 38/39 in the coding of the angle setting: degrees 2,
// radians 1, grads 3.
constexpr int kFunctionAngleField = 2;

int FunctionAngleField() {
    switch (OsGetSetupFlag(kFlagAngleUnit)) {
        case 0:
            return 2;
        case 2:
            return 3;
        default:
            return 1;
    }
}

// Drawing on the canvas's window between a begin and an end.
class DrawingOn {
public:
    explicit DrawingOn(PlotCanvas& canvas) : screen_(GuiGetScreen()), window_(canvas.Target()) {
        if (screen_ != nullptr && window_ != nullptr) screen_->BeginDraw(window_);
    }
    ~DrawingOn() {
        if (screen_ != nullptr && window_ != nullptr) screen_->EndDraw();
    }
    DrawingOn(const DrawingOn&) = delete;
    DrawingOn& operator=(const DrawingOn&) = delete;
    void InvalidateWindow() {
        if (screen_ != nullptr && window_ != nullptr) screen_->Invalidate(window_->Client());
    }

private:
    GuiScreen* screen_;
    GuiContainer* window_;
};

}  // namespace

void DeqShowStatusText(const char* text) {
    if (text == nullptr) return;
    OsApplication* app = OsCurrentApplication();
    if (app == nullptr) return;
    GuiObject* bar = app->BottomBar();
    if (bar == nullptr || bar->TypeCode() != GuiType::kBottomBar) return;
    const OsAppView* active = app->ActiveWindow();
    if (active == nullptr || active->TypeCode() != kGraphWindowType) return;
    static_cast<GuiBottomBar*>(bar)->SetFieldText(1, text);
}

void DeqDocument::Draw(PlotCanvas& canvas) {
    {
        DrawingOn drawing(canvas);
        drawing.InvalidateWindow();
        for (GeoFigure* f : figures_.Visible())
            if (DeqIsGraphType(f->TypeCode()) && !DeqIsGraphFigureValid(f))
                f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBVisible));
        // The graphs take their angles from the function angle setting.
        const int saved = OsGetFlags3839Field(kFunctionAngleField);
        OsSetFlags3839Field(kFunctionAngleField, FunctionAngleField());
        figures_.DrawAll(canvas);
        OsSetFlags3839Field(kFunctionAngleField, saved);
    }
    stopCode_ = 0;
    if (CanDrawField()) DrawField(canvas);
    const bool busy = stopCode_ == 0;
    if (busy) {
        OsBusyBegin();
        DrawAllSolutions(canvas);
    }
    solutionsDirty_ = 0;
    fieldDirty_ = 0;
    if (busy) OsBusyEnd();
    ReportStopCode();
}

void DeqDocument::Paint(PlotCanvas& canvas) {
    SyncConditions();
    ApplyViewToCanvas(canvas);
    {
        DrawingOn drawing(canvas);
        drawing.InvalidateWindow();
        if (GuiContainer* window = canvas.Target()) window->DrawBorder();
        DrawAxes(canvas);
    }
    Draw(canvas);
}

void DeqDocument::ReportStopCode() {
    if (stopCode_ == 0) return;
    const int id = OsErrorMessageId(stopCode_);
    if (stopCode_ == kDeqStopBreak) {
        const char* text = nullptr;
        if (OsMessageByLanguage(id, &text, 1) != 0) DeqShowStatusText(text);
    } else if (reportErrors_ != 0) {
        OsPostDocumentChanged(static_cast<std::uint16_t>(id));
    }
    stopCode_ = 0;
}

void DeqDocument::DrawAllSolutions(PlotCanvas& canvas) {
    SyncConditions();
    DrawInitialMarks(canvas);
    for (int i = 0; i < initialConditions_->Count() && stopCode_ == 0; ++i) DrawSolution(canvas, i);
}

void DeqDocument::DrawSolution(PlotCanvas& canvas, int i) {
    DeqInitialCondition* c = initialConditions_->At(i);
    if (c == nullptr || !c->IsDrawable()) return;
    GuiContainer* window = canvas.Target();
    if (window != nullptr) window->SetLineWidth(c->LineStyle() == 1 ? 1 : 2);
    if (c->Curve().Count() > 0) {
        DrawStoredCurve(canvas, c->Curve());
    } else {
        DeqCurvePoints curve;
        if (SolveInitialCondition(canvas, c->Values(), curve)) c->SetCurve(curve);
    }
    if (window != nullptr) window->SetLineWidth(1);
}

void DeqDocument::DrawStoredCurve(PlotCanvas& canvas, const DeqCurvePoints& curve) {
    const int n = curve.Count();
    if (n < 3) return;
    DrawingOn drawing(canvas);
    drawing.InvalidateWindow();
    BcdPoint previous;
    curve.PointOrZero(0, previous);
    for (int k = 1; k < n; ++k) {
        BcdPoint p;
        curve.PointOrZero(k, p);
        if (!DeqIsNonFinite(previous.x) && !DeqIsNonFinite(previous.y) && !DeqIsNonFinite(p.x) &&
            !DeqIsNonFinite(p.y))
            canvas.DrawSegment(BcdSegment(previous, p));
        previous = p;
        if (HostPollBreak() != 0) {
            stopCode_ = kDeqStopBreak;
            break;
        }
    }
}

void DeqDocument::DrawInitialMark(PlotCanvas& canvas, const BcdPoint& point, int size, bool thin) {
    if (thin) {
        canvas.DrawRing(point, size);
    } else {
        canvas.DrawPoint(point, size);
    }
}

void DeqDocument::DrawInitialMarks(PlotCanvas& canvas) {
    DrawingOn drawing(canvas);
    drawing.InvalidateWindow();
    for (int i = 0; i < initialConditions_->Count(); ++i) {
        const DeqInitialCondition* c = initialConditions_->At(i);
        if (c == nullptr || !c->IsDrawable() || c->DrawState() == 0) continue;
        if (c->DrawState() == DeqPick::kPointPicked) {
            DrawInitialMark(canvas, c->GetPoint(), 3, true);
        } else {
            DrawInitialMark(canvas, c->GetPoint(), 2, false);
        }
    }
}

bool DeqDocument::SolveInitialCondition(PlotCanvas& canvas, const RealArray& values, DeqCurvePoints& curve) {
    DeqEquationList& list = *currentList_;
    const int usable = list.CountUsable();
    if (usable == 0) return false;
    DeqSolver s;
    const int kind = list.Kind();
    if (kind == 1) {
        const DeqEquation* first = list.UsableAt(0);
        if (first == nullptr) return false;
        s.AddEquation(first->Expression());
        s.AddVariable(list.HorizontalNameText());
        s.AddVariable(list.VerticalNameText());
    } else if (kind == 2) {
        const DeqEquation* first = list.UsableAt(0);
        const DeqEquation* second = list.UsableAt(1);
        if (first == nullptr || second == nullptr) return false;
        s.AddEquation(first->Expression());
        s.AddEquation(second->Expression());
        s.AddVariable(list.IndependentName());
        s.AddVariable(list.HorizontalNameText());
        s.AddVariable(list.VerticalNameText());
    } else {
        s.AddVariable(list.IndependentName());
        for (int j = 0; j < usable; ++j) {
            s.AddEquation(list.UsableAt(j)->Expression());
            s.AddVariable(list.DependentName(j));
        }
    }
    RealArray start;
    start.Assign(values);
    if (start.Count() < usable + 1) {
        const int had = start.Count();
        start.Resize(usable + 1);
        for (int k = had; k < usable + 1; ++k) start.Set(k, BcdValue());
    }
    s.horizontalRange = CopyXRange();
    s.verticalRange = CopyYRange();
    s.tStart = SolutionStart();
    s.tEnd = SolutionEnd();
    s.horizontalIndex = list.HorizontalIndex();
    s.verticalIndex = list.VerticalIndex();
    s.independentIndex = 0;
    const int independent = list.IndependentChoice();
    if (independent != list.HorizontalName() && independent != list.VerticalName(1)) start.Set(0, list.T0());
    s.direction = direction_;
    const int code = DeqSolveCurve(s, canvas, start, curve);
    if (code != 0) stopCode_ = code;
    return true;
}

}  // namespace tl
