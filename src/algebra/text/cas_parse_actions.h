// The expression grammar's actions: each takes the values of its production
// (nodes, which it takes over, or token texts) and returns the node. Problems
// found here become error nodes that travel in the tree; only the resolution
// of variables while parsing raises.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Node kinds the actions build beyond the kernel's named ones.
inline constexpr std::uint8_t kExprArgList = 86;
inline constexpr std::uint8_t kExprAns = 43;
inline constexpr std::uint8_t kExprDifference = 121;
inline constexpr std::uint8_t kExprQuotient = 122;
inline constexpr std::uint8_t kExprElement = 166;
inline constexpr std::uint8_t kExprStore = 236;
inline constexpr std::uint8_t kExprOperator247 = 247;
inline constexpr std::uint8_t kExprDone = 220;
inline constexpr std::uint8_t kExprHeld = 89;

// Argument lists (kind 86).
ExprNode* CasParseListStart(ExprNode* first);
ExprNode* CasParseListAppend(ExprNode* list, ExprNode* next);

// Operators.
ExprNode* CasParseJoin(ExprNode* a, ExprNode* b, int kind);
ExprNode* CasParseSubtract(ExprNode* a, ExprNode* b);
ExprNode* CasParseNegate(ExprNode* x);
ExprNode* CasParseDivide(ExprNode* a, ExprNode* b);
ExprNode* CasParsePower(ExprNode* a, ExprNode* b);
ExprNode* CasParseNode247(ExprNode* x);
ExprNode* CasParseNode247Pair(ExprNode* a, ExprNode* b);
ExprNode* CasParseEquation(ExprNode* a, ExprNode* b);
ExprNode* CasParseInequalityPair(ExprNode* a, ExprNode* b, int kind);
ExprNode* CasParseWith(ExprNode* a, ExprNode* b);
// Appends the names a condition sets (the left side of an equation, or of
// each equation of a list) to the list `names`.
void CasCollectConditionNames(const ExprNode* condition, ExprNode* names);
// Makes the names a condition sets local to `node`: one name for a single
// equation, a list of them for a list of equations.
ExprNode* CasBindConditionNames(ExprNode* node, const ExprNode* condition);
// and, or, xor and the postfix marks: a node of the kind over the operands.
ExprNode* CasParseOperator(int kind, ExprNode* a, ExprNode* b);
ExprNode* CasParseStore(ExprNode* value, ExprNode* target);
// x', x'', x''' of a name; an error node 2 for anything else.
ExprNode* CasParsePrime(ExprNode* x, int order);
ExprNode* CasParseUserCall(ExprNode* callee, ExprNode* list);

// Brackets.
ExprNode* CasParseBracketList(ExprNode* list);
ExprNode* CasParseBraceList(ExprNode* list);

// Names and calls (cas_parse_names.cpp). Texts are NUL-terminated token texts;
// `code` holds two code bytes. A missing list is null.
ExprNode* CasParseName(const char* text);
ExprNode* CasParseSymbol(const char* code);
ExprNode* CasParseQualifiedName(const char* folder, const char* name);
ExprNode* CasParseIndirect(const char* folder, const char* name);
ExprNode* CasParseElement(const char* name, ExprNode* list);
ExprNode* CasParseQualifiedElement(const char* folder, const char* name, ExprNode* list);
ExprNode* CasParseNameCall(const char* name, ExprNode* list);
ExprNode* CasParseQualifiedCall(const char* folder, const char* name, ExprNode* list);
ExprNode* CasParseFunctionCall(const char* code, ExprNode* list);

// The tree of the last expression parsed (a previous one of the same run is
// freed); null clears it without freeing.
void CasSetParseResult(ExprNode* tree);

}  // namespace tl
