// The protected entries through which applications use the algebra kernel.
// Each copies its input trees into algebra memory, works on the copies at an
// error level of its own and hands the result out as a copy made with the C
// allocator (or the allocator given), so results outlive the algebra memory
// and errors come back as values. Inside an enclosing error level a failure
// is raised into it instead. Inputs are borrowed unless an entry says it
// takes them over; results belong to the caller (CasFreeTreeWith).
#pragma once

#include <cstdint>

#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/text/txt_tree_copy.h"
#include "numbers/bcd_types.h"

namespace tl {

// Tree callbacks for CasApplyBinarySafe take one opaque argument more.
using CasTreeFnArg = ExprNode* (*)(ExprNode* tree, std::intptr_t argument);

// --- constants and leaves (null on failure) ----------------------------------
ExprNode* CasPiSafe();
ExprNode* CasIntegerSafe(std::int32_t value);
ExprNode* CasPlusInfinitySafe();
ExprNode* CasMinusInfinitySafe();
ExprNode* CasUndefinedSafe();  // the error node of 201
ExprNode* CasErrorNodeSafe(int code);
ExprNode* CasNameNodeSafe(const char* text);  // up to 8 bytes of the text
// A C-allocated real leaf (evaluated and numeric) without entering the kernel.
ExprNode* CasRealNodeFromBcd(BcdReal value);

// --- tree entries ---------------------------------------------------------------
// Evaluated and checked; on failure the error node of the code, made with
// `allocate` (null for a null tree).
ExprNode* CasEvaluateCopy(const ExprNode* tree, CasAllocFn allocate, CasFreeFn release);
// A stored expression of at most `available` bytes read into a tree; on
// failure the error node of the code.
ExprNode* CasReadStoredSafe(const std::uint8_t* stored, std::size_t available);
// The same, checked; null on failure or a non-zero check status.
ExprNode* CasReadStoredCheckedSafe(const std::uint8_t* stored, std::size_t available);
// Approximated (radians for the work); a real leaf is only copied. Null on
// failure.
ExprNode* CasApproximateCopy(const ExprNode* tree);
// Every `what` replaced by `by`, not evaluated; null on failure or a null
// argument.
ExprNode* CasSubstituteSafe(const ExprNode* tree, const ExprNode* what, const ExprNode* by);
// The same with evaluation and the result check.
ExprNode* CasReplaceEvaluateSafe(const ExprNode* tree, const ExprNode* what, const ExprNode* by);
// 0 equal, 1 a greater, 2 a smaller, 3 undecidable, also when the
// comparison failed.
int CasCompareSafe(const ExprNode* a, const ExprNode* b);
// 1 when the tree holds k1 (or k2, k3 where they are not 0); 0 on failure.
int CasContainsKindsSafe(const ExprNode* tree, std::uint8_t k1, std::uint8_t k2, std::uint8_t k3);
// kind(arguments) built from copies and dispatched without evaluating the
// arguments again; null on failure or for a null argument.
ExprNode* CasBuildNode1Safe(int kind, const ExprNode* a);
ExprNode* CasBuildNode2Safe(int kind, const ExprNode* a, const ExprNode* b);
ExprNode* CasBuildNode3Safe(int kind, const ExprNode* a, const ExprNode* b, const ExprNode* c);
ExprNode* CasBuildNode4Safe(int kind, const ExprNode* a, const ExprNode* b, const ExprNode* c,
                            const ExprNode* d);
// CasRenameVariable on a copy; null on failure.
ExprNode* CasRenameVariableSafe(const ExprNode* tree, const char* oldText, const char* newText,
                                int evaluate);
// Applies `fn` to the arguments of a copy (a leaf comes back as copied); a
// pending break gives the error node of 1. On failure the error node.
ExprNode* CasMapArgsSafe(const ExprNode* tree, CasTreeFn fn);
// Takes the C-allocated tree over (freed on every path) and gives fn of its
// copy, with trigonometric arguments in radians for the work. A pending
// break gives the error node of 1 without running the kernel; a failure the
// error node of its code; a null tree null.
ExprNode* CasApplyFunctionSafe(ExprNode* tree, CasTreeFn fn);
// The same without the angle rewriting, fn receiving `argument` too.
ExprNode* CasApplyBinarySafe(ExprNode* tree, std::intptr_t argument, CasTreeFnArg fn);
// Rationals to reals, then approximated; takes the tree over.
ExprNode* CasApproximateSafe(ExprNode* tree);
// CasApplyFunctionSafe and CasApplyBinarySafe with the OS busy state held.
ExprNode* CasApplyFunctionBusy(ExprNode* tree, CasTreeFn fn);
ExprNode* CasApplyBinaryBusy(ExprNode* tree, std::intptr_t argument, CasTreeFnArg fn);

// A parsed formula evaluated for an application (a spreadsheet cell): setup
// flag 4 set to `approximate` for the call, the kernel's per-call state
// cleared, then CasApplyBinarySafe with CasEvalForApp. Takes the tree over.
ExprNode* CasEvalForAppSafe(ExprNode* tree, int approximate);
// The callback: LU and QR only at the top, apply evaluated through its own
// path, collect at the top given back held for display (flag bit 3), the
// result checked; statuses without a result leaf become error nodes.
ExprNode* CasEvalForApp(ExprNode* tree, std::intptr_t approximate);

// --- plain operations, in place on a tree of any allocator ----------------------
// Every real leaf rounded to `digits` digits; returns the tree.
ExprNode* CasRoundReals(ExprNode* tree, int digits);
// The name's characters into an 8-byte field, the rest zero; 8 when all
// eight bytes came from the source, else 0.
int CasCopyName(char destination[kExprNameBytes], const char* source);
// Every name leaf equal to `oldName` gets `newText`.
void CasRenameInTree(ExprNode* tree, const char oldName[kExprNameBytes], const char* newText);
// Every occurrence of the name `oldText` replaced by the name `newText`,
// the replaced parts evaluated again when `evaluate` is set. Algebra memory;
// returns the tree.
ExprNode* CasRenameVariable(ExprNode* tree, const char* oldText, const char* newText, int evaluate);
// A rational leaf becomes its real value; other nodes have this applied to
// their arguments. Integers stay exact. A tree callback (algebra memory).
ExprNode* CasRationalsToReals(ExprNode* tree);
// v = m * 10^e as times(m, power(10, e)); the plain real when scaling fails.
ExprNode* CasBcdToScaledNode(BcdReal value);
// Takes a real leaf over: 0 gives the integer 0, else CasBcdToScaledNode.
ExprNode* CasRealToScaledNode(ExprNode* real);
// Arguments first, then every real leaf scaled. A tree callback.
ExprNode* CasRealsToScaled(ExprNode* tree);

// --- numeric evaluation at a value ---------------------------------------------
// The value of the tree with `value` substituted for the name. A missing
// tree or name and every raised error give the error value of 4, with the
// code (when asked for) the raised one (4 for missing arguments). An error
// result gives the code its conversion reports (201 as 14).
BcdReal CasNumericAt(const ExprNode* tree, const ExprNode* name, BcdReal value, int* code);
BcdReal CasNumericAtNoCode(const ExprNode* tree, const ExprNode* name, BcdReal value);
// CasNumericAt with decimal evaluation on, and with `forceReal` in real mode;
// setup flag 3 and the main memory's change bitmap are left as they were.
BcdReal CasNumericAtMode(const ExprNode* tree, const ExprNode* name, BcdReal value,
                         std::uint8_t forceReal, int* code);
BcdReal CasNumericAtModeNoCode(const ExprNode* tree, const ExprNode* name, BcdReal value,
                               std::uint8_t forceReal);
// name1 = value1 substituted first, then CasNumericAtMode at name2 = value2.
BcdReal CasNumericAt2(const ExprNode* tree, const ExprNode* name1, BcdReal value1,
                      const ExprNode* name2, BcdReal value2, std::uint8_t forceReal, int* code);
// The numeric-solve form: numeric-solve word 1 for the call, the call
// context left alone, no code.
BcdReal CasNumericAtSolve(const ExprNode* tree, const ExprNode* name, BcdReal value);
BcdReal CasNumericAtSolveMode(const ExprNode* tree, const ExprNode* name, BcdReal value,
                              std::uint8_t forceReal);

}  // namespace tl
