// The slope field and the phase-plane field of the DiffEq document: the cache
// of one vector per grid sample, computed once per grid and canvas, and the
// segments drawn from it.
#include <algorithm>
#include <array>
#include <cstdint>

#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_solver.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "base/gui_rect.h"
#include "gui/gui_container.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_progress.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

// Components at or beyond this magnitude are not drawn.
const BcdValue& DrawLimit() {
    static const BcdValue limit = BcdValue::BcdValFromInt(10000000);
    return limit;
}

bool Drawable(const BcdValue& v) {
    return !DeqIsNonFinite(v) && BcdValAbs(v) < DrawLimit();
}

// One right-hand side at (x, y) through the solver's evaluation: the
// horizontal variable bound to x, the vertical one to y.
BcdValue EvaluateOne(const ExprRef& rhs, const MbString& horizontal, const MbString& vertical,
                     const BcdValue& x, const BcdValue& y, std::int32_t& stop) {
    DeqSolver s;
    s.AddVariable(horizontal);
    s.AddVariable(vertical);
    s.AddEquation(rhs);
    RealArray state, out;
    state.Resize(2);
    state.Set(0, x);
    state.Set(1, y);
    out.Resize(2);
    DeqEvaluateRhs(s, x, state, out);
    BcdValue value;
    out.Get(1, value);
    if (s.stop == kDeqStopBreak) {
        stop = kDeqStopBreak;
    } else if (s.stop != 0) {
        BcdReal r = value.Real();
        const int code = s.stop == kDeqStopNotReal ? 14 : s.stop;
        if (GrfMapMathErrorToUndefined(code, r) == 0) stop = s.stop;
        return DeqUndefined();
    }
    return value;
}

}  // namespace

DeqDocument::FieldMode DeqDocument::CurrentFieldMode() const {
    if (currentList_->Kind() != 2 || !HasSecondEquation()) return FieldMode::kSlope;
    return unitVectors_ == 1 ? FieldMode::kPhaseUnit : FieldMode::kPhaseScaled;
}

BcdValue DeqDocument::FieldCellWidth() const {
    const RealRange x = CopyXRange();
    return (x.hi - x.lo) / fieldColumns_;
}

BcdValue DeqDocument::FieldCellHeight() const {
    const RealRange y = CopyYRange();
    return (y.hi - y.lo) / fieldRows_;
}

BcdPoint DeqDocument::FieldSampleAt(int c, int r) const {
    const BcdValue dx = FieldCellWidth();
    const BcdValue dy = FieldCellHeight();
    return BcdPoint(CopyXRange().lo + dx / 2 + dx * c, CopyYRange().lo + dy / 2 + dy * r);
}

bool DeqDocument::SizeFieldCache(int n) {
    if (n == FieldCacheSize() && n > 0) return true;
    FreeFieldCache();
    initialConditions_->ClearCurves();
    return n > 0 && AllocateFieldCache(n);
}

bool DeqDocument::FieldCacheValid(const PlotCanvas& canvas) {
    const bool valid = fieldColumns_ * fieldRows_ == FieldCacheSize() && FieldCacheSize() > 0 &&
                       canvas.XScale() == viewScaleX_ && canvas.YScale() == viewScaleY_ &&
                       canvas.Origin().x == viewOrigin_.x && canvas.Origin().y == viewOrigin_.y;
    viewScaleX_ = canvas.XScale();
    viewScaleY_ = canvas.YScale();
    viewOrigin_ = canvas.Origin();
    return valid;
}

void DeqDocument::EvaluateFieldVector(const BcdValue& x, const BcdValue& y, BcdValue& outU, BcdValue& outV) {
    const MbString horizontal = currentList_->HorizontalNameText();
    const MbString vertical = currentList_->VerticalNameText();
    outU = DeqUndefined();
    outV = DeqUndefined();
    if (const DeqEquation* first = currentList_->UsableAt(0))
        outU = EvaluateOne(first->Expression(), horizontal, vertical, x, y, stopCode_);
    if (currentList_->Kind() == 2 && HasSecondEquation())
        outV = EvaluateOne(currentList_->UsableAt(1)->Expression(), horizontal, vertical, x, y, stopCode_);
}

bool DeqDocument::SnapToFieldSample(const PlotCanvas& canvas, BcdPoint& point, BcdValue& outU,
                                    BcdValue& outV) {
    if (!FieldCacheValid(canvas)) return false;
    const BcdValue dx = FieldCellWidth();
    const BcdValue dy = FieldCellHeight();
    // The nearest sample: points beyond the grid go to its edge.
    const int c = std::clamp(DeqRoundToInt(((point.x - (CopyXRange().lo + dx / 2)) / dx).Real()), 0,
                             fieldColumns_ - 1);
    const int r = std::clamp(DeqRoundToInt(((point.y - (CopyYRange().lo + dy / 2)) / dy).Real()), 0,
                             fieldRows_ - 1);
    point = FieldSampleAt(c, r);
    EvaluateFieldVector(point.x, point.y, outU, outV);
    return true;
}

bool DeqDocument::ComputeField(PlotCanvas& canvas) {
    stopCode_ = 0;
    if (!CanDrawField()) return false;
    if (FieldCacheValid(canvas)) return true;
    const int n = fieldColumns_ * fieldRows_;
    fieldMaxLength_ = BcdValue();
    if (!SizeFieldCache(n)) {
        FreeFieldCache();
        initialConditions_->ClearCurves();
        return false;
    }
    const FieldMode mode = CurrentFieldMode();
    const BcdValue dx = FieldCellWidth();
    const BcdValue dy = FieldCellHeight();
    const BcdValue h = dx < dy ? dx : dy;
    // |(h, h)| / 5.
    const BcdValue unit = BcdValSqrt(h * h * 2) / 5;
    GuiProgressBegin();
    int k = 0;
    for (int c = 0; c < fieldColumns_; ++c) {
        for (int r = 0; r < fieldRows_; ++r, ++k) {
            if (stopCode_ != 0) {
                // A stopped field is never half drawn: every sample is dropped.
                for (int i = 0; i < n; ++i)
                    fieldU_[static_cast<std::size_t>(i)] = fieldV_[static_cast<std::size_t>(i)] =
                        DeqUndefined();
                GuiProgressEnd();
                return true;
            }
            const BcdPoint p = FieldSampleAt(c, r);
            BcdValue a, b;
            EvaluateFieldVector(p.x, p.y, a, b);
            BcdValue u, v, length;
            if (mode == FieldMode::kSlope) {
                length = a;
                u = dx;
                v = a * dx;
            } else {
                u = a;
                v = b;
                length = BcdValSqrt(a * a + b * b);
            }
            if (length > fieldMaxLength_) fieldMaxLength_ = length;
            if (mode != FieldMode::kPhaseScaled && !DeqIsNonFinite(u) && !DeqIsNonFinite(v)) {
                const BcdValue norm = BcdValSqrt(u * u + v * v);
                const BcdValue nu = u / norm;
                const BcdValue nv = v / norm;
                if (!DeqIsNonFinite(nu) && !DeqIsNonFinite(nv)) {
                    u = nu * unit;
                    v = nv * unit;
                }
            }
            fieldU_[static_cast<std::size_t>(k)] = u;
            fieldV_[static_cast<std::size_t>(k)] = v;
            GuiProgressSet((k + 1) * 100 / n);
        }
    }
    GuiProgressEnd();
    return true;
}

bool DeqDocument::FieldSegment(int c, int r, BcdPoint& from, BcdPoint& to) const {
    if (c < 0 || r < 0 || c >= fieldColumns_ || r >= fieldRows_) return false;
    const std::size_t k = static_cast<std::size_t>(c * fieldRows_ + r);
    if (k >= fieldU_.size()) return false;
    BcdValue u = fieldU_[k];
    BcdValue v = fieldV_[k];
    if (CurrentFieldMode() == FieldMode::kPhaseScaled) {
        const BcdValue five = BcdValue::BcdValFromInt(5);
        const BcdValue sx = FieldCellWidth() * 3 / (five * fieldMaxLength_);
        const BcdValue sy = FieldCellHeight() * 3 / (five * fieldMaxLength_);
        const BcdValue s = sx < sy ? sx : sy;
        u = u * s;
        v = v * s;
    }
    if (!Drawable(u) || !Drawable(v)) return false;
    const BcdPoint p = FieldSampleAt(c, r);
    from = BcdPoint(p.x - u, p.y - v);
    to = BcdPoint(p.x + u, p.y + v);
    return true;
}

void DeqDocument::DrawField(PlotCanvas& canvas) {
    if (!ComputeField(canvas)) return;
    SetPixelWidth(BcdValue::BcdValFromInt(1) / canvas.XScale());
    if (stopCode_ != 0) return;
    GuiScreen* screen = GuiGetScreen();
    GuiContainer* window = canvas.Target();
    if (screen == nullptr || window == nullptr) return;
    screen->BeginDraw(window);
    screen->Invalidate(window->Client());
    for (int c = 0; c < fieldColumns_ && stopCode_ == 0; ++c) {
        for (int r = 0; r < fieldRows_; ++r) {
            BcdPoint from, to;
            if (FieldSegment(c, r, from, to)) DrawFieldSegment(canvas, from, to);
        }
    }
    screen->EndDraw();
}

void DeqDocument::DrawFieldSegment(PlotCanvas& canvas, const BcdPoint& from, const BcdPoint& to) {
    canvas.DrawLineBetween(from, to);
    if (fieldStyle_ != 1 && fieldStyle_ != 2) return;
    const BcdValue dx = to.x - from.x;
    const BcdValue dy = to.y - from.y;
    int angle;
    if (dx == 0) {
        angle = dy < 0 ? -90 : 90;
    } else {
        angle = DeqRoundToInt(BcdValAtanDeg(dy / dx).Real());
        if (dx < 0) angle += 180;
    }
    DeqDrawDirectionMark(canvas, angle, canvas.WorldToPixel(to), fieldStyle_ == 1);
}

// Arrow heads with their tip on the point: row bytes, leftmost pixel in bit 7.
namespace {
constexpr std::array<std::array<std::uint8_t, 3>, 9> kSmallMarks{{
    {0x80, 0x40, 0x80},  // right
    {0x00, 0xC0, 0x40},  // up and right
    {0x00, 0x40, 0xA0},  // up
    {0x00, 0x60, 0x40},  // up and left
    {0x20, 0x40, 0x20},  // left
    {0x40, 0x60, 0x00},  // down and left
    {0xA0, 0x40, 0x00},  // down
    {0x40, 0xC0, 0x00},  // down and right
    {0x80, 0x40, 0x80},  // right again
}};
constexpr std::array<std::array<std::uint8_t, 5>, 9> kLargeMarks{{
    {0x40, 0x20, 0x10, 0x20, 0x40},
    {0x00, 0x70, 0x10, 0x10, 0x00},
    {0x00, 0x20, 0x50, 0x88, 0x00},
    {0x00, 0x70, 0x40, 0x40, 0x00},
    {0x10, 0x20, 0x40, 0x20, 0x10},
    {0x00, 0x40, 0x40, 0x70, 0x00},
    {0x00, 0x88, 0x50, 0x20, 0x00},
    {0x00, 0x10, 0x10, 0x70, 0x00},
    {0x40, 0x20, 0x10, 0x20, 0x40},
}};
constexpr std::array<std::array<int, 2>, 9> kLargeOffsets{{
    {3, 2}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}}};
}  // namespace

void DeqDrawDirectionMark(PlotCanvas& canvas, int angleDegrees, const GuiPoint& point, bool small) {
    const int sector = DeqDirectionSector(angleDegrees);
    if (sector < 0) return;
    const std::size_t s = static_cast<std::size_t>(sector);
    const int size = small ? 3 : 5;
    const int left = point.x - (small ? 1 : kLargeOffsets[s][0]);
    const int top = point.y - (small ? 1 : kLargeOffsets[s][1]);
    if (GuiScreen* screen = GuiGetScreen()) {
        GuiRect mark;
        mark.left = static_cast<std::int16_t>(left);
        mark.top = static_cast<std::int16_t>(top);
        mark.right = static_cast<std::int16_t>(left + size);
        mark.bottom = static_cast<std::int16_t>(top + size);
        screen->Invalidate(mark);
    }
    for (int row = 0; row < size; ++row) {
        const std::uint8_t bits = small ? kSmallMarks[s][static_cast<std::size_t>(row)]
                                        : kLargeMarks[s][static_cast<std::size_t>(row)];
        for (int col = 0; col < size; ++col) {
            if ((bits & (0x80 >> col)) == 0) continue;
            GuiSegment dot;
            dot.x0 = dot.x1 = static_cast<std::int16_t>(left + col);
            dot.y0 = dot.y1 = static_cast<std::int16_t>(top + row);
            canvas.DrawPixelLine(dot);
        }
    }
}

}  // namespace tl
