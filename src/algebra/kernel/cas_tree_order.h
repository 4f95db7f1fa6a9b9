// The structural order: a total order on trees that brings equal terms
// together, with the orders of names, kinds, integers and texts it is built
// from, and the argument sort. Comparisons answer -1 (first before second),
// 0 (same place) or 1 (first after second).
#pragma once

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

int CasTreeCompare(const ExprNode* a, const ExprNode* b);
// 1 when equal: in call context 2 when CasTreeCompare gives 0; otherwise when
// kinds and argument counts agree too.
int CasTreeEqual(const ExprNode* a, const ExprNode* b);

// Two 8-byte names: coordinate names (x, y, z, X, Y, Z) after all others;
// within each class the text order reversed.
int CasNameOrder(const char* a, const char* b);
// Position by position: a letter before a non-letter, otherwise signed bytes;
// a name beginning with "!" compares all eight bytes plainly.
int CasNameTextOrder(const char* a, const char* b);
int CasNameBytesOrder(const char* a, const char* b);
// -1 when only a's i-th byte is a letter, 1 when only b's is, else 0.
int CasLetterClassOrder(const char* a, const char* b, int i);
// True for x, y, z, X, Y and Z (the other seven bytes zero or blanks).
int CasIsCoordinateName(const char* name);

// Kinds by number, with re (171) and im (172) in each other's place.
int CasSwapReImKind(int kind);
int CasKindOrder(int a, int b);
int CasBigIntOrder(const BigInt* a, const BigInt* b);
// By signed bytes; a prefix comes first; null counts as empty.
int CasStringOrder(const char* a, const char* b);
// Pairwise CasTreeCompare; the chain that ends first comes first.
int CasCompareArgLists(const ArgCell* a, const ArgCell* b);

using CasCompareFn = int (*)(const ExprNode* a, const ExprNode* b);
// Sorts a function node's arguments in place: each, in order, goes before the
// first already sorted element e for which compare(it, e) differs from
// skipValue. Skip value 1 sorts ascending, an element equal to earlier ones
// going before them.
void CasSortArgs(ExprNode* node, int skipValue, CasCompareFn compare);

}  // namespace tl
