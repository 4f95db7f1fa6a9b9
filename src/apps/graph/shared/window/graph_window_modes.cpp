// The graph window's interactive modes under the pen and the keys: pan, zoom
// box, the sketch tools, and the trace and G-Solve steps.
#include <cstdlib>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_sketch.h"
#include "base/mb_string.h"
#include "base/setup_flags.h"
#include "gui/gui_container.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_pen.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kPanStep = 12;
constexpr int kXorMode = 3;

bool OneOf(int mode, std::initializer_list<int> modes) {
    for (const int m : modes)
        if (m == mode) return true;
    return false;
}

// Keys that do not count as typed input in a waiting sketch tool.
bool IsTypedInput(int key) {
    if (key == 0 || key == 8 || key == 9 || key == EditKey::kEnter || key == EditKey::kEscape ||
        key == '=')
        return false;
    if (key >= 600 && key <= 616) return false;
    if (key >= 650 && key <= 661) return false;
    return true;
}

const GuiPen kFeedbackPen{1, 1, 0};
const GuiPen kTextPen{1, 0, 1};

}  // namespace

int GraphWindow::RelX(std::uint32_t point) const {
    return GuiPackedX(point) - subView_->Frame().left;
}

int GraphWindow::RelY(std::uint32_t point) const {
    return GuiPackedY(point) - subView_->Frame().top;
}

int GraphWindow::LayerY(std::uint32_t point) const {
    return RelY(point) + (fullHeight_ ? 0 : GraphSubView::HalfLayoutOffset());
}

BcdReal GraphWindow::CircleRadius(std::uint32_t pen) const {
    const GraphController& c = *controller_;
    const BcdReal dx = num::Mul(GrfRealInt(GuiPackedX(pen) - GuiPackedX(start_)), c.View[kGrfXDot]);
    const BcdReal dy = num::Mul(GrfRealInt(GuiPackedY(pen) - GuiPackedY(start_)), c.View[kGrfYDot]);
    return GrfSketchModulus(dx, dy);
}

void GraphWindow::DrawFeedback(std::uint32_t pen) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    if (mode_ == GrfMode::kPanDrag) {
        end_ = pen;
        subView_->Draw();
        return;
    }
    subView_->Draw();
    const GuiRect& v = subView_->Frame();
    const int x = GuiPackedX(pen), y = GuiPackedY(pen);
    const int sx = GuiPackedX(start_), sy = GuiPackedY(start_);
    s->BeginDraw(subView_);
    s->Invalidate(v);
    auto cross = [&](int cx, int cy) {
        s->DrawLine(subView_, cx - 2, cy, cx + 2, cy, kFeedbackPen, 1, kXorMode);
        s->DrawLine(subView_, cx, cy - 2, cx, cy + 2, kFeedbackPen, 1, kXorMode);
    };
    switch (mode_) {
        case GrfMode::kBoxDrag:
            s->DrawRectangle(subView_,
                             GuiRect(std::int16_t(std::min(sx, x)), std::int16_t(std::min(sy, y)),
                                     std::int16_t(std::max(sx, x)), std::int16_t(std::max(sy, y))),
                             kFeedbackPen, 1, kXorMode);
            break;
        case GrfMode::kLineDown:
        case GrfMode::kPlotDown:
        case GrfMode::kCircleDown:
        case GrfMode::kDistanceDown:
        case GrfMode::kDistanceDown2:
            cross(x, y);
            break;
        case GrfMode::kLineDrag:
            s->DrawLine(subView_, sx, sy, x, y, kFeedbackPen, 1, kXorMode);
            break;
        case GrfMode::kCircleDrag: {
            int rx = 0, ry = 0;
            if (GrfSketchPixelRadii(*controller_, CircleRadius(pen), rx, ry))
                GrfSketchEllipse(sx - rx, sy - ry, sx + rx, sy + ry, [&](int px, int py) {
                    s->PutPixelClipped(subView_, px, py, 1, kXorMode);
                });
            cross(sx, sy);
            break;
        }
        case GrfMode::kVerticalDrag:
            s->DrawLine(subView_, x, v.top, x, v.bottom, kFeedbackPen, 1, kXorMode);
            s->DrawLine(subView_, x - 2, y, x + 2, y, kFeedbackPen, 1, kXorMode);
            break;
        case GrfMode::kHorizontalDrag:
            s->DrawLine(subView_, v.left, y, v.right, y, kFeedbackPen, 1, kXorMode);
            s->DrawLine(subView_, x, y - 2, x, y + 2, kFeedbackPen, 1, kXorMode);
            break;
        case GrfMode::kTextDown: {
            int height = 0;
            GuiMeasureText(MbString(sketchText_.c_str()), nullptr, &height, nullptr);
            s->DrawText(subView_, x, y - height + 1, sketchText_.c_str(), kTextPen, nullptr, -1);
            break;
        }
        default:
            break;
    }
    s->EndDraw();
}

void GraphWindow::DrawFinalShape(std::uint32_t pen) {
    GraphController& c = *controller_;
    GrfLayerPen layer(c);
    const int x = RelX(pen), y = LayerY(pen);
    const int sx = RelX(start_), sy = LayerY(start_);
    switch (mode_) {
        case GrfMode::kPlotDown:
            start_ = pen;
            layer.Dot(x, y);
            break;
        case GrfMode::kLineDrag:
            layer.Line(sx, sy, x, y);
            break;
        case GrfMode::kCircleDrag: {
            int rx = 0, ry = 0;
            if (GrfSketchPixelRadii(c, CircleRadius(pen), rx, ry))
                GrfSketchEllipse(sx - rx, sy - ry, sx + rx, sy + ry,
                                 [&](int px, int py) { layer.Dot(px, py); });
            break;
        }
        case GrfMode::kVerticalDrag:
            layer.Line(x, 0, x, layer.LastRow());
            break;
        case GrfMode::kHorizontalDrag:
            layer.Line(0, y, layer.LastColumn(), y);
            break;
        case GrfMode::kDistanceDown:
            start_ = pen;
            layer.Cross(x, y);
            break;
        case GrfMode::kDistanceDown2:
            layer.Cross(x, y);
            break;
        case GrfMode::kTextDown:
            DrawSketchText(x, y);
            break;
        default:
            break;
    }
    subView_->Draw();
}

void GraphWindow::FinishSketch(int label, int waitMode, std::uint32_t pen) {
    GraphController& c = *controller_;
    const int flag = OsGetSetupFlag(kFlagSketchLine);
    const int sx = RelX(start_), sy = RelY(start_);
    const int px = RelX(pen), py = RelY(pen);
    const int mode = mode_;
    const BcdReal radius = CircleRadius(pen);
    if (flag == 2) {
        EndMode(true);
        GraphShowPrompt(label);
        GrfPlotSession& s = c.BeginSession(0);
        s.OutCode = 0;
        if (mode == GrfMode::kLineDrag) {
            s.PixX = sx;
            s.PixY = sy;
            s.PixX2 = px;
            s.PixY2 = py;
        } else if (mode == GrfMode::kCircleDrag) {
            s.PixX = sx;
            s.PixY = sy;
            s.R = radius;
        } else {
            s.PixX = px;
            s.PixY = py;
        }
        mode_ = waitMode;
        return;
    }
    EndMode(true);
    if (flag != 1) return;
    switch (mode) {
        case GrfMode::kLineDrag:
            ShowLineEquationPixels(sx, sy, px, py);
            break;
        case GrfMode::kCircleDrag:
            ShowCircleEquationPixels(sx, sy, radius);
            break;
        case GrfMode::kVerticalDrag:
            ShowVerticalEquationPixels(px);
            break;
        case GrfMode::kHorizontalDrag:
            ShowHorizontalEquationPixels(py);
            break;
        default:
            break;
    }
}

void GraphWindow::PenUpInMode(std::uint32_t pen) {
    GraphController& c = *controller_;
    GuiRect hit = subView_->Frame();
    if (mode_ != GrfMode::kIdle) hit.left = std::int16_t(hit.left + 1);
    if (mode_ != GrfMode::kIdle && !fullHeight_) hit.bottom = std::int16_t(hit.bottom - 1);
    if (!hit.Contains(pen)) return;
    switch (mode_) {
        case GrfMode::kPanDrag: {
            mode_ = GrfMode::kIdle;
            end_ = pen;
            const int dx = GuiPackedX(start_) - GuiPackedX(pen);
            const int dy = GuiPackedY(pen) - GuiPackedY(start_);
            if (c.Zoom().PanView(dx, dy, true) == 0) pendingPlot_ = 0;
            start_ = end_ = 0;
            GraphRemoveReadouts();
            EndMode(true);
            GraphStatusRefresh();
            return;
        }
        case GrfMode::kBoxDrag:
            mode_ = GrfMode::kBusy;
            c.Zoom().ZoomBox(RelX(start_), RelY(start_), RelX(pen), RelY(pen));
            mode_ = GrfMode::kBoxDrag;
            EndMode(true);
            GraphStatusRefresh();
            return;
        case GrfMode::kIdle:
            GraphStatusRefresh();
            return;
        case GrfMode::kLineDown:
            start_ = pen;
            mode_ = GrfMode::kLineFirst;
            return;
        case GrfMode::kCircleDown:
            start_ = pen;
            mode_ = GrfMode::kCircleCentre;
            return;
        default:
            break;
    }
    if (!OneOf(mode_, {12, 15, 17, 21, 24, 27, 33, 35})) return;
    DrawFinalShape(pen);
    switch (mode_) {
        case GrfMode::kLineDrag:
            FinishSketch(698, GrfMode::kLineExe, pen);
            break;
        case GrfMode::kCircleDrag:
            FinishSketch(704, GrfMode::kCircleExe, pen);
            break;
        case GrfMode::kVerticalDrag:
            FinishSketch(703, GrfMode::kVerticalExe, pen);
            break;
        case GrfMode::kHorizontalDrag:
            FinishSketch(695, GrfMode::kHorizontalExe, pen);
            break;
        case GrfMode::kDistanceDown:
            GraphStatusRefresh();
            mode_ = GrfMode::kDistanceFirst;
            break;
        case GrfMode::kDistanceDown2: {
            GraphStatusRefresh();
            mode_ = GrfMode::kIdle;
                    ShowDistancePixels(RelX(start_), RelY(start_), RelX(pen), RelY(pen));
            break;
        }
        default:
            EndMode(true);
            break;
    }
}

std::uint16_t GraphWindow::HandlePen(GuiMessage& m) {
    const std::uint32_t pen = m.Point();
    switch (m.type) {
        case GuiMsg::kPenDown:
            if (mode_ == GrfMode::kPanWait || mode_ == GrfMode::kBoxWait) start_ = pen;
            if (OneOf(mode_, {1, 3, 9, 11, 14, 16, 18, 20, 23, 26, 32, 34}))
                ++mode_;
            else if (mode_ == GrfMode::kIdle)
                GraphStatusShowCoordinates();
            [[fallthrough]];
        case GuiMsg::kPenMove:
            if (OneOf(mode_, {0, 2, 4, 10, 12, 15, 17, 19, 21, 24, 27, 33, 35})) {
                if (mode_ != GrfMode::kIdle) DrawFeedback(pen);
                // The pen cursor needs the status bar's coordinate display.
                penCursor_ = false;
            }
            break;
        case GuiMsg::kPenUp:
        case GuiMsg::kPointerLeave:
            penCursor_ = false;
            PenUpInMode(pen);
            break;
        default:
            break;
    }
    return m.target == this ? OsAppView::Message(m) : 0;
}

void GraphWindow::PanBy(int dx, int dy) {
    if (const int code = EndMode(false)) {
        OsErrorBox(code, false);
        return;
    }
    mode_ = GrfMode::kBusy;
    if (controller_->Zoom().PanView(dx, dy, true) == 0) pendingPlot_ = 0;
    mode_ = GrfMode::kIdle;
}

void GraphWindow::TraceTail() {
    RedrawWindow();
    GraphController& c = *controller_;
    if (mode_ != GrfMode::kTrace || !c.Session) return;
    const GrfPlotSession& s = *c.Session;
    const int command = s.Command;
    if (command != 3070 && command != 3071 && command != 3075 && command != 3076) return;
    GuiScreen* screen = GuiGetScreen();
    if (!screen) return;
    const GuiRect& v = subView_->Frame();
    screen->BeginDraw(subView_);
    screen->Invalidate(v);
    screen->DrawLine(subView_, v.left + s.PixX, v.top, v.left + s.PixX, v.bottom, kFeedbackPen, 1, 0);
    if ((command == 3071 || command == 3076) && s.PixX2 != s.PixX)
        screen->DrawLine(subView_, v.left + s.PixX2, v.top, v.left + s.PixX2, v.bottom,
                         kFeedbackPen, 1, 0);
    screen->EndDraw();
    if (s.OutCode == 0) c.Readouts().ShowTraceCursor(false);
}

std::uint16_t GraphWindow::SketchWaitKey(std::uint16_t key) {
    if (!IsTypedInput(key)) {
        if (key == EditKey::kEscape) {
            formulaLine_->SetText("");
            EndMode(true);
        }
        return 0;
    }
    int command = 0;
    switch (mode_) {
        case GrfMode::kLineWait:
            command = 3030;
            break;
        case GrfMode::kPlotWait:
            command = 3029;
            break;
        case GrfMode::kCircleWait:
            command = 3031;
            break;
        case GrfMode::kVerticalWait:
            command = 3032;
            break;
        case GrfMode::kHorizontalWait:
            command = 3033;
            break;
        default:
            command = 3034;
            break;
    }
    PostCommand(command, key);
    return 0;
}

std::uint16_t GraphWindow::SketchExeKey(std::uint16_t key) {
    if (key == EditKey::kEscape) {
        formulaLine_->SetText("");
        EndMode(true);
        return 0;
    }
    if (key != EditKey::kEnter || !controller_->Session) return 0;
    const GrfPlotSession s = *controller_->Session;
    const bool world = s.OutCode == 1;
    const int mode = mode_;
    switch (mode) {
        case GrfMode::kLineExe:
            if (world)
                ShowLineEquation(s.X, s.Y, s.LastX, s.CursorX);
            else
                ShowLineEquationPixels(s.PixX, s.PixY, s.PixX2, s.PixY2);
            break;
        case GrfMode::kCircleExe:
            if (world)
                ShowCircleEquation(s.X, s.Y, s.R);
            else
                ShowCircleEquationPixels(s.PixX, s.PixY, s.R);
            break;
        case GrfMode::kVerticalExe:
            if (world)
                ShowVerticalEquation(s.X);
            else
                ShowVerticalEquationPixels(s.PixX);
            break;
        default:
            if (world)
                ShowHorizontalEquation(s.Y);
            else
                ShowHorizontalEquationPixels(s.PixY);
            break;
    }
    EndMode(true);
    return 0;
}

std::uint16_t GraphWindow::HandleKey(GuiMessage& m) {
    const std::uint16_t key = m.data;
    GraphController& c = *controller_;
    switch (mode_) {
        case GrfMode::kTrace: {
            const int result = c.Tracer().TraceKey(key);
            if (result == 5) {
                mode_ = GrfMode::kIdle;
                c.EndSession();
            } else if (result == 3) {
                pendingPlot_ = 0;
                c.Replot();
                EndMode(true);
            } else if (result == 2) {
                EndMode(true);
            }
            TraceTail();
            return 0;
        }
        case GrfMode::kChoose: {
            const bool inverseWaits = c.Session && c.Session->Command == GrfCommand::kInverse &&
                                      c.Session->OutCode2 != 0;
            if (inverseWaits) {
                if (key == EditKey::kEscape) {
                    formulaLine_->SetText("");
                    EndMode(true);
                } else if (key == EditKey::kEnter) {
                    CompleteInverse();
                }
                return 0;
            }
            const int result = c.GSolve().SelectKey(key);
            if (result == 2) {
                EndMode(true);
            } else if (result == 5) {
                const int command = c.Session ? c.Session->Command : 0;
                if (command == GrfCommand::kInverse) {
                    CompleteInverse();
                    return 0;
                }
                mode_ = (command == 3069 || command == 3074) ? GrfMode::kTrace : GrfMode::kResult;
                if (c.GSolve().GSolveDispatch(0) == 2) EndMode(true);
            }
            TraceTail();
            return 0;
        }
        case GrfMode::kResult:
            if (c.GSolve().ResultKey(key) == 2) EndMode(true);
            RedrawWindow();
            return 0;
        case GrfMode::kLineWait:
        case GrfMode::kPlotWait:
        case GrfMode::kCircleWait:
        case GrfMode::kVerticalWait:
        case GrfMode::kHorizontalWait:
        case GrfMode::kDistanceWait:
            return SketchWaitKey(key);
        case GrfMode::kLineExe:
        case GrfMode::kCircleExe:
        case GrfMode::kVerticalExe:
        case GrfMode::kHorizontalExe:
            return SketchExeKey(key);
        case GrfMode::kDynamic:
        case GrfMode::kModify: {
            const int mode = mode_;
            mode_ = GrfMode::kBusy;
            const int result = mode == GrfMode::kModify ? c.Modifier().ModifyKey(key)
                                                        : c.Modifier().DynamicKey(key);
            mode_ = mode;
            if (result == 2) {
                EndMode(true);
            } else if (result == 3) {
                pendingPlot_ = 0;
                EndMode(true);
                c.Replot();
            }
            RedrawWindow();
            return 0;
        }
        default:
            break;
    }
    if (key == EditKey::kEscape) {
        formulaLine_->SetText("");
        EndMode(true);
        return 0;
    }
    if (key >= EditKey::kUp && key <= EditKey::kRight && mode_ == GrfMode::kIdle) {
        switch (key) {
            case EditKey::kUp:
                PanBy(0, kPanStep);
                break;
            case EditKey::kDown:
                PanBy(0, -kPanStep);
                break;
            case EditKey::kLeft:
                PanBy(-kPanStep, 0);
                break;
            default:
                PanBy(kPanStep, 0);
                break;
        }
    }
    return 0;
}

void GraphWindow::CompleteInverse() {
    GraphController& c = *controller_;
    if (c.Tracer().DrawInverse() != 0) {
        pendingPlot_ = 0;
        c.Replot();
    }
    if (!c.Session || c.Session->OutCode2 == 0) EndMode(true);
    TraceTail();
}

}  // namespace tl
