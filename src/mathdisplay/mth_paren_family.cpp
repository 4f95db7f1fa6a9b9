// The derivative and the logarithm with a base: both lay out with the layout
// items and show their first child in a parenthesis box of their own.
#include <algorithm>

#include "base/ptr_array.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_math_view.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_layout_item.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

GuiPoint Corner(const MthLayoutItem& item) {
    return GuiPoint{item.rect.left, item.rect.top};
}
MthCursorPos EndOf(const RefHandle& box) {
    return MthCursorPos(box, MthBoxOf(box)->Length());
}
void Syntax(MthTextWriter& writer, const MthCursorPos& pos, const char* text) {
    writer.WriteSyntax(pos, MbString(text));
}

// A group that stands on a baseline of its own.
class DescentGroup : public MthLayoutGroup {
public:
    DescentGroup(const PtrArray& items, int descent)
        : MthLayoutGroup(items), descent_(GuiClamp16(descent)) {}
    std::int16_t ItemDescent() const override { return descent_; }

private:
    std::int16_t descent_;
};

void Fill(PtrArray& list, std::initializer_list<MthLayoutItem*> items) {
    for (MthLayoutItem* item : items) list.Add(item);
}

}  // namespace

MthParenthesizedBox::MthParenthesizedBox(const RefHandle& first, const RefHandle& second)
    : MthBinaryBox(first, second), parenthesized_(new MthParenBox(first)) {}

MthParenthesizedBox::MthParenthesizedBox(const MthParenthesizedBox& other)
    : MthBinaryBox(other), parenthesized_(new MthParenBox(first_)) {}

MthParenBox* MthParenthesizedBox::Parenthesized() const {
    auto* parens = static_cast<MthParenBox*>(MthBoxOf(parenthesized_));
    // The first child was replaced since: a new parenthesis box over it.
    if (parens == nullptr || !parens->HasChild(FirstBox())) {
        parenthesized_ = RefHandle(new MthParenBox(first_));
        parens = static_cast<MthParenBox*>(MthBoxOf(parenthesized_));
    }
    return parens;
}

// ---- derivative ----

GuiRect MthDerivBox::MeasureChildren(MthLayoutContext context) {
    MthBox* parens = Parenthesized();
    MthBox* variable = SecondBox();
    parens->Layout(context);
    variable->Layout(context);
    const int w = MthLetterWidth();
    const int h = MthLetterHeight();

    MthLayoutDescentItem numD(GuiRect(0, 0, GuiClamp16(w), GuiClamp16(h + 1)), 1);
    MthLayoutDescentItem denD(GuiRect(0, 0, GuiClamp16(w), GuiClamp16(h + 1)), 1);
    MthLayoutDescentItem var(variable->Bounds(), variable->Descent());
    MthLayoutDescentItem par(parens->Bounds(), parens->Descent());

    PtrArray denList;
    Fill(denList, {&denD, &var});
    const MthLayoutDescentItem denLine = MthLayoutLine(denList, GuiPoint{});
    MthLayoutGroup denGroup(denList);
    MthLayoutDescentItem bar(GuiRect(0, 0, GuiClamp16(denLine.Width() + 2), 1), 0);

    PtrArray stackList;
    Fill(stackList, {&numD, &bar, &denGroup});
    const MthLayoutItem stack = MthLayoutStack(stackList, GuiPoint{}, 2, true);
    // As for a fraction, the baseline lies half a text height below the bar,
    // so that the function stands level with the bar.
    const int belowBar = stack.Height() - (bar.rect.top - stack.rect.top + 1);
    DescentGroup fraction(stackList, std::min(32767, belowBar - h / 2 + 1));

    PtrArray wholeList;
    Fill(wholeList, {&fraction, &par});
    const MthLayoutDescentItem whole = MthLayoutLine(wholeList, GuiPoint{});

    descent_ = whole.descent;
    numeratorD_ = Corner(numD);
    denominatorD_ = Corner(denD);
    variable_ = Corner(var);
    parens_ = Corner(par);
    barY_ = bar.rect.top;
    return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + whole.Width()),
                   GuiClamp16(bounds_.top + whole.Height()));
}

void MthDerivBox::PlaceChildren(GuiPoint origin) {
    Parenthesized()->MoveTo(origin.Plus(parens_));
    SecondBox()->MoveTo(origin.Plus(variable_));
}

void MthDerivBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    Parenthesized()->Draw(view, 0);
    SecondBox()->Draw(view, 0);
    const GuiPoint origin = MthPt(bounds_.left + 1, bounds_.top);
    const MbString d("d");
    view.DrawTextAt(origin.Plus(numeratorD_).Plus(GuiPoint{0, 1}), d, nullptr);
    view.DrawTextAt(origin.Plus(denominatorD_).Plus(GuiPoint{0, 1}), d, nullptr);
    const int y = bounds_.top + barY_;
    view.DrawLineBetween(MthPt(bounds_.left + 1, y),
                         MthPt(bounds_.left + 1 + MthLetterWidth() + MthBoxWidth(SecondBox()), y));
}

MthCursorPos MthDerivBox::ChildPositionAt(GuiPoint point) {
    if (point.x < Parenthesized()->Bounds().left) return SecondBox()->PositionAt(point);
    return FirstBox()->PositionAt(point);
}

int MthDerivBox::EnterChild(MthCursorPos& pos, int direction) {
    return EnterEnds(pos, direction, first_, second_);
}

int MthDerivBox::CrossChildren(MthCursorPos& pos, int direction, int firstAnswer,
                               int secondAnswer) {
    return CrossSideBySide(pos, direction, secondAnswer == MthMove::kAtEdge,
                           firstAnswer == MthMove::kAtEdge, second_, first_);
}

void MthDerivBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    Syntax(writer, Self(0), " diff(");
    FirstBox()->WriteLinearText(writer, selection);
    // Without a variable the algebra takes the function's own.
    if (SecondBox()->Length() == 0) {
        Syntax(writer, EndOf(first_), ")");
        return;
    }
    Syntax(writer, EndOf(first_), ",");
    SecondBox()->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(second_), ")");
}

// ---- logarithm with a base ----

GuiRect MthLogBaseBox::MeasureChildren(MthLayoutContext context) {
    MthBox* parens = Parenthesized();
    MthBox* base = SecondBox();
    parens->Layout(context);
    base->Layout(context);
    const GuiFont* font = GuiGetFont(18);
    const int w = GuiFontTextWidth(font, "log");
    const int h = GuiFontTextHeight(font, "log");

    MthLayoutDescentItem log(GuiRect(0, 0, GuiClamp16(w + 1), GuiClamp16(h)), 1);
    // Only 4 pixels of the base stand above the baseline.
    const GuiRect& b = base->Bounds();
    MthLayoutDescentItem baseItem(b, b.bottom - b.top - 4);
    // One free pixel column before the parentheses.
    GuiRect p = parens->Bounds();
    p.left = GuiClamp16(p.left - 1);
    MthLayoutDescentItem par(p, parens->Descent());

    PtrArray list;
    Fill(list, {&log, &baseItem, &par});
    const MthLayoutDescentItem line = MthLayoutLine(list, GuiPoint{});
    descent_ = line.descent;
    logItem_ = Corner(log);
    baseItem_ = Corner(baseItem);
    parensItem_ = MthPt(par.rect.left + 1, par.rect.top);
    return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + line.Width()),
                   GuiClamp16(bounds_.top + line.Height()));
}

void MthLogBaseBox::PlaceChildren(GuiPoint origin) {
    logOrigin_ = origin.Plus(logItem_);
    Parenthesized()->MoveTo(origin.Plus(parensItem_));
    SecondBox()->MoveTo(MthPt(origin.x + baseItem_.x, logOrigin_.y + 4));
}

void MthLogBaseBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    view.DrawTextAt(logOrigin_.Plus(GuiPoint{1, 0}), MbString("log"), nullptr);
    Parenthesized()->Draw(view, 0);
    SecondBox()->Draw(view, 0);
}

MthCursorPos MthLogBaseBox::ChildPositionAt(GuiPoint point) {
    const GuiRect& base = SecondBox()->Bounds();
    if (point.x < (bounds_.left + base.left) / 2) return Self(0);
    if (point.x < (Parenthesized()->Bounds().left + base.right) / 2)
        return SecondBox()->PositionAt(point);
    return FirstBox()->PositionAt(point);
}

int MthLogBaseBox::EnterChild(MthCursorPos& pos, int direction) {
    return EnterEnds(pos, direction, first_, second_);
}

int MthLogBaseBox::CrossChildren(MthCursorPos& pos, int direction, int firstAnswer,
                                 int secondAnswer) {
    return CrossSideBySide(pos, direction, secondAnswer == MthMove::kAtEdge,
                           firstAnswer == MthMove::kAtEdge, second_, first_);
}

void MthLogBaseBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    Syntax(writer, Self(0), " log(");
    SecondBox()->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(second_), ",");
    FirstBox()->WriteLinearText(writer, selection);
    Syntax(writer, EndOf(first_), ")");
}

}  // namespace tl
