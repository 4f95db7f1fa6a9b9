#include "mathdisplay/mth_unary_box.h"

#include <algorithm>

#include "base/data_out_stream.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_math_view.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

namespace {

void Line(GuiMathView& view, int x0, int y0, int x1, int y1) {
    view.DrawLineBetween(MthPt(x0, y0), MthPt(x1, y1));
}

}  // namespace

int MthLetterHeight() {
    return GuiFontTextHeight(GuiGetFont(18), "d");
}

int MthLetterWidth() {
    return GuiFontTextWidth(GuiGetFont(18), "d");
}

// ---- the family ----

std::int16_t MthUnaryBox::Descent() const {
    return static_cast<std::int16_t>(
        std::min(32767, MthBoxOf(child_)->Descent() + Margins().bottom));
}

GuiRect MthUnaryBox::MeasureChildren(MthLayoutContext context) {
    MthBox* child = MthBoxOf(child_);
    child->Layout(context);
    int height = MthBoxHeight(child);
    // An empty child keeps a usable size.
    if (height <= 1) height = MthLetterHeight() + 1;
    const MthMargins m = Margins();
    return GuiRect(bounds_.left, bounds_.top,
                   GuiClamp16(bounds_.left + MthBoxWidth(child) + m.left + m.right),
                   GuiClamp16(bounds_.top + height + m.top + m.bottom));
}

void MthUnaryBox::PlaceChildren(GuiPoint origin) {
    const MthMargins m = Margins();
    MthBoxOf(child_)->MoveTo(MthPt(origin.x + m.left, origin.y + m.top));
}

MthCursorPos MthUnaryBox::ChildPositionAt(GuiPoint point) {
    const MthMargins m = Margins();
    if (point.x < ContentLeft() + m.left / 2) return MthCursorPos(this, 0);
    if (point.x > ContentRight() - m.right / 2) return MthCursorPos(this, 1);
    return MthBoxOf(child_)->PositionAt(point);
}

void MthUnaryBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    DrawDecoration(view);
    MthBoxOf(child_)->Draw(view, 0);
}

int MthUnaryBox::VisitChildren(MthVisitor& visitor) {
    visitor.Check(this);
    visitor.Visit(MthBoxOf(child_));
    return visitor.found;
}

void MthUnaryBox::WriteContents(DataOutStream& out) const {
    MthBoxOf(child_)->Write(out);
}

void MthUnaryBox::WriteWrapped(MthTextWriter& writer, const MthRange* selection,
                               const MbString& prefix, const char* closing) const {
    const MthBox* child = MthBoxOf(child_);
    writer.WriteSyntax(MthCursorPos(const_cast<MthUnaryBox*>(this), 0), prefix);
    child->WriteLinearText(writer, selection);
    writer.WriteSyntax(MthCursorPos(child_, child->Length()), MbString(closing));
}

// ---- square root ----

void MthSqrtBox::DrawDecoration(GuiMathView& view) const {
    const int left = ContentLeft();
    const int top = bounds_.top + 1;
    const int right = ContentRight();
    const int bottom = bounds_.bottom - 1;
    const int d = Margins().left - 1;
    Line(view, left, bottom - 6, left + d / 2, bottom);
    Line(view, left + d / 2, bottom, left + 6, top);
    Line(view, left + 6, top, right, top);
}

void MthSqrtBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    MbString prefix = MbString::FromChar(0xEE50);
    prefix.AppendCStr("(");
    WriteWrapped(writer, selection, prefix, ")");
}

// ---- parentheses ----

void MthParenBox::DrawDecoration(GuiMathView& view) const {
    const int n = Margins().left;
    const int top = bounds_.top;
    const int bottom = bounds_.bottom;
    // The opening curve steps left from its unset start points, the closing
    // one right, both meeting a vertical line at the outer column.
    for (int side = 0; side < 2; ++side) {
        const int step = side == 0 ? -1 : 1;
        int x = side == 0 ? ContentLeft() + n - 1 : ContentRight() - n + 1;
        int yTop = top;
        int yBottom = bottom;
        for (int i = 0; i < n - 2; ++i) {
            x += step;
            ++yTop;
            --yBottom;
            view.SetPixel(x, yTop);
            view.SetPixel(x, yBottom);
        }
        x += step;
        Line(view, x, yTop + 1, x, yBottom - 1);
    }
}

void MthParenBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    WriteWrapped(writer, selection, MbString("("), ")");
}

// ---- absolute value ----

void MthAbsBox::DrawDecoration(GuiMathView& view) const {
    const MthMargins m = Margins();
    const int xl = ContentLeft() + m.left / 2;
    const int xr = ContentRight() - m.right / 2;
    Line(view, xl, bounds_.top + 1, xl, bounds_.bottom - 1);
    Line(view, xr, bounds_.top + 1, xr, bounds_.bottom - 1);
}

void MthAbsBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    WriteWrapped(writer, selection, MbString(" abs("), ")");
}

// ---- power ----

MthMargins MthPowerBox::Margins() const {
    // Without a base the left margin leaves room for the empty-slot mark.
    return {raise_ == 0 ? 6 : 0, 0, 0, raise_ > 0 ? raise_ - 6 : 3};
}

void MthPowerBox::Layout(MthLayoutContext context) {
    RefHandle none;
    LayoutAfter(context, none);
}

void MthPowerBox::LayoutAfter(MthLayoutContext context, RefHandle& previous) {
    const MthBox* base = MthBoxOf(previous);
    raise_ = base == nullptr ? 0 : GuiClamp16(MthBoxHeight(base) - base->Descent());
    RefHandle unchanged(previous);
    MthStructBox::LayoutAfter(context, previous);
    previous = unchanged;
}

GuiRect MthPowerBox::MeasureChildren(MthLayoutContext context) {
    GuiRect rect = MthUnaryBox::MeasureChildren(context);
    rect.bottom = GuiClamp16(rect.bottom + Descent());
    return rect;
}

void MthPowerBox::DrawDecoration(GuiMathView& view) const {
    if (raise_ != 0) return;
    // The mark of the missing base, on the power's baseline.
    RefHandle mark(MthTextBox::FromString(MbString()));
    MthBox* run = MthBoxOf(mark);
    run->Layout(0);
    const int ascent = MthBoxHeight(this) - Descent();
    const int runAscent = MthBoxHeight(run) - run->Descent();
    run->MoveTo(MthPt(bounds_.left, bounds_.top + ascent - runAscent));
    run->Draw(view, 0);
}

void MthPowerBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    WriteWrapped(writer, selection, MbString("^("), ")");
}

// ---- square brackets ----

int MthBracketBox::EnterChild(MthCursorPos& pos, int direction) {
    const int answer = MthUnaryBox::EnterChild(pos, direction);
    MthBox* content = MthBoxOf(child_);
    const int kind = content->Kind();
    if (answer == MthMove::kMoved && pos.IsIn(content) &&
        (kind == MthKind::kGrid || kind == MthKind::kGridSlice)) {
        if (MthGridBox* grid = content->AsGrid()) return grid->EnterChild(pos, direction);
    }
    return answer;
}

void MthBracketBox::DrawDecoration(GuiMathView& view) const {
    const int top = bounds_.top + 1;
    const int bottom = bounds_.bottom - 1;
    const int left = ContentLeft();
    const int right = ContentRight();
    Line(view, left, top, left, bottom);
    Line(view, left, top, left + 4, top);
    Line(view, left, bottom, left + 4, bottom);
    Line(view, right, top, right, bottom);
    Line(view, right - 4, top, right, top);
    Line(view, right - 4, bottom, right, bottom);
}

void MthBracketBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    WriteWrapped(writer, selection, MbString("["), "]");
}

// ---- braces ----

void MthDrawBrace(GuiMathView& view, const GuiRect& rect, bool left) {
    const int top = rect.top;
    const int bottom = rect.bottom;
    const int h = bottom - top + 1;
    const int m = (top + bottom) / 2;
    const int s = left ? 1 : -1;
    const int x0 = left ? rect.left : rect.right;
    if (h >= 13) {
        view.SetPixel(x0, m);
        view.SetPixel(x0 + s, m - 1);
        view.SetPixel(x0 + s, m + 1);
        Line(view, x0 + 2 * s, m - 2, x0 + 2 * s, top + 2);
        Line(view, x0 + 2 * s, m + 2, x0 + 2 * s, bottom - 2);
        view.SetPixel(x0 + 3 * s, top + 1);
        view.SetPixel(x0 + 3 * s, bottom - 1);
        Line(view, x0 + 4 * s, top, x0 + 5 * s, top);
        Line(view, x0 + 4 * s, bottom, x0 + 5 * s, bottom);
        return;
    }
    view.SetPixel(x0 + s, m);
    Line(view, x0 + 2 * s, m - 1, x0 + 2 * s, top + 2);
    Line(view, x0 + 2 * s, m + 1, x0 + 2 * s, bottom - 2);
    view.SetPixel(x0 + 2 * s, top + 1);
    view.SetPixel(x0 + 2 * s, bottom - 1);
    Line(view, x0 + 3 * s, top, x0 + 4 * s, top);
    Line(view, x0 + 3 * s, bottom, x0 + 4 * s, bottom);
}

void MthBraceBox::DrawDecoration(GuiMathView& view) const {
    const int top = bounds_.top + 1;
    const int bottom = bounds_.bottom - 1;
    MthDrawBrace(view,
                 GuiRect(GuiClamp16(ContentLeft()), GuiClamp16(top), GuiClamp16(ContentLeft() + 6),
                         GuiClamp16(bottom)),
                 true);
    MthDrawBrace(view,
                 GuiRect(GuiClamp16(ContentRight() - 6), GuiClamp16(top),
                         GuiClamp16(ContentRight()), GuiClamp16(bottom)),
                 false);
}

void MthBraceBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    WriteWrapped(writer, selection, MbString("{"), "}");
}

}  // namespace tl
