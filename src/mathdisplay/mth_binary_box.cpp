#include "mathdisplay/mth_binary_box.h"

#include <algorithm>

#include "base/data_out_stream.h"
#include "gui/gui_math_view.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

MthCursorPos EndOf(const RefHandle& box) {
    return MthCursorPos(box, MthBoxOf(box)->Length());
}
void Syntax(MthTextWriter& writer, const MthCursorPos& pos, const char* text) {
    writer.WriteSyntax(pos, MbString(text));
}

}  // namespace

// ---- the family ----

int MthBinaryBox::LeaveChild(int child, MthCursorPos& pos, int direction) {
    return CrossChildren(pos, direction, child == 0 ? MthMove::kAtEdge : MthMove::kNotHere,
                         child == 1 ? MthMove::kAtEdge : MthMove::kNotHere);
}

int MthBinaryBox::CrossChildren(MthCursorPos&, int, int, int) {
    return MthMove::kAtEdge;
}

void MthBinaryBox::WriteContents(DataOutStream& out) const {
    FirstBox()->Write(out);
    SecondBox()->Write(out);
}

int MthBinaryBox::EnterEnds(MthCursorPos& pos, int direction, const RefHandle& fromRight,
                            const RefHandle& fromLeft) {
    if (direction == MthDir::kLeft && pos.Offset() == 1) {
        pos = EndOf(fromRight);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kRight && pos.Offset() == 0) {
        pos = MthCursorPos(fromLeft, 0);
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

int MthBinaryBox::CrossSideBySide(MthCursorPos& pos, int direction, bool inLeft, bool inRight,
                                  const RefHandle& left, const RefHandle& right) {
    if (direction == MthDir::kLeft) {
        pos = inRight ? EndOf(left) : Self(0);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kRight) {
        pos = inLeft ? MthCursorPos(right, 0) : Self(1);
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

// ---- fraction ----

std::int16_t MthFractionBox::Descent() const {
    // The baseline lies half a text height below the bar.
    return static_cast<std::int16_t>(
        std::min(32767, MthBoxHeight(SecondBox()) - MthLetterHeight() / 2 + 1));
}

GuiRect MthFractionBox::MeasureChildren(MthLayoutContext context) {
    MthBox* num = FirstBox();
    MthBox* den = SecondBox();
    num->Layout(context);
    den->Layout(context);
    const int width = std::max(MthBoxWidth(num), MthBoxWidth(den)) + 2;
    const int height = MthBoxHeight(num) + MthBoxHeight(den) + 2;
    return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + width),
                   GuiClamp16(bounds_.top + height));
}

void MthFractionBox::PlaceChildren(GuiPoint origin) {
    MthBox* num = FirstBox();
    MthBox* den = SecondBox();
    const int nw = MthBoxWidth(num);
    const int dw = MthBoxWidth(den);
    num->MoveTo(MthPt(origin.x + (dw > nw ? (dw - nw) / 2 : 0) + 1, origin.y));
    den->MoveTo(
        MthPt(origin.x + (nw > dw ? (nw - dw) / 2 : 0) + 1, origin.y + MthBoxHeight(num) + 2));
}

void MthFractionBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    FirstBox()->Draw(view, 0);
    SecondBox()->Draw(view, 0);
    const int y = bounds_.top + MthBoxHeight(FirstBox()) + 1;
    view.DrawLineBetween(MthPt(bounds_.left + 2, y), MthPt(bounds_.right - 2, y));
}

MthCursorPos MthFractionBox::ChildPositionAt(GuiPoint point) {
    if (point.y < GuiClamp16(bounds_.top + MthBoxHeight(FirstBox())))
        return FirstBox()->PositionAt(point);
    return SecondBox()->PositionAt(point);
}

int MthFractionBox::EnterChild(MthCursorPos& pos, int direction) {
    const RefHandle& wider = MthBoxWidth(SecondBox()) > MthBoxWidth(FirstBox()) ? second_ : first_;
    return EnterEnds(pos, direction, wider, wider);
}

int MthFractionBox::CrossChildren(MthCursorPos& pos, int direction, int firstAnswer,
                                  int secondAnswer) {
    // Up and down keep the caret's x.
    if (direction == MthDir::kUp && secondAnswer == MthMove::kAtEdge) {
        pos = FirstBox()->PositionAt(pos.GetPoint());
        return MthMove::kMoved;
    }
    if (direction == MthDir::kDown && firstAnswer == MthMove::kAtEdge) {
        pos = SecondBox()->PositionAt(pos.GetPoint());
        return MthMove::kMoved;
    }
    if (direction == MthDir::kLeft || direction == MthDir::kRight) {
        pos = Self(direction == MthDir::kLeft ? 0 : 1);
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

RefHandle MthFractionBox::RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                                        int& status) {
    const bool inNum = at.IsIn(FirstBox());
    if (inNum || at.IsIn(SecondBox())) {
        const RefHandle& other = inNum ? second_ : first_;
        // Only an empty part goes: dissolving around content would lose it.
        if (MthBoxOf(other)->Length() == 0 || at.Box()->Length() != 0) {
            status = 1;
            return RefHandle(this);
        }
        RefHandle remaining(other);
        cursor = direction == MthDir::kLeft ? EndOf(remaining) : MthCursorPos(remaining, 0);
        status = 0;
        return remaining;
    }
    return MthBinaryBox::RemoveEmptyAt(at, direction, cursor, status);
}

void MthFractionBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    Syntax(writer, Self(0), "((");
    FirstBox()->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(first_), ")/");
    Syntax(writer, MthCursorPos(second_, 0), "(");
    SecondBox()->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(second_), "))");
}

// ---- n-th root ----

void MthRootBox::Shifts(int& radicandDown, int& indexDown, int& height) const {
    const int a = MthBoxHeight(FirstBox()) + 5;
    const int b = MthBoxHeight(SecondBox()) + 8;
    radicandDown = a > b ? 0 : (b - a) / 2;
    indexDown = a > b ? a - b : 0;
    height = std::max(a, b);
}

std::int16_t MthRootBox::Descent() const {
    int radicandDown = 0, indexDown = 0, height = 0;
    Shifts(radicandDown, indexDown, height);
    // The root's baseline is the radicand's.
    const int gap = height - (3 + radicandDown + MthBoxHeight(FirstBox()));
    return GuiClamp16(gap + FirstBox()->Descent());
}

GuiRect MthRootBox::MeasureChildren(MthLayoutContext context) {
    FirstBox()->Layout(context);
    SecondBox()->Layout(context);
    int radicandDown = 0, indexDown = 0, height = 0;
    Shifts(radicandDown, indexDown, height);
    const int width = MthBoxWidth(SecondBox()) + MthBoxWidth(FirstBox()) + 10;
    return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + width),
                   GuiClamp16(bounds_.top + height));
}

void MthRootBox::PlaceChildren(GuiPoint origin) {
    int radicandDown = 0, indexDown = 0, height = 0;
    Shifts(radicandDown, indexDown, height);
    FirstBox()->MoveTo(MthPt(origin.x + MthBoxWidth(SecondBox()) + 5, origin.y + 3 + radicandDown));
    SecondBox()->MoveTo(MthPt(origin.x, origin.y + indexDown));
}

void MthRootBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    FirstBox()->Draw(view, 0);
    SecondBox()->Draw(view, 0);
    const int left = bounds_.left + MthBoxWidth(SecondBox()) - 1;
    const int top = bounds_.top + 1;
    const int right = bounds_.right;
    const int bottom = bounds_.bottom - 1;
    view.DrawLineBetween(MthPt(left, bottom - 6), MthPt(left + 3, bottom));
    view.DrawLineBetween(MthPt(left + 3, bottom), MthPt(left + 6, top));
    view.DrawLineBetween(MthPt(left + 6, top), MthPt(right - 1, top));
}

MthCursorPos MthRootBox::ChildPositionAt(GuiPoint point) {
    if (point.x < (SecondBox()->Bounds().right + FirstBox()->Bounds().left) / 2)
        return SecondBox()->PositionAt(point);
    return FirstBox()->PositionAt(point);
}

int MthRootBox::EnterChild(MthCursorPos& pos, int direction) {
    return EnterEnds(pos, direction, first_, second_);
}

int MthRootBox::CrossChildren(MthCursorPos& pos, int direction, int firstAnswer, int secondAnswer) {
    return CrossSideBySide(pos, direction, secondAnswer == MthMove::kAtEdge,
                           firstAnswer == MthMove::kAtEdge, second_, first_);
}

void MthRootBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    Syntax(writer, Self(0), "((");
    FirstBox()->WriteLinearText(writer, selection);
    // An empty index is the square root.
    if (SecondBox()->Length() == 0) {
        Syntax(writer, EndOf(first_), ")^(1/2))");
        return;
    }
    Syntax(writer, EndOf(first_), ")^(1/");
    Syntax(writer, MthCursorPos(second_, 0), "(");
    SecondBox()->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(second_), ")))");
}

// ---- simultaneous equations ----

GuiRect MthSimulEqBox::MeasureChildren(MthLayoutContext context) {
    MthBox* eqs = FirstBox();
    MthBox* vars = SecondBox();
    eqs->Layout(context);
    vars->Layout(context);
    const int below = MthBoxHeight(vars) > 8 ? MthBoxHeight(vars) - 6 : 3;
    descent_ = GuiClamp16(below + eqs->Descent());
    return GuiRect(bounds_.left, bounds_.top,
                   GuiClamp16(bounds_.left + MthBoxWidth(eqs) + MthBoxWidth(vars) + 16),
                   GuiClamp16(bounds_.top + MthBoxHeight(eqs) + below + 3));
}

void MthSimulEqBox::PlaceChildren(GuiPoint origin) {
    MthBox* eqs = FirstBox();
    eqs->MoveTo(MthPt(origin.x + 8, origin.y + 3));
    SecondBox()->MoveTo(MthPt(origin.x + 16 + MthBoxWidth(eqs), eqs->Bounds().bottom - 6));
}

void MthSimulEqBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    FirstBox()->Draw(view, 0);
    SecondBox()->Draw(view, 0);
    const int left = bounds_.left + 1;
    const int top = bounds_.top;
    const int eqHeight = MthBoxHeight(FirstBox());
    MthDrawBrace(view,
                 GuiRect(GuiClamp16(left), GuiClamp16(top + 1), GuiClamp16(left + 3),
                         GuiClamp16(top + eqHeight + 5)),
                 true);
    const int x = left + 12 + MthBoxWidth(FirstBox());
    view.DrawLineBetween(MthPt(x, top + 1), MthPt(x, top + eqHeight + 5));
}

MthCursorPos MthSimulEqBox::ChildPositionAt(GuiPoint point) {
    const GuiRect& eqs = FirstBox()->Bounds();
    if (point.x < (bounds_.left + eqs.left) / 2) return Self(0);
    if (point.x < eqs.right) return FirstBox()->PositionAt(point);
    return SecondBox()->PositionAt(point);
}

int MthSimulEqBox::EnterChild(MthCursorPos& pos, int direction) {
    return EnterEnds(pos, direction, second_, first_);
}

int MthSimulEqBox::CrossChildren(MthCursorPos& pos, int direction, int firstAnswer,
                                 int secondAnswer) {
    return CrossSideBySide(pos, direction, firstAnswer == MthMove::kAtEdge,
                           secondAnswer == MthMove::kAtEdge, first_, second_);
}

void MthSimulEqBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    Syntax(writer, Self(0), "solve(");
    Syntax(writer, Self(0), "{");
    MthCursorPos last = EndOf(first_);
    if (MthGridBox* grid = FirstBox()->AsGrid()) {
        // The equations cell after cell, without row brackets.
        bool any = false;
        for (int r = 0; r < grid->RowCount(); ++r) {
            for (int c = 0; c < grid->ColumnCount(); ++c) {
                MthBox* cell = grid->CellAt(r, c);
                if (any) writer.WriteSyntax(last, MbString(","));
                cell->WriteLinearText(writer, selection);
                last = MthCursorPos(cell, cell->Length());
                any = true;
            }
        }
    } else {
        FirstBox()->WriteLinearText(writer, selection);
    }
    writer.WriteSyntax(last, MbString("},"));
    Syntax(writer, MthCursorPos(second_, 0), "{");
    SecondBox()->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(second_), "})");
}

}  // namespace tl
