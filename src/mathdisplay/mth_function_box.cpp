#include "mathdisplay/mth_function_box.h"

#include <algorithm>

#include "base/data_out_stream.h"
#include "gui/gui_math_view.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

MthCursorPos EndOf(MthBox* box) {
    return MthCursorPos(box, box->Length());
}
RefHandle Run(const char* text) {
    return RefHandle(MthTextBox::FromString(MbString(text)));
}

}  // namespace

const char* MthFunctionBox::NameOf(int kind) {
    switch (kind) {
        case MthKind::kDelta:
        case MthKind::kDeltaOrder:
            return "delta";
        case MthKind::kGamma:
            return "gamma";
        case MthKind::kHeaviside:
            return "heaviside";
        case MthKind::kFourier:
            return "fourier";
        case MthKind::kInvFourier:
            return "invfourier";
        case MthKind::kLaplace:
            return "laplace";
        case MthKind::kInvLaplace:
            return "invlaplace";
        case MthKind::kNthDeriv:
            return "diff";
        default:
            return "";
    }
}

int MthFunctionBox::ChildCountOf(int kind) {
    if (kind == MthKind::kDeltaOrder) return 2;
    if (kind >= MthKind::kFourier && kind <= MthKind::kNthDeriv) return 3;
    return 1;
}

MthFunctionBox::MthFunctionBox(int kind, std::vector<RefHandle> children)
    : kind_(kind), children_(std::move(children)) {
    children_.resize(static_cast<std::size_t>(ChildCountOf(kind)));
    for (RefHandle& child : children_)
        if (!child.IsSet()) child = Run("");
    pieces_ = PunctuationRuns();
}

MthFunctionBox::MthFunctionBox(const MthFunctionBox& other)
    : MthStructBox(other), kind_(other.kind_), children_(other.children_) {
    CloneChildrenFrom(other);
    pieces_ = PunctuationRuns();
    // The caches refer to the other box's children.
    parens_ = RefHandle();
    orderCopy_ = RefHandle();
}

MthParenBox* MthFunctionBox::Parenthesized() const {
    auto* parens = static_cast<MthParenBox*>(MthBoxOf(parens_));
    if (parens == nullptr || !parens->HasChild(ChildBox(kFunction))) {
        parens_ = RefHandle(new MthParenBox(children_[kFunction]));
        parens = static_cast<MthParenBox*>(MthBoxOf(parens_));
    }
    return parens;
}

// As the derivative: "d" over "d" and the variable, then the function in
// parentheses, with the order raised after both "d" (the lower one shows a
// copy, since a child has one place only). The order's bottom stands 6
// pixels below the top of its "d", as an exponent does on its base.
GuiRect MthFunctionBox::MeasureNthDeriv(MthLayoutContext context) {
    MthBox* parens = Parenthesized();
    MthBox* variable = ChildBox(kVariable);
    MthBox* order = ChildBox(kOrder);
    parens->Layout(context);
    variable->Layout(context);
    order->Layout(context);
    orderCopy_ = RefHandle(order->Clone());
    MthBoxOf(orderCopy_)->Layout(context);
    const int w = MthLetterWidth();
    const int h = MthLetterHeight();
    const int ow = MthBoxWidth(order), oh = MthBoxHeight(order);
    const int vw = MthBoxWidth(variable), vh = MthBoxHeight(variable), vd = variable->Descent();

    // "d" with the order: the order at the top, "d" (h + 1 high, descent 1)
    // as far down as the order reaches below its top 6 pixels.
    const int rise = std::max(0, oh - 6);
    const int upperH = rise + h + 1;
    const int upperW = w + ow;
    // The lower line: "d", the variable and the order, on one baseline.
    const int lowerAscent = std::max(rise + h, vh - vd);
    const int lowerDescent = std::max(1, vd);
    const int lowerW = upperW + vw;
    barWidth_ = GuiClamp16(lowerW + 2);
    const int stackW = std::max(upperW, static_cast<int>(barWidth_));
    const int stackH = upperH + 1 + lowerAscent + lowerDescent;
    // As for the derivative the baseline lies half a text height below the
    // bar, less one.
    const int lowerH = lowerAscent + lowerDescent;
    const int stackDescent = std::min(32767, lowerH - h / 2 + 1);
    const int stackAscent = stackH - stackDescent;
    const int parAscent = MthBoxHeight(parens) - parens->Descent();
    const int ascent = std::max(stackAscent, parAscent);
    const int descent = std::max(stackDescent, static_cast<int>(parens->Descent()));

    const int top = ascent - stackAscent;
    const int upperX = (stackW - upperW) / 2;
    upperOrder_ = MthPt(upperX + w, top);
    upperD_ = MthPt(upperX, top + rise);
    barY_ = GuiClamp16(top + upperH);
    const int lowerTop = barY_ + 1;
    const int lowerX = (stackW - lowerW) / 2;
    lowerD_ = MthPt(lowerX, lowerTop + lowerAscent - h);
    // Below the bar "d", the variable and the order raised on it: d x^n.
    variableAt_ = MthPt(lowerX + w, lowerTop + lowerAscent - (vh - vd));
    lowerOrder_ = MthPt(lowerX + w + vw, lowerD_.y - rise);
    parensAt_ = MthPt(stackW, ascent - parAscent);
    descent_ = GuiClamp16(descent);
    return GuiRect(bounds_.left, bounds_.top,
                   GuiClamp16(bounds_.left + stackW + MthBoxWidth(parens)),
                   GuiClamp16(bounds_.top + ascent + descent));
}

std::vector<RefHandle> MthFunctionBox::PunctuationRuns() const {
    std::vector<RefHandle> pieces;
    pieces.push_back(Run(NameOf(kind_)));
    pieces.push_back(Run("("));
    for (std::size_t i = 1; i < children_.size(); ++i) pieces.push_back(Run(","));
    pieces.push_back(Run(")"));
    return pieces;
}

// Name, "(", child, ",", child, ..., ")" side by side on one baseline.
GuiRect MthFunctionBox::MeasureChildren(MthLayoutContext context) {
    if (kind_ == MthKind::kNthDeriv) return MeasureNthDeriv(context);
    std::vector<MthBox*> line;
    line.push_back(MthBoxOf(pieces_[0]));
    line.push_back(MthBoxOf(pieces_[1]));
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (i > 0) line.push_back(MthBoxOf(pieces_[i + 1]));
        line.push_back(MthBoxOf(children_[i]));
    }
    line.push_back(MthBoxOf(pieces_.back()));
    int ascent = 0, descent = 0, width = 0;
    for (MthBox* box : line) {
        box->Layout(context);
        ascent = std::max(ascent, MthBoxHeight(box) - box->Descent());
        descent = std::max(descent, static_cast<int>(box->Descent()));
        width += MthBoxWidth(box);
    }
    descent_ = GuiClamp16(descent);
    return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + 1 + width),
                   GuiClamp16(bounds_.top + ascent + descent));
}

void MthFunctionBox::PlaceChildren(GuiPoint origin) {
    if (kind_ == MthKind::kNthDeriv) {
        Parenthesized()->MoveTo(origin.Plus(parensAt_));
        ChildBox(kVariable)->MoveTo(origin.Plus(variableAt_));
        ChildBox(kOrder)->MoveTo(origin.Plus(upperOrder_));
        if (orderCopy_.IsSet()) MthBoxOf(orderCopy_)->MoveTo(origin.Plus(lowerOrder_));
        return;
    }
    const int baseline = bounds_.bottom - descent_;
    int x = origin.x;
    auto place = [&](MthBox* box) {
        box->MoveTo(
            GuiPoint{GuiClamp16(x), GuiClamp16(baseline - (MthBoxHeight(box) - box->Descent()))});
        x += MthBoxWidth(box);
    };
    place(MthBoxOf(pieces_[0]));
    place(MthBoxOf(pieces_[1]));
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (i > 0) place(MthBoxOf(pieces_[i + 1]));
        place(MthBoxOf(children_[i]));
    }
    place(MthBoxOf(pieces_.back()));
}

MthCursorPos MthFunctionBox::ChildPositionAt(GuiPoint point) {
    if (kind_ == MthKind::kNthDeriv) {
        if (point.x >= Parenthesized()->Bounds().left)
            return ChildBox(kFunction)->PositionAt(point);
        MthBox* variable = ChildBox(kVariable);
        const bool below = point.y >= bounds_.top + barY_;
        const bool overCopy = below && orderCopy_.IsSet() &&
                              point.x >= MthBoxOf(orderCopy_)->Bounds().left;
        if (below && !overCopy) return variable->PositionAt(point);
        // Above the bar, or over the lower copy: the order, at the same
        // place within it.
        GuiPoint at = point;
        if (overCopy) {
            const GuiRect& copy = MthBoxOf(orderCopy_)->Bounds();
            const GuiRect& real = ChildBox(kOrder)->Bounds();
            at = MthPt(point.x - copy.left + real.left, point.y - copy.top + real.top);
        }
        return ChildBox(kOrder)->PositionAt(at);
    }
    // The child whose right edge (or the next comma's) lies right of the point.
    for (std::size_t i = 0; i + 1 < children_.size(); ++i)
        if (point.x < MthBoxOf(pieces_[i + 2])->Bounds().right)
            return ChildBox(static_cast<int>(i))->PositionAt(point);
    return ChildBox(ChildCount() - 1)->PositionAt(point);
}

void MthFunctionBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    if (kind_ == MthKind::kNthDeriv) {
        Parenthesized()->Draw(view, 0);
        ChildBox(kVariable)->Draw(view, 0);
        ChildBox(kOrder)->Draw(view, 0);
        if (orderCopy_.IsSet()) MthBoxOf(orderCopy_)->Draw(view, 0);
        const GuiPoint origin = MthPt(bounds_.left + 1, bounds_.top);
        const MbString d("d");
        view.DrawTextAt(origin.Plus(upperD_).Plus(GuiPoint{0, 1}), d, nullptr);
        view.DrawTextAt(origin.Plus(lowerD_).Plus(GuiPoint{0, 1}), d, nullptr);
        const int y = bounds_.top + barY_;
        view.DrawLineBetween(MthPt(bounds_.left + 1, y), MthPt(bounds_.left + barWidth_ - 1, y));
        return;
    }
    for (const RefHandle& piece : pieces_) MthBoxOf(piece)->Draw(view, 0);
    for (const RefHandle& child : children_) MthBoxOf(child)->Draw(view, 0);
}

void MthFunctionBox::WriteContents(DataOutStream& out) const {
    for (const RefHandle& child : children_) MthBoxOf(child)->Write(out);
}

void MthFunctionBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    const MthCursorPos self(const_cast<MthFunctionBox*>(this), 0);
    if (kind_ == MthKind::kNthDeriv) {
        writer.WriteSyntax(self, MbString("diff("));
    } else {
        // A blank, the name and "(" as three pieces.
        writer.WriteSyntax(self, MbString(" "));
        writer.WriteSyntax(self, MbString(NameOf(kind_)));
        writer.WriteSyntax(self, MbString("("));
    }
    MthBox* last = nullptr;
    for (int i = 0; i < ChildCount(); ++i) {
        MthBox* child = ChildBox(i);
        // An empty order is left out, or written as 1 for the n-th derivative.
        const bool isOrder =
            (kind_ == MthKind::kDeltaOrder && i == 1) || (kind_ == MthKind::kNthDeriv && i == 2);
        if (isOrder && child->Length() == 0 && kind_ == MthKind::kDeltaOrder) continue;
        if (last != nullptr) writer.WriteSyntax(EndOf(last), MbString(","));
        if (isOrder && child->Length() == 0)
            writer.WriteSyntax(MthCursorPos(child, 0), MbString("1"));
        else
            child->WriteLinearText(writer, selection);
        last = child;
    }
    writer.WriteSyntax(EndOf(last), MbString(")"));
}

RefHandle MthFunctionTemplate::BuildFrom(const RefHandle& input) {
    std::vector<RefHandle> children{input};
    for (int i = 1; i < MthFunctionBox::ChildCountOf(kind_); ++i) children.push_back(Run(""));
    auto* box = new MthFunctionBox(kind_, children);
    // Transforms and the n-th derivative wait in the variable, delta in its order.
    if (children.size() > 1) resultPosition_ = MthCursorPos(children[1], 0);
    return RefHandle(box);
}

}  // namespace tl
