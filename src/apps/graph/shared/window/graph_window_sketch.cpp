// Sketches drawn from world values (typed or from programs), the equations a
// finished sketch shows in the formula line, and the value entry of a waiting
// sketch tool.
#include "apps/graph/shared/window/graph_window_sketch.h"

#include <string>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_points_dialog.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/setup_flags.h"
#include "gui/gui_formula_line.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_shared_functions.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

std::string Number(const BcdReal& v) {
    char out[kBcdTextCapacity] = {};
    BcdToTextNormalZ(v, out);
    return std::string("(") + out + ")";
}

// r / dot rounded up, within 16 bits.
bool PixelRadius(const BcdReal& r, const BcdReal& dot, int& out) {
    BcdReal q = num::Div(r, dot);
    if (!GrfIsFinite(q)) return false;
    BcdNegate(q);
    if (BcdIntFloor(q) != 0) return false;
    BcdNegate(q);
    std::int16_t n = 0;
    if (BcdToShortChecked(q, n) != 0) return false;
    out = n < 0 ? -n : n;
    return true;
}

}  // namespace

BcdReal GrfSketchModulus(const BcdReal& dx, const BcdReal& dy) {
    BcdReal sum = num::Add(num::Mul(dx, dx), num::Mul(dy, dy));
    BcdSqrt(sum);
    return sum;
}

bool GrfSketchPixelRadii(const GraphController& c, const BcdReal& r, int& rx, int& ry) {
    return PixelRadius(r, c.View[kGrfXDot], rx) && PixelRadius(r, c.View[kGrfYDot], ry);
}

// ---- GrfLayerPen ----

GrfLayerPen::GrfLayerPen(GraphController& c)
    : c_(c),
      colour_(c.PenColour),
      layer_(c.LayerSelect),
      flags_(c.DrawFlags),
      extents_{c.PixLeft, c.PixTop, c.PixRight, c.PixBottom} {
    c_.SetPixelExtents(true);
    c_.PenColour = 1;
    c_.LayerSelect = 0;
    c_.DrawFlags = std::uint16_t(c_.DrawFlags | GrfDrawFlag::kLayerOnly);
}

GrfLayerPen::~GrfLayerPen() {
    c_.PenColour = colour_;
    c_.LayerSelect = layer_;
    c_.DrawFlags = flags_;
    c_.PixLeft = extents_[0];
    c_.PixTop = extents_[1];
    c_.PixRight = extents_[2];
    c_.PixBottom = extents_[3];
    c_.PixWidth = std::int16_t(c_.PixRight - c_.PixLeft);
    c_.PixHeight = std::int16_t(c_.PixBottom - c_.PixTop);
}

void GrfLayerPen::Dot(int column, int row) {
    c_.Pixels().PlotPixel(column, row);
}

void GrfLayerPen::Line(int c0, int r0, int c1, int r1) {
    c_.Pixels().DrawLineFrom(c0, r0, c1, r1, 0);
}

void GrfLayerPen::Cross(int column, int row) {
    Line(column - 2, row, column + 2, row);
    Line(column, row - 2, column, row + 2);
}

int GrfLayerPen::LastRow() const {
    return c_.PixBottom;
}

int GrfLayerPen::LastColumn() const {
    return c_.PixRight;
}

// ---- world sketches ----

bool GraphWindow::ToLayer(const BcdReal& x, const BcdReal& y, int& column, int& row) const {
    const GraphController& c = *controller_;
    if (c.WorldXToPixel(column, x) | c.WorldYToPixel(row, y)) return false;
    if (!fullHeight_) row += GraphSubView::HalfLayoutOffset();
    return true;
}

int GraphWindow::PlotPixelAt(int column, int row, bool reportOutside, bool erase) {
    GraphController& c = *controller_;
    if (column < c.PixLeft || column > c.PixRight || row < c.PixTop || row > c.PixBottom)
        return reportOutside ? kCasDomain : 0;
    if (!fullHeight_) row += GraphSubView::HalfLayoutOffset();
    {
        GrfLayerPen pen(c);
        if (erase) {
            c.PenColour = 0;
            c.LayerSelect = 1;
            c.Pixels().PlotPixel(column, row);
            c.LayerSelect = 0;
        }
        c.Pixels().PlotPixel(column, row);
    }
    subView_->Draw();
    return 0;
}

int GraphWindow::SketchPointAt(const BcdReal& x, const BcdReal& y, bool reportOutside,
                               bool erase) {
    const GraphController& c = *controller_;
    int column = 0, row = 0;
    if (c.WorldXToPixel(column, x) | c.WorldYToPixel(row, y)) return reportOutside ? kCasDomain : 0;
    return PlotPixelAt(column, row, reportOutside, erase);
}

int GraphWindow::SketchLineAt(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                              const BcdReal& y2, bool reportOutside) {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!ToLayer(x1, y1, c1, r1) || !ToLayer(x2, y2, c2, r2)) return reportOutside ? kCasDomain : 0;
    {
        GrfLayerPen pen(*controller_);
        pen.Line(c1, r1, c2, r2);
    }
    subView_->Draw();
    const int flag = OsGetSetupFlag(kFlagSketchLine);
    if (flag == 1) {
        ShowLineEquation(x1, y1, x2, y2);
    } else if (flag == 2) {
        GraphShowPrompt(698);
        GrfPlotSession& s = controller_->BeginSession(0);
        s.X = x1;
        s.Y = y1;
        s.LastX = x2;
        s.CursorX = y2;
        s.OutCode = 1;
        mode_ = GrfMode::kLineExe;
    }
    return 0;
}

int GraphWindow::SketchCircleAt(const BcdReal& x, const BcdReal& y, const BcdReal& r,
                                bool reportOutside) {
    const int fail = reportOutside ? kCasDomain : 0;
    int column = 0, row = 0;
    if (!ToLayer(x, y, column, row)) return fail;
    if (!GrfIsPositive(r)) return fail;
    int rx = 0, ry = 0;
    std::int32_t ix = 0, iy = 0;
    if (BcdToIntChecked(num::Div(r, controller_->View[kGrfXDot]), ix) != 0 ||
        BcdToIntChecked(num::Div(r, controller_->View[kGrfYDot]), iy) != 0)
        return fail;
    rx = ix < 0 ? -ix : ix;
    ry = iy < 0 ? -iy : iy;
    {
        GrfLayerPen pen(*controller_);
        GrfSketchEllipse(column - rx, row - ry, column + rx, row + ry,
                         [&](int px, int py) { pen.Dot(px, py); });
    }
    subView_->Draw();
    const int flag = OsGetSetupFlag(kFlagSketchLine);
    if (flag == 1) {
        ShowCircleEquation(x, y, r);
    } else if (flag == 2) {
        GraphShowPrompt(704);
        GrfPlotSession& s = controller_->BeginSession(0);
        s.X = x;
        s.Y = y;
        s.R = r;
        s.OutCode = 1;
        mode_ = GrfMode::kCircleExe;
    }
    return 0;
}

int GraphWindow::SketchVerticalAt(const BcdReal& x, bool reportOutside) {
    int column = 0;
    if (controller_->WorldXToPixel(column, x)) return reportOutside ? kCasDomain : 0;
    {
        GrfLayerPen pen(*controller_);
        pen.Line(column, 0, column, pen.LastRow());
    }
    subView_->Draw();
    const int flag = OsGetSetupFlag(kFlagSketchLine);
    if (flag == 1) {
        ShowVerticalEquation(x);
    } else if (flag == 2) {
        GraphShowPrompt(703);
        GrfPlotSession& s = controller_->BeginSession(0);
        s.X = x;
        s.OutCode = 1;
        mode_ = GrfMode::kVerticalExe;
    }
    return 0;
}

int GraphWindow::SketchHorizontalAt(const BcdReal& y, bool reportOutside) {
    int row = 0;
    if (controller_->WorldYToPixel(row, y)) return reportOutside ? kCasDomain : 0;
    if (!fullHeight_) row += GraphSubView::HalfLayoutOffset();
    {
        GrfLayerPen pen(*controller_);
        pen.Line(0, row, pen.LastColumn(), row);
    }
    subView_->Draw();
    const int flag = OsGetSetupFlag(kFlagSketchLine);
    if (flag == 1) {
        ShowHorizontalEquation(y);
    } else if (flag == 2) {
        GraphShowPrompt(695);
        GrfPlotSession& s = controller_->BeginSession(0);
        s.Y = y;
        s.OutCode = 1;
        mode_ = GrfMode::kHorizontalExe;
    }
    return 0;
}

int GraphWindow::SketchDistanceAt(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                                  const BcdReal& y2) {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!ToLayer(x1, y1, c1, r1) || !ToLayer(x2, y2, c2, r2)) return kCasDomain;
    {
        GrfLayerPen pen(*controller_);
        pen.Cross(c1, r1);
        pen.Cross(c2, r2);
    }
    subView_->Draw();
    ShowDistance(x1, y1, x2, y2);
    return 0;
}

// ---- equations ----

void GraphWindow::ShowFormula(const std::string& text) {
    formulaLine_->SetText(text.c_str());
    formulaLine_->MakeOwnCopy();
    formulaLine_->Draw();
}

void GraphWindow::ShowLineEquation(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                                   const BcdReal& y2) {
    // A vertical line has no slope: nothing is divided.
    if (GrfEqual(x1, x2)) {
        ShowFormula("x=" + GrfNormalText(x1));
        return;
    }
    const BcdReal m = num::Div(num::Sub(y2, y1), num::Sub(x2, x1));
    std::string result;
    const std::string text = Number(m) + "*x+(" + Number(y1) + "-" + Number(m) + "*" + Number(x1) + ")";
    if (const int code = GrfEvaluateText(text, result)) {
        OsErrorBox(code, false);
        return;
    }
    ShowFormula("y=" + result);
}

void GraphWindow::ShowLineEquationPixels(int x1, int y1, int x2, int y2) {
    const GraphController& c = *controller_;
    ShowLineEquation(c.PixelToWorldX(x1), c.PixelToWorldY(y1), c.PixelToWorldX(x2),
                     c.PixelToWorldY(y2));
}

void GraphWindow::ShowCircleEquation(const BcdReal& x, const BcdReal& y, const BcdReal& r) {
    std::string result;
    const std::string text =
        "(x-" + Number(x) + ")^2+(y-" + Number(y) + ")^2=" + Number(r) + "^2";
    if (const int code = GrfEvaluateText(text, result)) {
        OsErrorBox(code, false);
        return;
    }
    ShowFormula(result);
}

void GraphWindow::ShowCircleEquationPixels(int x, int y, const BcdReal& r) {
    ShowCircleEquation(controller_->PixelToWorldX(x), controller_->PixelToWorldY(y), r);
}

void GraphWindow::ShowVerticalEquation(const BcdReal& x) {
    ShowFormula("x=" + GrfNormalText(x));
}

void GraphWindow::ShowVerticalEquationPixels(int x) {
    ShowVerticalEquation(controller_->PixelToWorldX(x));
}

void GraphWindow::ShowHorizontalEquation(const BcdReal& y) {
    ShowFormula("y=" + GrfNormalText(y));
}

void GraphWindow::ShowHorizontalEquationPixels(int y) {
    ShowHorizontalEquation(controller_->PixelToWorldY(y));
}

void GraphWindow::ShowDistance(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                               const BcdReal& y2) {
    std::string result;
    const std::string text = "((" + Number(y2) + "-" + Number(y1) + ")^2+(" + Number(x2) + "-" +
                             Number(x1) + ")^2)^(1/2)";
    if (const int code = GrfEvaluateText(text, result)) {
        OsErrorBox(code, false);
        return;
    }
    ShowFormula("D=" + result);
}

void GraphWindow::ShowDistancePixels(int x1, int y1, int x2, int y2) {
    const GraphController& c = *controller_;
    ShowDistance(c.PixelToWorldX(x1), c.PixelToWorldY(y1), c.PixelToWorldX(x2),
                 c.PixelToWorldY(y2));
}

// ---- value entry ----

int GraphWindow::SketchValueEntry(int command, std::uint16_t key) {
    BcdReal v[4] = {};
    std::uint16_t answer = 0;
    {
        GuiWindow* dialog = nullptr;
        const char* title = OsGetMessage(GrfValueText::kEnterValue);
        switch (command) {
            case 3029:
                dialog =
                    new GrfInputDialog(title, OsGetMessage(GrfValueText::kX), &v[0],
                                       OsGetMessage(GrfValueText::kY), &v[1], false, false, key);
                break;
            case 3032:
                dialog = GrfInputDialog::GrfInputDialogOne(title, OsGetMessage(GrfValueText::kX),
                                                           &v[0], key);
                break;
            case 3033:
                dialog = GrfInputDialog::GrfInputDialogOne(title, OsGetMessage(GrfValueText::kY),
                                                           &v[0], key);
                break;
            case 3031:
                dialog = GrfMakeCircleEntryDialog(v[0], v[1], v[2], key);
                break;
            default:
                dialog = GrfMakeTwoPointEntryDialog(v[0], v[1], v[2], v[3], key);
                break;
        }
        OsWindowHolder holder(dialog);
        answer = holder.Execute();
        holder.DestroyWindow();
    }
    if (answer != GuiButtonId::kOk) return 0;
    EndMode(true);
    int code = 0;
    switch (command) {
        case 3029:
            code = SketchPointAt(v[0], v[1], true, false);
            break;
        case 3030:
            code = SketchLineAt(v[0], v[1], v[2], v[3], true);
            break;
        case 3031:
            code = SketchCircleAt(v[0], v[1], v[2], true);
            break;
        case 3032:
            code = SketchVerticalAt(v[0], true);
            break;
        case 3033:
            code = SketchHorizontalAt(v[0], true);
            break;
        default:
            code = SketchDistanceAt(v[0], v[1], v[2], v[3]);
            if (code == 0) GraphShowPrompt(705);
            break;
    }
    if (code != 0) OsErrorBox(code, false);
    return code;
}

}  // namespace tl
