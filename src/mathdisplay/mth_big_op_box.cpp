#include "mathdisplay/mth_big_op_box.h"

#include <algorithm>

#include "base/data_out_stream.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_math_view.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

namespace {

int Ascent(const MthBox* box) {
    return MthBoxHeight(box) - box->Descent();
}
MthCursorPos EndOf(MthBox* box) {
    return MthCursorPos(box, box->Length());
}
void Syntax(MthTextWriter& writer, const MthCursorPos& pos, const char* text) {
    writer.WriteSyntax(pos, MbString(text));
}
void Line(GuiMathView& view, int x1, int y1, int x2, int y2) {
    view.DrawLineBetween(MthPt(x1, y1), MthPt(x2, y2));
}
// The place at the point in a box, at the box's own height so that a run
// answers by x alone.
MthCursorPos At(MthBox* box, GuiPoint point) {
    const GuiRect& b = box->Bounds();
    return box->PositionAt(MthPt(point.x, (b.top + b.bottom) / 2));
}
// A parenthesis box around the child, made anew when the child was replaced.
MthBox* ParensAround(RefHandle& shown, const RefHandle& child) {
    auto* parens = static_cast<MthParenBox*>(MthBoxOf(shown));
    if (parens == nullptr || !parens->HasChild(MthBoxOf(child))) {
        shown = RefHandle(new MthParenBox(child));
        parens = static_cast<MthParenBox*>(MthBoxOf(shown));
    }
    return parens;
}

constexpr std::uint32_t kIntegralSign = 0xEE53;

}  // namespace

bool MthIsBigOperator(const MthBox* box) {
    if (box == nullptr) return false;
    const int kind = box->Kind();
    return kind == MthKind::kSum || kind == MthKind::kProduct || kind == MthKind::kIntegral;
}

// ---- sum ----

MthFourArgBox::MthFourArgBox(const RefHandle& operand, const RefHandle& variable,
                             const RefHandle& lower, const RefHandle& upper)
    : operand_(operand), lower_(lower), upper_(upper), variable_(variable) {}

MthFourArgBox::MthFourArgBox(const MthFourArgBox& other)
    : MthStructBox(other),
      operand_(other.operand_),
      lower_(other.lower_),
      upper_(other.upper_),
      variable_(other.variable_) {
    CloneChildrenFrom(other);
}

RefHandle& MthFourArgBox::ChildAt(int index) {
    switch (index) {
        case kOperand:
            return operand_;
        case kLower:
            return lower_;
        case kUpper:
            return upper_;
        default:
            return variable_;
    }
}

MthBox* MthFourArgBox::Operand() const {
    return ParensAround(shownOperand_, operand_);
}

GuiRect MthFourArgBox::MeasureChildren(MthLayoutContext context) {
    MthBox* p = Operand();
    MthBox* lower = ChildBox(kLower);
    MthBox* upper = ChildBox(kUpper);
    MthBox* variable = ChildBox(kVariable);
    p->Layout(context);
    lower->Layout(context);
    upper->Layout(context);
    variable->Layout(context);
    const GuiFont* font = GuiGetFont(18);
    const int we = GuiFontTextWidth(font, "=");
    const int he = GuiFontTextHeight(font, "=");
    // The lower line: variable, "=" and lower bound on one baseline.
    const int a = std::max({Ascent(variable), he - 1, Ascent(lower)});
    const int lineW = MthBoxWidth(variable) + we + MthBoxWidth(lower);
    GuiPoint v = MthPt(0, a - Ascent(variable));
    GuiPoint e = MthPt(MthBoxWidth(variable), a - (he - 1));
    GuiPoint l = MthPt(MthBoxWidth(variable) + we, a - Ascent(lower));
    // The stack: upper bound, the 9 x 12 sign, the lower line, centred.
    const int hu = MthBoxHeight(upper);
    const int widest = std::max({MthBoxWidth(upper), 9, lineW});
    GuiPoint u = MthPt((widest - MthBoxWidth(upper)) / 2, 0);
    GuiPoint sign = MthPt((widest - 9) / 2, hu);
    const GuiPoint lineAt = MthPt((widest - lineW) / 2, hu + 12);
    v = v.Plus(lineAt);
    e = e.Plus(lineAt);
    l = l.Plus(lineAt);
    GuiPoint op = MthPt(widest + 1, 0);
    // The operand's baseline stands on the sign's bottom edge.
    const int d = hu + 12;
    const int c = Ascent(p);
    if (d > c) {
        op = op.Plus(MthPt(0, d - c));
    } else {
        const GuiPoint down = MthPt(0, c - d);
        u = u.Plus(down), sign = sign.Plus(down), e = e.Plus(down);
        v = v.Plus(down), l = l.Plus(down);
    }
    at_[kOperand] = op, at_[kLower] = l, at_[kUpper] = u, at_[kVariable] = v;
    signAt_ = sign;
    markAt_ = e;
    const int operandBottom = op.y + MthBoxHeight(p);
    const int bottom =
        std::max({operandBottom, l.y + MthBoxHeight(lower), v.y + MthBoxHeight(variable)});
    descent_ = GuiClamp16(p->Descent() + bottom - operandBottom);
    return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + 1 + op.x + MthBoxWidth(p)),
                   GuiClamp16(bounds_.top + bottom));
}

void MthFourArgBox::PlaceChildren(GuiPoint origin) {
    ChildBox(kLower)->MoveTo(origin.Plus(at_[kLower]));
    ChildBox(kUpper)->MoveTo(origin.Plus(at_[kUpper]));
    Operand()->MoveTo(origin.Plus(at_[kOperand]));
    ChildBox(kVariable)->MoveTo(origin.Plus(at_[kVariable]));
    signOrigin_ = origin.Plus(signAt_);
    equalsOrigin_ = origin.Plus(markAt_);
}

int MthFourArgBox::SplitY() const {
    return GuiClamp16(bounds_.bottom - descent_ - 6);
}

MthCursorPos MthFourArgBox::ChildPositionAt(GuiPoint point) {
    MthBox* lower = ChildBox(kLower);
    MthBox* variable = ChildBox(kVariable);
    if (point.x > Operand()->Bounds().left) return ChildBox(kOperand)->PositionAt(point);
    if (point.y < SplitY()) return ChildBox(kUpper)->PositionAt(point);
    if (point.x < (lower->Bounds().left + variable->Bounds().right) / 2)
        return variable->PositionAt(point);
    return lower->PositionAt(point);
}

int MthFourArgBox::EnterChild(MthCursorPos& pos, int direction) {
    if (direction == MthDir::kRight && pos.Offset() == 0) {
        pos = MthCursorPos(variable_, 0);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kLeft && pos.Offset() == 1) {
        pos = EndOf(ChildBox(kOperand));
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

int MthFourArgBox::LeaveChild(int child, MthCursorPos& pos, int direction) {
    const GuiPoint point = pos.GetPoint();
    MthBox* lower = ChildBox(kLower);
    MthBox* variable = ChildBox(kVariable);
    switch (direction) {
        case MthDir::kUp:
            if (child != kLower && child != kVariable) return MthMove::kAtEdge;
            pos = At(ChildBox(kUpper), point);
            return MthMove::kMoved;
        case MthDir::kDown:
            if (child != kUpper) return MthMove::kAtEdge;
            if (point.x < (lower->Bounds().left + variable->Bounds().right) / 2)
                pos = At(variable, point);
            else
                pos = At(lower, point);
            return MthMove::kMoved;
        case MthDir::kLeft:
            if (child == kOperand)
                pos = EndOf(lower);
            else if (child == kLower)
                pos = EndOf(variable);
            else
                pos = Self(0);
            return MthMove::kMoved;
        case MthDir::kRight:
            if (child == kUpper || child == kLower)
                pos = At(ChildBox(kOperand), point);
            else if (child == kVariable)
                pos = MthCursorPos(lower_, 0);
            else
                pos = Self(1);
            return MthMove::kMoved;
        default:
            return MthMove::kAtEdge;
    }
}

void MthFourArgBox::DrawSymbol(GuiMathView& view) const {
    const int x = signOrigin_.x, y = signOrigin_.y;
    Line(view, x + 9, y + 2, x + 9, y + 1);
    Line(view, x + 9, y + 1, x, y + 1);
    Line(view, x, y + 1, x + 5, y + 6);
    Line(view, x + 5, y + 6, x, y + 11);
    Line(view, x, y + 11, x + 9, y + 11);
    Line(view, x + 9, y + 11, x + 9, y + 10);
}

void MthFourArgBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    DrawSymbol(view);
    Operand()->Draw(view, 0);
    ChildBox(kLower)->Draw(view, 0);
    ChildBox(kUpper)->Draw(view, 0);
    ChildBox(kVariable)->Draw(view, 0);
    view.DrawTextAt(equalsOrigin_, MbString("="), GuiGetFont(18));
}

RefHandle MthFourArgBox::InsertBox(MthCursorPos& cursor, const RefHandle& box) {
    if (cursor.IsIn(this)) return InsertBoxAt(box, cursor.Offset(), cursor);
    MthBox* inserted = MthBoxOf(box);
    const int child = ChildHolding(cursor.Box());
    // Big operators never go into a bound or a variable, nor a limit into the variable.
    if ((MthIsBigOperator(inserted) &&
         (child == kLower || child == kUpper || child == kVariable)) ||
        (inserted != nullptr && inserted->Kind() == MthKind::kLimit && child == kVariable))
        cursor = MthCursorPos(operand_, 0);
    return MthStructBox::InsertBox(cursor, box);
}

int MthFourArgBox::VisitChildren(MthVisitor& visitor) {
    for (int child : {kOperand, kVariable, kLower, kUpper}) visitor.Visit(ChildBox(child));
    return visitor.found;
}

void MthFourArgBox::WriteContents(DataOutStream& out) const {
    for (int child : {kOperand, kLower, kUpper, kVariable}) ChildBox(child)->Write(out);
}

void MthFourArgBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    MbString prefix = MbString::FromChar(SymbolText());
    prefix.AppendCStr("(");
    writer.WriteSyntax(Self(0), prefix);
    MthBox* previous = nullptr;
    for (int child : {kOperand, kVariable, kLower, kUpper}) {
        if (previous != nullptr) Syntax(writer, EndOf(previous), ",");
        previous = ChildBox(child);
        previous->WriteLinearText(writer, selection);
    }
    Syntax(writer, EndOf(previous), ")");
}

// ---- product ----

void MthProductBox::DrawSymbol(GuiMathView& view) const {
    const int x = signOrigin_.x, y = signOrigin_.y;
    Line(view, x, y + 1, x + 9, y + 1);
    Line(view, x + 1, y + 1, x + 1, y + 12);
    Line(view, x + 8, y + 1, x + 8, y + 12);
    Line(view, x, y + 12, x + 2, y + 12);
    Line(view, x + 7, y + 12, x + 9, y + 12);
}

// ---- integral ----

GuiRect MthIntegralBox::MeasureChildren(MthLayoutContext context) {
    MthBox* integrand = ChildBox(kOperand);
    MthBox* lower = ChildBox(kLower);
    MthBox* upper = ChildBox(kUpper);
    MthBox* variable = ChildBox(kVariable);
    for (MthBox* box : {integrand, lower, upper, variable}) box->Layout(context);
    const int wd = MthLetterWidth();
    const int hd = MthLetterHeight();
    // The column: upper bound, the 9 x 20 sign, lower bound, centred.
    const int hu = MthBoxHeight(upper);
    const int columnW = std::max({MthBoxWidth(upper), 9, MthBoxWidth(lower)});
    const int columnH = hu + 20 + MthBoxHeight(lower);
    const int columnDescent = (20 - hd) / 2 + MthBoxHeight(lower);
    // The line: column, integrand, "d", variable on one baseline.
    const int a = std::max({columnH - columnDescent, Ascent(integrand), hd, Ascent(variable)});
    const int columnTop = a - (columnH - columnDescent);
    GuiPoint u = MthPt((columnW - MthBoxWidth(upper)) / 2, columnTop);
    signAt_ = MthPt((columnW - 9) / 2, columnTop + hu);
    GuiPoint l = MthPt((columnW - MthBoxWidth(lower)) / 2, columnTop + hu + 20);
    GuiPoint i = MthPt(columnW, a - Ascent(integrand));
    markAt_ = MthPt(columnW + MthBoxWidth(integrand), a - hd);
    GuiPoint v = MthPt(columnW + MthBoxWidth(integrand) + wd, a - Ascent(variable));
    at_[kOperand] = i, at_[kLower] = l, at_[kUpper] = u, at_[kVariable] = v;
    const int descent = std::max({columnDescent, static_cast<int>(integrand->Descent()), 1,
                                  static_cast<int>(variable->Descent())});
    descent_ = GuiClamp16(descent);
    return GuiRect(bounds_.left, bounds_.top,
                   GuiClamp16(bounds_.left + 1 + v.x + MthBoxWidth(variable)),
                   GuiClamp16(bounds_.top + a + descent));
}

MthBox* MthIntegralBox::WiderBound() const {
    MthBox* lower = ChildBox(kLower);
    MthBox* upper = ChildBox(kUpper);
    return MthBoxWidth(lower) > MthBoxWidth(upper) ? lower : upper;
}

MthCursorPos MthIntegralBox::ChildPositionAt(GuiPoint point) {
    if (point.x > ChildBox(kVariable)->Bounds().left) return ChildBox(kVariable)->PositionAt(point);
    if (point.x > ChildBox(kOperand)->Bounds().left) return ChildBox(kOperand)->PositionAt(point);
    if (point.y < SplitY()) return ChildBox(kUpper)->PositionAt(point);
    return ChildBox(kLower)->PositionAt(point);
}

int MthIntegralBox::EnterChild(MthCursorPos& pos, int direction) {
    if (direction == MthDir::kRight && pos.Offset() == 0) {
        pos = MthCursorPos(WiderBound(), 0);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kLeft && pos.Offset() == 1) {
        pos = EndOf(ChildBox(kVariable));
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

int MthIntegralBox::LeaveChild(int child, MthCursorPos& pos, int direction) {
    const GuiPoint point = pos.GetPoint();
    switch (direction) {
        case MthDir::kUp:
            if (child != kLower && child != kOperand) return MthMove::kAtEdge;
            pos = At(ChildBox(kUpper), point);
            return MthMove::kMoved;
        case MthDir::kDown:
            if (child != kUpper && child != kOperand) return MthMove::kAtEdge;
            pos = At(ChildBox(kLower), point);
            return MthMove::kMoved;
        case MthDir::kLeft:
            if (child == kOperand)
                pos = At(WiderBound(), point);
            else if (child == kVariable)
                pos = At(ChildBox(kOperand), point);
            else
                pos = Self(0);
            return MthMove::kMoved;
        case MthDir::kRight:
            if (child == kUpper || child == kLower)
                pos = At(ChildBox(kOperand), point);
            else if (child == kVariable)
                pos = Self(1);
            else
                pos = At(ChildBox(kVariable), point);
            return MthMove::kMoved;
        default:
            return MthMove::kAtEdge;
    }
}

void MthIntegralBox::DrawSymbol(GuiMathView& view) const {
    const int x = signOrigin_.x, y = signOrigin_.y;
    Line(view, x + 4, y + 3, x + 4, y + 17);
    Line(view, x + 4, y + 3, x + 6, y + 1);
    Line(view, x + 6, y + 1, x + 8, y + 3);
    Line(view, x + 4, y + 17, x + 2, y + 19);
    Line(view, x + 2, y + 19, x, y + 17);
}

void MthIntegralBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    DrawSymbol(view);
    for (int child : {kOperand, kLower, kUpper, kVariable}) ChildBox(child)->Draw(view, 0);
    view.DrawTextAt(MthPt(equalsOrigin_.x, equalsOrigin_.y + 1), MbString("d"), GuiGetFont(18));
}

void MthIntegralBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    MbString prefix = MbString::FromChar(kIntegralSign);
    prefix.AppendCStr("(");
    writer.WriteSyntax(Self(0), prefix);
    MthBox* integrand = ChildBox(kOperand);
    MthBox* variable = ChildBox(kVariable);
    MthBox* lower = ChildBox(kLower);
    MthBox* upper = ChildBox(kUpper);
    integrand->WriteLinearText(writer, selection);
    MthBox* last = integrand;
    const bool bounds = lower->Length() != 0 || upper->Length() != 0;
    if (bounds || variable->Length() != 0) {
        Syntax(writer, EndOf(last), ",");
        variable->WriteLinearText(writer, selection);
        last = variable;
    }
    if (bounds) {
        for (MthBox* bound : {lower, upper}) {
            Syntax(writer, EndOf(last), ",");
            bound->WriteLinearText(writer, selection);
            last = bound;
        }
    }
    Syntax(writer, EndOf(last), ")");
}

// ---- limit ----

MthLimitBox::MthLimitBox(const RefHandle& expression, const RefHandle& variable,
                         const RefHandle& approach)
    : expression_(expression), variable_(variable), approach_(approach) {}

MthLimitBox::MthLimitBox(const MthLimitBox& other)
    : MthStructBox(other),
      expression_(other.expression_),
      variable_(other.variable_),
      approach_(other.approach_) {
    CloneChildrenFrom(other);
}

RefHandle& MthLimitBox::ChildAt(int index) {
    return index == kExpression ? expression_ : (index == kVariable ? variable_ : approach_);
}

MthBox* MthLimitBox::Operand() const {
    return ParensAround(shownOperand_, expression_);
}

GuiRect MthLimitBox::MeasureChildren(MthLayoutContext context) {
    MthBox* p = Operand();
    MthBox* variable = ChildBox(kVariable);
    MthBox* approach = ChildBox(kApproach);
    p->Layout(context);
    variable->Layout(context);
    approach->Layout(context);
    const GuiFont* font = GuiGetFont(18);
    const int w = MthLetterWidth();
    const int h = MthLetterHeight();
    const int arrow = 3 * w / 2;
    const int wl = GuiFontTextWidth(font, "lim");
    const int hl = GuiFontTextHeight(font, "lim");
    // The lower line: variable, arrow, approach on one baseline.
    const int a = std::max(Ascent(variable), Ascent(approach));
    GuiPoint v = MthPt(0, a - Ascent(variable));
    GuiPoint ap = MthPt(MthBoxWidth(variable) + arrow, a - Ascent(approach));
    const int c0 = 2 * h / 3;
    GuiPoint arrowAt = MthPt(MthBoxWidth(variable), a - c0 / 2 - hl / 2);
    const int lineW = MthBoxWidth(variable) + arrow + MthBoxWidth(approach);
    GuiPoint lim = MthPt(0, 0);
    const int lineX = lineW < wl ? (wl - lineW) / 2 : 0;
    if (lineW >= wl) lim = MthPt((lineW - wl) / 2, 0);
    const GuiPoint lineAt = MthPt(lineX, hl + 2);
    v = v.Plus(lineAt), ap = ap.Plus(lineAt), arrowAt = arrowAt.Plus(lineAt);
    // The expression's baseline lies 1 pixel above the bottom of "lim".
    const int ascent = Ascent(p);
    GuiPoint op = MthPt(std::max(wl, lineW) + 1, hl - 1 - ascent);
    if (ascent > hl - 1) {
        op.y = 0;
        const GuiPoint down = MthPt(0, ascent - hl + 1);
        v = v.Plus(down), ap = ap.Plus(down), arrowAt = arrowAt.Plus(down), lim = lim.Plus(down);
    }
    at_[kExpression] = op, at_[kVariable] = v, at_[kApproach] = ap;
    limAt_ = lim;
    arrowAt_ = arrowAt;
    const int operandBottom = op.y + MthBoxHeight(p);
    const int bottom =
        std::max({operandBottom, v.y + MthBoxHeight(variable), ap.y + MthBoxHeight(approach)});
    descent_ = GuiClamp16(p->Descent() + bottom - operandBottom);
    return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + 1 + op.x + MthBoxWidth(p)),
                   GuiClamp16(bounds_.top + bottom));
}

void MthLimitBox::PlaceChildren(GuiPoint origin) {
    ChildBox(kVariable)->MoveTo(origin.Plus(at_[kVariable]));
    ChildBox(kApproach)->MoveTo(origin.Plus(at_[kApproach]));
    Operand()->MoveTo(origin.Plus(at_[kExpression]));
    limOrigin_ = origin.Plus(limAt_);
    arrowOrigin_ = origin.Plus(arrowAt_);
}

MthCursorPos MthLimitBox::ChildPositionAt(GuiPoint point) {
    if (point.x > Operand()->Bounds().left) return ChildBox(kExpression)->PositionAt(point);
    MthBox* approach = ChildBox(kApproach);
    if (point.x > approach->Bounds().left - 3 * MthLetterWidth() / 4)
        return approach->PositionAt(point);
    return ChildBox(kVariable)->PositionAt(point);
}

int MthLimitBox::EnterChild(MthCursorPos& pos, int direction) {
    if (direction == MthDir::kRight && pos.Offset() == 0) {
        pos = MthCursorPos(variable_, 0);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kLeft && pos.Offset() == 1) {
        pos = EndOf(ChildBox(kExpression));
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

int MthLimitBox::LeaveChild(int child, MthCursorPos& pos, int direction) {
    if (direction == MthDir::kLeft) {
        if (child == kExpression)
            pos = EndOf(ChildBox(kApproach));
        else if (child == kApproach)
            pos = EndOf(ChildBox(kVariable));
        else
            pos = Self(0);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kRight) {
        if (child == kVariable)
            pos = MthCursorPos(approach_, 0);
        else if (child == kApproach)
            pos = MthCursorPos(expression_, 0);
        else
            pos = Self(1);
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

void MthLimitBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    view.DrawTextAt(limOrigin_, MbString("lim"), GuiGetFont(18));
    Operand()->Draw(view, 0);
    ChildBox(kVariable)->Draw(view, 0);
    ChildBox(kApproach)->Draw(view, 0);
    const int x = arrowOrigin_.x, y = arrowOrigin_.y;
    const int c = 2 * MthLetterHeight() / 3 / 2;
    const int n = x + 3 * MthLetterWidth() / 2 - 1;
    Line(view, x + 1, y + c, n, y + c);
    Line(view, n, y + c, n - c, y);
    Line(view, n, y + c, n - c, y + 2 * c);
}

RefHandle MthLimitBox::InsertBox(MthCursorPos& cursor, const RefHandle& box) {
    if (cursor.IsIn(this)) return InsertBoxAt(box, cursor.Offset(), cursor);
    MthBox* inserted = MthBoxOf(box);
    if ((MthIsBigOperator(inserted) ||
         (inserted != nullptr && inserted->Kind() == MthKind::kLimit)) &&
        ChildHolding(cursor.Box()) == kVariable)
        cursor = MthCursorPos(expression_, 0);
    return MthStructBox::InsertBox(cursor, box);
}

void MthLimitBox::WriteContents(DataOutStream& out) const {
    for (int child : {kExpression, kVariable, kApproach}) ChildBox(child)->Write(out);
}

void MthLimitBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    Syntax(writer, Self(0), " lim(");
    MthBox* expression = ChildBox(kExpression);
    MthBox* variable = ChildBox(kVariable);
    MthBox* approach = ChildBox(kApproach);
    expression->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(expression), ",");
    variable->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(variable), ",");
    // A last "+" or "-" of the approach value makes the limit one-sided.
    const MbString own = approach->GetLinearText(nullptr);
    const std::uint32_t last = own.LastChar();
    int side = 0;
    if (last == '+' || last == 0xECEA || last == 0xEDFA) side = 1;
    if (last == '-' || last == 0xECEB || last == 0xEDFB) side = -1;
    approach->WriteLinearText(writer, selection);
    if (side != 0) {
        writer.Unwrite(MbString::FromChar(last));
        Syntax(writer, EndOf(approach), side > 0 ? ",+1" : ",-1");
    }
    Syntax(writer, EndOf(approach), ")");
}

}  // namespace tl
