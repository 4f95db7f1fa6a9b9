// Results as two-dimensional math boxes. The boxes belong to the natural
// display, a later library, so the builder here only decides which boxes are
// made and with which children; it makes them through a maker that the
// display registers at start-up. With no maker registered every result is
// the empty handle, which callers treat as no box.
#pragma once

#include <vector>

#include "algebra/kernel/expr_node.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "numbers/bcd_types.h"

namespace tl {

// One call per box the builder makes. Every call makes a new box; an empty
// handle passed as a child stands for an empty cell.
class CasMathBoxMaker {
public:
    virtual ~CasMathBoxMaker() = default;

    virtual RefHandle Text(const MbString& text) = 0;
    virtual RefHandle Value(const BcdReal& value) = 0;

    virtual RefHandle Paren(const RefHandle& content) = 0;
    virtual RefHandle Brace(const RefHandle& content) = 0;
    virtual RefHandle Bracket(const RefHandle& content) = 0;
    virtual RefHandle Abs(const RefHandle& content) = 0;
    virtual RefHandle Sqrt(const RefHandle& content) = 0;
    // The raised exponent alone; the base goes before it in a row.
    virtual RefHandle Power(const RefHandle& exponent) = 0;
    virtual RefHandle Fraction(const RefHandle& numerator, const RefHandle& denominator) = 0;
    virtual RefHandle Root(const RefHandle& radicand, const RefHandle& index) = 0;
    // The first child is shown in parentheses after "log" with the second as base.
    virtual RefHandle LogBase(const RefHandle& first, const RefHandle& second) = 0;
    // Cells row by row, rows x columns of them.
    virtual RefHandle Grid(int rows, int columns, std::vector<RefHandle> cells) = 0;
    virtual RefHandle SimulEq(const RefHandle& equations, const RefHandle& variables) = 0;
    virtual RefHandle Piecewise(const RefHandle& grid) = 0;

    virtual RefHandle Integral(const RefHandle& integrand, const RefHandle& lower,
                               const RefHandle& upper, const RefHandle& variable) = 0;
    virtual RefHandle Sum(const RefHandle& operand, const RefHandle& variable,
                          const RefHandle& lower, const RefHandle& upper) = 0;
    virtual RefHandle Product(const RefHandle& operand, const RefHandle& variable,
                              const RefHandle& lower, const RefHandle& upper) = 0;
    virtual RefHandle Limit(const RefHandle& expression, const RefHandle& variable,
                            const RefHandle& point) = 0;
    virtual RefHandle Deriv(const RefHandle& function, const RefHandle& variable) = 0;
    virtual RefHandle DerivOrder(const RefHandle& function, const RefHandle& variable,
                                 const RefHandle& order) = 0;

    virtual RefHandle Laplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) = 0;
    virtual RefHandle InvLaplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) = 0;
    virtual RefHandle Fourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) = 0;
    virtual RefHandle InvFourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) = 0;
    virtual RefHandle Heaviside(const RefHandle& a) = 0;
    virtual RefHandle Gamma(const RefHandle& a) = 0;
    virtual RefHandle Delta(const RefHandle& a) = 0;
    virtual RefHandle DeltaOrder(const RefHandle& a, const RefHandle& order) = 0;

    // A new row of the two boxes, normalised (empty runs dropped, adjacent
    // runs merged).
    virtual RefHandle JoinRow(const RefHandle& first, const RefHandle& second) = 0;
    // The box with the text inserted at its first position; the box to keep.
    virtual RefHandle InsertTextAt(const RefHandle& box, const MbString& text) = 0;
};

// The maker in use, or null; the caller keeps ownership.
void CasSetMathBoxMaker(CasMathBoxMaker* maker);
CasMathBoxMaker* CasGetMathBoxMaker();

// The box tree of the tree (held display form), stored into `out`, which is
// returned. The tree is only read. Raises 4 for a text run past the text
// buffer and 15 or 16 for a selector code out of range; boxes made so far are
// released as the error unwinds.
RefHandle& CasTreeToMathBox(RefHandle& out, ExprNode* tree);

}  // namespace tl
