// The sequence characters of recurrences (a_n ... c_(n+2) and the initial
// terms a_0 ... c_2), which are plain names to the rest of the algebra, and
// the tests and relettering the rSolve code does on them.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Character codes of the terms: sequence s (0 a, 1 b, 2 c), shift 0 to 2.
inline constexpr int CasRsTermCode(int seq, int shift) {
    return 0xE436 + 5 * seq + shift;
}
// Character codes of the initial terms: sequence s, index 0 to 2.
inline constexpr int CasRsInitialCode(int seq, int index) {
    return 0xE449 + 3 * seq + index;
}

ExprNode* CasRsTerm(int seq, int shift);
ExprNode* CasRsInitial(int seq, int index);
// The index name n.
ExprNode* CasRsIndex();

// 1 when the tree holds one of the names of the class (the classes of the
// recurrence rules, 0 to 18). Not consumed.
bool CasRsContainsClass(const ExprNode* tree, int cls);
bool CasRsNameInClass(const ExprNode* name, int cls);
// The tree holds the term of sequence seq with the shift.
bool CasRsHoldsTerm(const ExprNode* tree, int seq, int shift);
// An initial term: *seq and *index set (index 2 only when allowed).
bool CasRsInitialName(const ExprNode* name, int* seq, int* index, bool allowTwo);
// Relettering in place: 1 a<->b, 2 a<->c, 3 b<->c, 4 a_(n+1) to a_n, 5
// a_(n+2) to a_n, 6 a_(n+2) to a_(n+1).
void CasRsRenameSeq(ExprNode* tree, int mode);
// The typed initial names a0 ... c2 replaced by the initial-term characters.
ExprNode* CasRsTypedInitials(ExprNode* tree);
// The first of k, x, y, z, a ... w (without k and n), k0 ... k9 not in the
// tree; the name "0" when every one occurs.
ExprNode* CasRsPickSumVar(const ExprNode* tree);

}  // namespace tl
