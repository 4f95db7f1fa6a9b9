// The canonical order of results and display, the number order it and the
// term order use, and the degree comparison of terms. Answers are -1, 0 or 1
// as in cas_tree_order.h. The number-order mode (0 off, 1 and 2 by value, 2
// by magnitude, 3 smallest first) and the term-order word steer them.
#pragma once

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// Sets the number-order mode for a scope and puts the old one back, also when
// a raise unwinds.
class CasNumberOrderScope {
public:
    explicit CasNumberOrderScope(int mode) : old_(CasSetNumberOrderMode(mode)) {}
    ~CasNumberOrderScope() { CasSetNumberOrderMode(old_); }
    CasNumberOrderScope(const CasNumberOrderScope&) = delete;
    CasNumberOrderScope& operator=(const CasNumberOrderScope&) = delete;

private:
    int old_;
};

// Two numbers under the number-order mode: complex numbers after the others
// and among themselves by real part; 1 when a is smaller, -1 when a is
// greater or the two do not compare, so numbers sort largest first. Mode 2
// compares magnitudes; there, and in Assistant mode, minus infinity is below
// everything and plus infinity above.
int CasNumberOrder(const ExprNode* a, const ExprNode* b);
// The same, but 0 while the mode is 0.
int CasNumberOrderIfSet(const ExprNode* a, const ExprNode* b);

int CasCanonicalCompare(const ExprNode* a, const ExprNode* b);
// CasCanonicalCompare, reversed while the term-order word is set.
int CasDisplayOrder(const ExprNode* a, const ExprNode* b);

// The total degree of a term in its names (a new number node), or null when it
// has none (a name in an exponent).
ExprNode* CasTermDegree(const ExprNode* term);
// By total degree (the greater after), then factor by factor in the canonical
// order; the term with factors left over comes first. 0 when a degree is
// undefined.
int CasCompareByDegree(const ExprNode* a, const ExprNode* b);
// A list (kind 7) of copies of a product's factors (of the tree itself when it
// is not a product), sorted by the canonical order with the sorting mark set.
ExprNode* CasSortedFactorCopies(const ExprNode* product);
// Pairwise by the canonical order (canonical 1) or the term order (0); a
// chain that is longer comes after.
int CasCompareArgSequences(const ArgCell* a, const ArgCell* b, int canonical);

}  // namespace tl
