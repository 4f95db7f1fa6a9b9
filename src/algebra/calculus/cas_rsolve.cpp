#include "algebra/calculus/cas_rsolve.h"

#include <initializer_list>
#include <utility>

#include "algebra/calculus/cas_rsolve_first.h"
#include "algebra/calculus/cas_rsolve_names.h"
#include "algebra/calculus/cas_rsolve_second.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

namespace {

void Free(std::initializer_list<ExprNode*> trees) {
    for (ExprNode* t : trees) CasFreeTree(t);
}

ExprNode* Left(const ExprNode* eq) {
    return eq->args.first;
}

ExprNode* Right(const ExprNode* eq) {
    return eq->args.rest->node;
}

ExprNode* Normalize(const ExprNode* eq) {
    ExprNode* e = CasEquationToDiff(CasCopyTree(eq));
    return CasToSingleFraction(CasExpandForTerms(CasSimplifyTrig(CasSimplifyLight(e))));
}

// expr = 0 solved for the name: the one right side free of it, or null with
// *error set (the solver's error node, or error 16).
ExprNode* SolveFor(const ExprNode* expr, const ExprNode* name, ExprNode** error) {
    ExprNode* sols = CasSolveExprForVar(CasCopyTree(expr), name);
    if (sols->kind == kExprError) {
        *error = sols;
        return nullptr;
    }
    ExprNode* r = nullptr;
    if (sols->kind == kExprList && CasHasArgs(sols) && sols->argc == 1) {
        const ExprNode* eq = sols->args.first;
        if (eq->kind == kExprEqual && CasTreeEqual(Left(eq), name) && !CasContainsSubexpr(name, Right(eq)))
            r = CasCopyTree(Right(eq));
    }
    CasFreeTree(sols);
    if (!r) *error = CasError(kCasDomain);
    return r;
}

ExprNode* SubstN(ExprNode* e, ExprNode* value) {
    ExprNode* n = CasRsIndex();
    ExprNode* r = CasSubstituteEvaluate(e, n, value);
    Free({n, value});
    return r;
}

// e with n replaced by n + by, through a name no recurrence uses.
ExprNode* ShiftN(ExprNode* e, int by) {
    ExprNode* n = CasRsIndex();
    ExprNode* temp = CasRsTerm(1, 0);
    CasReplaceAll(&e, n, temp);
    ExprNode* shifted = CasAdd(CasCopyTree(n), CasInteger(static_cast<std::int16_t>(by)));
    e = CasSubstituteEvaluate(e, temp, shifted);
    Free({n, temp, shifted});
    return e;
}

bool IsSymbolic(const ExprNode* cond) {
    return CasTreeEqual(Left(cond), Right(cond));
}

bool ValueOk(const ExprNode* cond) {
    return IsSymbolic(cond) || !CasRsContainsClass(Right(cond), 0);
}

ExprNode* Unsolved(const ExprNode* recurrence) {
    if (recurrence->kind == kExprList) return CasCopyTree(recurrence);
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasAppendArg(list, CasCopyTree(recurrence));
    return list;
}

bool IsAnswer(const ExprNode* r) {
    return r && r->kind == kExprList && CasHasArgs(r) && r->argc > 0;
}

// A first-order recurrence in a (an equation, borrowed) with a_i = c:
// the answer, the empty list, an error node, or null (no method).
ExprNode* SolveSingleA(const ExprNode* rec, ExprNode* c, int start, bool given) {
    ExprNode* e = Normalize(rec);
    const bool h0 = CasRsHoldsTerm(e, 0, 0), h1 = CasRsHoldsTerm(e, 0, 1);
    ExprNode* answer = nullptr;
    if (h0 && h1) {
        ExprNode* error = nullptr;
        ExprNode* a1 = CasRsTerm(0, 1);
        ExprNode* r = SolveFor(e, a1, &error);
        CasFreeTree(a1);
        if (!r) {
            Free({e, c});
            return error;
        }
        r = CasRsSplitConstantFromPower(CasToSingleFraction(CasExpandForTerms(r)));
        ExprNode* a = CasRsTerm(0, 0);
        if (CasTreeEqual(r, a)) {
            answer = CasRsAnswer(c);
            CasFreeTree(r);
        } else if (r->kind == kExprPlus || r->kind == kExprTimes || r->kind == kExprPower) {
            answer = CasRsSolveFirstOrder(r, c, start);
        } else {
            Free({r, c});
        }
        CasFreeTree(a);
    } else if (h0 || h1) {
        answer = CasRsExplicitFirst(e, c, start ? 0 : 1, given, h0 ? 0 : 1);
    } else {
        CasFreeTree(c);
        answer = CasError(kCasWrongArgumentType);
    }
    CasFreeTree(e);
    return answer;
}

// The result of a solver for the recurrence as the user wrote it.
ExprNode* Finish(ExprNode* answer, const ExprNode* given, int undoMode) {
    if (!answer || (answer->kind == kExprList && !IsAnswer(answer))) {
        CasFreeTree(answer);
        return Unsolved(given);
    }
    if (answer->kind == kExprError || CasFindErrorCode(answer)) return answer;
    if (undoMode) CasRsRenameSeq(answer, undoMode);
    return answer;
}

int ModeFor(int seq) {
    return seq == 1 ? 1 : seq == 2 ? 2 : 0;
}

ExprNode* Single(const ExprNode* rec, const ExprNode* cond) {
    int seq = 0, index = 0;
    if (!CasRsInitialName(Left(cond), &seq, &index, false) || !ValueOk(cond))
        return CasError(kCasWrongArgumentType);
    if (CasRsContainsClass(rec, 1 + seq)) return CasError(kCasWrongArgumentType);
    const int mode = ModeFor(seq);
    ExprNode* r = CasCopyTree(rec);
    ExprNode* c = CasRealsToExact(CasCopyTree(Right(cond)));
    if (mode) {
        CasRsRenameSeq(r, mode);
        CasRsRenameSeq(c, mode);
    }
    ExprNode* answer = SolveSingleA(r, c, index == 0 ? 1 : 0, !IsSymbolic(cond));
    CasFreeTree(r);
    return Finish(answer, rec, mode);
}

// The recurrence (normalised, in a_n and a_(n+1)) at n = i with y1, y2.
ExprNode* AtIndex(const ExprNode* e, int i, const ExprNode* y1, const ExprNode* y2) {
    ExprNode* r = SubstN(CasCopyTree(e), CasInteger(static_cast<std::int16_t>(i)));
    ExprNode* a1 = CasRsTerm(0, 1);
    ExprNode* a0 = CasRsTerm(0, 0);
    if (y2) r = CasSubstituteEvaluate(r, a1, y2);
    if (y1) r = CasSubstituteEvaluate(r, a0, y1);
    Free({a0, a1});
    return r;
}

// One first-order recurrence (normalised, in a_n and a_(n+1)) with values
// at the first index and the next.
ExprNode* FirstOrderTwoConditions(ExprNode* e, ExprNode* y1, ExprNode* y2, bool given1, bool given2,
                                  int start) {
    ExprNode* c = nullptr;
    int flag = start;
    if (given1 && given2) {
        if (!CasRsConditionsAgree(e, y1, y2, start)) {
            Free({e, y1, y2});
            return CasError(kCasDomain);
        }
        c = CasCopyTree(y1);
    } else if (given1) {
        c = CasCopyTree(y1);
    } else if (!given2) {
        c = CasRsInitial(0, 1);
        flag = 0;
    } else if (start) {
        c = CasCopyTree(y2);
        flag = 0;
    } else {
        // a_1 from a_2 through the recurrence at n = 1.
        ExprNode* at = AtIndex(e, 1, nullptr, y2);
        ExprNode* error = nullptr;
        ExprNode* a0 = CasRsTerm(0, 0);
        c = SolveFor(at, a0, &error);
        Free({at, a0});
        if (!c) {
            Free({e, y1, y2});
            return error;
        }
    }
    Free({y1, y2});
    ExprNode* eq = CasNewNode2(kExprEqual, e, CasZero());
    ExprNode* answer = SolveSingleA(eq, c, flag, given1 || given2);
    CasFreeTree(eq);
    if (IsAnswer(answer) && !CasRsNameInClass(Left(answer->args.first), 4)) {
        CasFreeTree(answer);
        return nullptr;
    }
    return answer;
}

ExprNode* Three(const ExprNode* rec, const ExprNode* cond1, const ExprNode* cond2) {
    int s1 = 0, i1 = 0, s2 = 0, i2 = 0;
    if (!CasRsInitialName(Left(cond1), &s1, &i1, true) || !CasRsInitialName(Left(cond2), &s2, &i2, true))
        return CasError(kCasWrongArgumentType);
    const ExprNode* first = cond1;
    const ExprNode* second = cond2;
    if (i2 < i1) {
        std::swap(first, second);
        std::swap(i1, i2);
    }
    if (i2 != i1 + 1 || !ValueOk(cond1) || !ValueOk(cond2)) return CasError(kCasWrongArgumentType);
    const int start = i1 == 0 ? 1 : 0;
    if (CasRsContainsClass(rec, 8 + s2)) return CasError(kCasWrongArgumentType);
    const int mode = ModeFor(s2);
    ExprNode* r = CasCopyTree(rec);
    ExprNode* y1 = CasRealsToExact(CasCopyTree(Right(first)));
    ExprNode* y2 = CasRealsToExact(CasCopyTree(Right(second)));
    if (mode) {
        CasRsRenameSeq(r, mode);
        CasRsRenameSeq(y1, mode);
        CasRsRenameSeq(y2, mode);
    }
    const bool given1 = !IsSymbolic(first), given2 = !IsSymbolic(second);
    ExprNode* e = Normalize(r);
    CasFreeTree(r);
    const bool h0 = CasRsHoldsTerm(e, 0, 0), h1 = CasRsHoldsTerm(e, 0, 1), h2 = CasRsHoldsTerm(e, 0, 2);
    ExprNode* answer = nullptr;
    if (h0 && h1 && !h2) {
        answer = FirstOrderTwoConditions(e, y1, y2, given1, given2, start);
    } else if (h0 && h2) {
        ExprNode* error = nullptr;
        ExprNode* a2 = CasRsTerm(0, 2);
        ExprNode* R = SolveFor(e, a2, &error);
        Free({a2, e});
        if (!R) {
            Free({y1, y2});
            return error;
        }
        R = CasRsSplitConstantFromPower(CasRsSplitConstantFromPower(CasExpandForTerms(R)));
        ExprNode *o1 = nullptr, *o2 = nullptr, *o3 = nullptr;
        const int code = CasRsClassifySecondOrder(R, &o1, &o2, &o3);
        CasFreeTree(R);
        if (code == kCasRsSecondLinear) {
            answer = CasRsSolveSecondLinear(o1, o2, o3, y1, y2, start);
        } else if (code == kCasRsSecondMultiplicative) {
            answer = CasRsSolveSecondMultiplicative(o1, o2, o3, y1, y2, start);
        } else {
            Free({y1, y2});
        }
    } else if (h1 && h2 && !h0) {
        e = ShiftN(e, -1);
        CasRsRenameSeq(e, 4);
        CasRsRenameSeq(e, 6);
        answer = FirstOrderTwoConditions(e, y1, y2, given1, given2, start);
    } else if (h0 || h1 || h2) {
        answer = CasRsExplicitSecond(e, y1, y2, i1, given1, given2, h0 ? 0 : h1 ? 1 : 2);
        CasFreeTree(e);
    } else {
        Free({e, y1, y2});
        return CasError(kCasWrongArgumentType);
    }
    return Finish(answer, rec, mode);
}

// The permutation that makes sequence s1 a and s2 b, as relettering modes.
int ToAB(int s1, int s2, int modes[2]) {
    int count = 0;
    if (s1 != 0) {
        modes[count++] = ModeFor(s1);
        if (s2 == 0) s2 = s1;
        else if (s2 == s1) s2 = 0;
    }
    if (s2 == 2) modes[count++] = 3;
    return count;
}

// b_(n+1) = B with b at the index solved as a recurrence in a, answered in b.
ExprNode* SolveAsB(ExprNode* rhs, ExprNode* c, int start, bool given) {
    ExprNode* eq = CasNewNode2(kExprEqual, CasRsTerm(1, 1), rhs);
    CasRsRenameSeq(eq, 1);
    CasRsRenameSeq(c, 1);
    ExprNode* answer = SolveSingleA(eq, c, start, given);
    CasFreeTree(eq);
    if (IsAnswer(answer) && !CasFindErrorCode(answer)) CasRsRenameSeq(answer, 1);
    return answer;
}

ExprNode* SolveAsA(ExprNode* rhs, ExprNode* c, int start, bool given) {
    ExprNode* eq = CasNewNode2(kExprEqual, CasRsTerm(0, 1), rhs);
    ExprNode* answer = SolveSingleA(eq, c, start, given);
    CasFreeTree(eq);
    return answer;
}

bool FirstLeftIs(const ExprNode* answer, int seq) {
    if (!IsAnswer(answer) || answer->args.first->kind != kExprEqual) return false;
    ExprNode* t = CasRsTerm(seq, 0);
    const bool same = CasTreeEqual(Left(answer->args.first), t);
    CasFreeTree(t);
    return same;
}

ExprNode* System(const ExprNode* recs, const ExprNode* conds) {
    if (!CasHasArgs(recs) || !CasHasArgs(conds) || recs->argc == 0 || conds->argc == 0)
        return CasError(kCasWrongArgumentType);
    if (recs->argc != 2 || conds->argc != 2) return CasError(kCasArgumentCount);
    const ExprNode* c1 = CasNthArg(const_cast<ExprNode*>(conds), 0);
    const ExprNode* c2 = CasNthArg(const_cast<ExprNode*>(conds), 1);
    const ExprNode* r1 = CasNthArg(const_cast<ExprNode*>(recs), 0);
    const ExprNode* r2 = CasNthArg(const_cast<ExprNode*>(recs), 1);
    for (const ExprNode* e : {c1, c2, r1, r2})
        if (e->kind != kExprEqual) return CasError(kCasWrongArgumentType);
    int s1 = 0, i1 = 0, s2 = 0, i2 = 0;
    if (!CasRsInitialName(Left(c1), &s1, &i1, false) || !CasRsInitialName(Left(c2), &s2, &i2, false) ||
        s1 == s2 || i1 != i2 || !ValueOk(c1) || !ValueOk(c2))
        return CasError(kCasWrongArgumentType);
    int modes[2] = {};
    const int count = ToAB(s1, s2, modes);
    ExprNode* all = CasNewNode2(kExprList, CasCopyTree(recs), CasNewNode2(kExprList, CasRealsToExact(CasCopyTree(Right(c1))),
                                                                              CasRealsToExact(CasCopyTree(Right(c2)))));
    for (int i = 0; i < count; ++i) CasRsRenameSeq(all, modes[i]);
    ExprNode* rs = CasNthArg(all, 0);
    ExprNode* cs = CasNthArg(all, 1);
    const int start = i1 == 0 ? 1 : 0;
    const bool givenA = !IsSymbolic(c1), givenB = !IsSymbolic(c2);
    ExprNode* ea = Normalize(CasNthArg(rs, 0));
    ExprNode* eb = Normalize(CasNthArg(rs, 1));
    const auto finishError = [&](int code) {
        Free({ea, eb, all});
        return CasError(code);
    };
    if (CasRsContainsClass(ea, 11) || CasRsContainsClass(eb, 11)) return finishError(kCasWrongArgumentType);
    const bool a1InA = CasRsHoldsTerm(ea, 0, 1), b1InA = CasRsHoldsTerm(ea, 1, 1);
    const bool a1InB = CasRsHoldsTerm(eb, 0, 1), b1InB = CasRsHoldsTerm(eb, 1, 1);
    if (!(a1InA && !b1InA && b1InB && !a1InB)) {
        if (a1InB && !b1InB && b1InA && !a1InA) std::swap(ea, eb);
        else return finishError(kCasWrongArgumentType);
    }
    ExprNode* error = nullptr;
    ExprNode* a1 = CasRsTerm(0, 1);
    ExprNode* b1 = CasRsTerm(1, 1);
    ExprNode* A = SolveFor(ea, a1, &error);
    ExprNode* B = A ? SolveFor(eb, b1, &error) : nullptr;
    Free({a1, b1, ea, eb});
    if (!A || !B) {
        Free({A, B, all});
        return error;
    }
    ExprNode* ca = CasCopyTree(CasNthArg(cs, 0));
    ExprNode* cb = CasCopyTree(CasNthArg(cs, 1));
    const bool aHoldsB = CasRsHoldsTerm(A, 1, 0), bHoldsA = CasRsHoldsTerm(B, 0, 0);
    ExprNode* answer = nullptr;
    if (aHoldsB && bHoldsA) {
        A = CasExpandForTerms(A);
        B = CasExpandForTerms(B);
        ExprNode *al = nullptr, *be = nullptr, *s = nullptr, *ga = nullptr, *de = nullptr, *t = nullptr;
        const int codeA = CasRsClassifySystemRow(A, &al, &be, &s);
        const int codeB = CasRsClassifySystemRow(B, &ga, &de, &t);
        if (!codeA || !codeB) {
            Free({al, be, s, ga, de, t, ca, cb});
        } else if (codeA == kCasRsSystemForced || codeB == kCasRsSystemForced) {
            answer = CasRsSolveSystemForced(al, be, s, ga, de, t, ca, cb, start);
        } else {
            Free({s, t});
            answer = CasRsSolveSystem(al, be, ga, de, ca, cb, start);
        }
        Free({A, B});
    } else {
        // One recurrence does not need the other: it is solved first and
        // its solution put into the other.
        const bool bFirst = aHoldsB;
        ExprNode* firstAnswer = bFirst ? SolveAsB(B, cb, start, givenB) : SolveAsA(A, ca, start, givenA);
        if (!FirstLeftIs(firstAnswer, bFirst ? 1 : 0)) {
            CasFreeTree(firstAnswer);
            Free({bFirst ? A : B, bFirst ? ca : cb});
        } else {
            ExprNode* term = CasRsTerm(bFirst ? 1 : 0, 0);
            ExprNode* other = CasSubstituteEvaluate(bFirst ? A : B, term, Right(firstAnswer->args.first));
            CasFreeTree(term);
            ExprNode* secondAnswer = bFirst ? SolveAsA(other, ca, start, givenA) : SolveAsB(other, cb, start, givenB);
            if (FirstLeftIs(secondAnswer, bFirst ? 0 : 1)) {
                answer = CasNewLeaf(kExprList, 0);
                ExprNode* an = bFirst ? secondAnswer : firstAnswer;
                ExprNode* bn = bFirst ? firstAnswer : secondAnswer;
                CasAppendArg(answer, CasCopyTree(an->args.first));
                CasAppendArg(answer, CasCopyTree(bn->args.first));
            }
            Free({firstAnswer, secondAnswer});
        }
    }
    CasFreeTree(all);
    if (IsAnswer(answer) && !CasFindErrorCode(answer))
        for (int i = count - 1; i >= 0; --i) CasRsRenameSeq(answer, modes[i]);
    return Finish(answer, recs, 0);
}

}  // namespace

int CasRsConditionsAgree(const ExprNode* expr, const ExprNode* y1, const ExprNode* y2, int start) {
    ExprNode* r = AtIndex(expr, start ? 0 : 1, y1, y2);
    r = CasSimplifyLight(r);
    const int agree = CasIsZero(r) ? 1 : 0;
    CasFreeTree(r);
    return agree;
}

ExprNode* CasRsExplicitFirst(const ExprNode* expr, ExprNode* value, int index, bool given, int mode) {
    return CasRsExplicitSecond(expr, value, nullptr, index, given, false, mode);
}

ExprNode* CasRsExplicitSecond(const ExprNode* expr, ExprNode* value1, ExprNode* value2, int index1,
                              bool given1, bool given2, int mode) {
    ExprNode* error = nullptr;
    ExprNode* name = CasRsTerm(0, mode);
    ExprNode* g = SolveFor(expr, name, &error);
    CasFreeTree(name);
    if (!g) {
        Free({value1, value2});
        return error;
    }
    const auto agrees = [&g, mode](int at, const ExprNode* value) {
        ExprNode* v = SubstN(CasCopyTree(g), CasInteger(static_cast<std::int16_t>(at - mode)));
        ExprNode* d = CasSimplifyLight(CasSub(v, CasCopyTree(value)));
        const bool zero = CasIsZero(d);
        CasFreeTree(d);
        return zero;
    };
    const bool ok = (!given1 || agrees(index1, value1)) && (!given2 || !value2 || agrees(index1 + 1, value2));
    Free({value1, value2});
    if (!ok) {
        CasFreeTree(g);
        return CasError(kCasDomain);
    }
    if (mode) g = ShiftN(g, -mode);
    return CasRsAnswer(g);
}

ExprNode* CasFnRSolve(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc < 2 || node->argc > 3) return CasFreeAndError(node, kCasArgumentCount);
    node = CasRsTypedInitials(node);
    const ExprNode* first = CasNthArg(node, 0);
    const ExprNode* second = CasNthArg(node, 1);
    ExprNode* r = nullptr;
    if (node->argc == 3) {
        const ExprNode* third = CasNthArg(node, 2);
        if (first->kind != kExprEqual || second->kind != kExprEqual || third->kind != kExprEqual)
            r = CasError(kCasWrongArgumentType);
        else
            r = Three(first, second, third);
    } else if (first->kind == kExprEqual && second->kind == kExprEqual) {
        r = Single(first, second);
    } else if (first->kind == kExprList && second->kind == kExprList) {
        r = System(first, second);
    } else {
        r = CasError(kCasWrongArgumentType);
    }
    CasFreeTree(node);
    return r;
}

}  // namespace tl
