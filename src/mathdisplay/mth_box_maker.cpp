#include "mathdisplay/mth_box_maker.h"

#include <utility>

#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_piecewise_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_value_text_box.h"

namespace tl {

namespace {

RefHandle Function(int kind, std::vector<RefHandle> children) {
    return RefHandle(new MthFunctionBox(kind, std::move(children)));
}

}  // namespace

RefHandle MthBoxMaker::Text(const MbString& text) {
    return RefHandle(MthTextBox::FromString(text));
}
RefHandle MthBoxMaker::Value(const BcdReal& value) {
    return RefHandle(MthValueTextBox::FromReal(value));
}
RefHandle MthBoxMaker::Paren(const RefHandle& content) {
    return RefHandle(new MthParenBox(content));
}
RefHandle MthBoxMaker::Brace(const RefHandle& content) {
    return RefHandle(new MthBraceBox(content));
}
RefHandle MthBoxMaker::Bracket(const RefHandle& content) {
    return RefHandle(new MthBracketBox(content));
}
RefHandle MthBoxMaker::Abs(const RefHandle& content) {
    return RefHandle(new MthAbsBox(content));
}
RefHandle MthBoxMaker::Sqrt(const RefHandle& content) {
    return RefHandle(new MthSqrtBox(content));
}
RefHandle MthBoxMaker::Power(const RefHandle& exponent) {
    return RefHandle(new MthPowerBox(exponent));
}
RefHandle MthBoxMaker::Fraction(const RefHandle& numerator, const RefHandle& denominator) {
    return RefHandle(new MthFractionBox(numerator, denominator));
}
RefHandle MthBoxMaker::Root(const RefHandle& radicand, const RefHandle& index) {
    return RefHandle(new MthRootBox(radicand, index));
}
RefHandle MthBoxMaker::LogBase(const RefHandle& first, const RefHandle& second) {
    return RefHandle(new MthLogBaseBox(first, second));
}
RefHandle MthBoxMaker::Grid(int rows, int columns, std::vector<RefHandle> cells) {
    // The display's boxes read every child; an empty cell gets its own empty run.
    for (RefHandle& cell : cells)
        if (!cell.IsSet()) cell = Text(MbString());
    return RefHandle(MthGridBox::InitEmpty(std::move(cells), rows, columns));
}
RefHandle MthBoxMaker::SimulEq(const RefHandle& equations, const RefHandle& variables) {
    return RefHandle(new MthSimulEqBox(equations, variables));
}
RefHandle MthBoxMaker::Piecewise(const RefHandle& grid) {
    return RefHandle(new MthPiecewiseBox(grid));
}
RefHandle MthBoxMaker::Integral(const RefHandle& integrand, const RefHandle& lower,
                                const RefHandle& upper, const RefHandle& variable) {
    return RefHandle(new MthIntegralBox(integrand, lower, upper, variable));
}
RefHandle MthBoxMaker::Sum(const RefHandle& operand, const RefHandle& variable,
                           const RefHandle& lower, const RefHandle& upper) {
    return RefHandle(new MthFourArgBox(operand, variable, lower, upper));
}
RefHandle MthBoxMaker::Product(const RefHandle& operand, const RefHandle& variable,
                               const RefHandle& lower, const RefHandle& upper) {
    return RefHandle(new MthProductBox(operand, variable, lower, upper));
}
RefHandle MthBoxMaker::Limit(const RefHandle& expression, const RefHandle& variable,
                             const RefHandle& point) {
    return RefHandle(new MthLimitBox(expression, variable, point));
}
RefHandle MthBoxMaker::Deriv(const RefHandle& function, const RefHandle& variable) {
    return RefHandle(new MthDerivBox(function, variable));
}
RefHandle MthBoxMaker::DerivOrder(const RefHandle& function, const RefHandle& variable,
                                  const RefHandle& order) {
    return Function(MthKind::kNthDeriv, {function, variable, order});
}
RefHandle MthBoxMaker::Laplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) {
    return Function(MthKind::kLaplace, {a, b, c});
}
RefHandle MthBoxMaker::InvLaplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) {
    return Function(MthKind::kInvLaplace, {a, b, c});
}
RefHandle MthBoxMaker::Fourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) {
    return Function(MthKind::kFourier, {a, b, c});
}
RefHandle MthBoxMaker::InvFourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) {
    return Function(MthKind::kInvFourier, {a, b, c});
}
RefHandle MthBoxMaker::Heaviside(const RefHandle& a) {
    return Function(MthKind::kHeaviside, {a});
}
RefHandle MthBoxMaker::Gamma(const RefHandle& a) {
    return Function(MthKind::kGamma, {a});
}
RefHandle MthBoxMaker::Delta(const RefHandle& a) {
    return Function(MthKind::kDelta, {a});
}
RefHandle MthBoxMaker::DeltaOrder(const RefHandle& a, const RefHandle& order) {
    return Function(MthKind::kDeltaOrder, {a, order});
}
RefHandle MthBoxMaker::JoinRow(const RefHandle& first, const RefHandle& second) {
    return MthJoinRow(first, second);
}
RefHandle MthBoxMaker::InsertTextAt(const RefHandle& box, const MbString& text) {
    MthCursorPos nowhere;
    return MthBoxOf(box)->InsertTextAt(text, 0, nowhere);
}

MthBoxMaker& MthTheBoxMaker() {
    static MthBoxMaker maker;
    return maker;
}

}  // namespace tl
