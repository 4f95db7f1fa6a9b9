#include "algebra/calculus/cas_series_table.h"

#include <vector>

#include "algebra/calculus/cas_sigma.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_num_den.h"

namespace tl {

namespace {

constexpr std::uint8_t kLn = 19, kFactorial = 33;
constexpr int kLess = 2, kGreater = 1;

bool Holds(const ExprNode* t, const ExprNode* var) {
    return CasContainsSubexpr(var, t) != 0;
}

bool IsFactorialOf(const ExprNode* d, const ExprNode* k) {
    return d->kind == kFactorial && CasHasArgs(d) && CasTreeEqual(d->args.first, k);
}

// (-1)^(1 - k), in whichever form the evaluator left it.
bool IsAlternatingOneMinusK(const ExprNode* t, const ExprNode* k) {
    if (t->kind != kExprPower || !CasIsMinusOne(t->args.first)) return false;
    ExprNode* want = CasSub(CasOne(), CasCopyTree(k));
    const bool same = CasTreeEqual(want, t->args.rest->node);
    CasFreeTree(want);
    return same;
}

// A power of an even integer exponent at most 255: the base and exponent.
bool EvenPower(const ExprNode* t, const ExprNode** base, int* m) {
    if (t->kind != kExprPower || !CasSmallIntegerValue(t->args.rest->node, m)) return false;
    if (*m <= 0 || (*m % 2) != 0) return false;
    *base = t->args.first;
    return true;
}

bool EqualsLinear(const ExprNode* t, const ExprNode* k, int a, int b) {
    ExprNode* want = CasAdd(CasMul(CasIntegerFromLong(a), CasCopyTree(k)), CasIntegerFromLong(b));
    const bool same = CasTreeEqual(want, t);
    CasFreeTree(want);
    return same;
}

ExprNode* Ln2() {
    return CasEvaluate(CasNewNode1(kLn, CasTwo()));
}

// The constant of the table row; m the even exponent (0 for the others).
ExprNode* RowConstant(int code, int m) {
    ExprNode* f = CasEvaluate(CasNewNode1(kFactorial, CasIntegerFromLong(m)));
    const auto pim = [m] { return CasPow(CasPi(), CasIntegerFromLong(m)); };
    const auto twoTo = [](int e) { return CasPow(CasTwo(), CasIntegerFromLong(e)); };
    ExprNode* c = nullptr;
    switch (code) {
        case 1:
            c = CasDiv(CasPow(CasTwoPi(), CasIntegerFromLong(m)), CasMul(CasTwo(), CasCopyTree(f)));
            break;
        case 2:
        case 12:
            c = CasDiv(CasMul(CasSub(twoTo(m), CasOne()), pim()), CasMul(CasTwo(), CasCopyTree(f)));
            break;
        case 3: c = CasDiv(CasMul(CasSub(twoTo(m - 1), CasOne()), pim()), CasCopyTree(f)); break;
        case 4: c = CasEuler(); break;
        case 5: c = CasDiv(CasOne(), CasEuler()); break;
        case 6: c = Ln2(); break;
        case 66: c = CasMul(CasMinusOne(), Ln2()); break;
        case 7: c = CasDiv(CasPi(), CasIntegerFromLong(4)); break;
        case 8:
            c = CasDiv(CasAdd(CasDiv(CasPi(), CasPow(CasThree(), CasHalf())), Ln2()), CasThree());
            break;
        case 9: c = CasSub(CasMul(CasTwo(), Ln2()), CasOne()); break;
        case 10: c = CasMul(CasFive(), CasEuler()); break;
        case 11: c = CasMul(CasIntegerFromLong(15), CasEuler()); break;
        default: c = CasZero(); break;
    }
    CasFreeTree(f);
    if (code == 1 || code == 2 || code == 3 || code == 12) c = CasMul(c, CasBernoulliAbs(m));
    if (code == 12) c = CasSub(c, CasOne());
    return c;
}

ExprNode* Recognised(std::int32_t* code, int value, ExprNode* r) {
    *code = value;
    return r;
}

ExprNode* SingleTerm(ExprNode* term, ExprNode* k, ExprNode* lower, std::int32_t* code) {
    *code = 0;
    ExprNode *n = nullptr, *d = nullptr;
    CasSplitTermFraction(CasToSingleFraction(CasRealsToExact(CasCopyTree(term))), &n, &d);
    int row = 0, m = 0;
    ExprNode* c = nullptr;
    ExprNode* answer = nullptr;
    if (Holds(n, k)) {
        ExprNode* q = CasExpandForTerms(CasDiv(CasCopyTree(n), CasPow(CasMinusOne(), CasCopyTree(k))));
        if (!Holds(q, k)) {
            ExprNode* less = CasSub(CasCopyTree(d), CasOne());
            if (IsFactorialOf(d, k)) {
                row = 5;
            } else if (d->kind == kExprPlus && EqualsLinear(d, k, 2, 1)) {
                row = 7;
            } else if (d->kind == kExprPlus && EqualsLinear(d, k, 3, 1)) {
                row = 8;
            } else if (d->kind == kExprPlus && CasTreeEqual(less, k)) {
                row = 6;
            } else if (CasTreeEqual(d, k)) {
                row = 66;
            }
            CasFreeTree(less);
            c = q;
        } else {
            CasFreeTree(q);
            if (IsFactorialOf(d, k)) {
                ExprNode* q3 = CasExpandForTerms(CasDiv(CasCopyTree(n), CasPow(CasCopyTree(k), CasThree())));
                if (!Holds(q3, k)) {
                    row = 10;
                    c = q3;
                } else {
                    CasFreeTree(q3);
                    ExprNode* q4 = CasExpandForTerms(
                        CasDiv(CasCopyTree(n), CasPow(CasAdd(CasCopyTree(k), CasOne()), CasThree())));
                    if (!Holds(q4, k)) {
                        row = 11;
                        c = q4;
                    } else {
                        CasFreeTree(q4);
                    }
                }
            }
        }
    } else {
        // The denominator's factors free of k go to the numerator.
        ExprNode* free = CasOne();
        ExprNode* rest = CasOne();
        if (d->kind == kExprTimes) {
            for (int i = 0; i < d->argc; ++i) {
                ExprNode* f = CasCopyTree(CasNthArg(d, i));
                if (Holds(f, k)) {
                    rest = CasMul(rest, f);
                } else {
                    free = CasMul(free, f);
                }
            }
        } else if (Holds(d, k)) {
            CasFreeTree(rest);
            rest = CasCopyTree(d);
        } else {
            CasFreeTree(free);
            free = CasCopyTree(d);
        }
        c = CasDiv(CasCopyTree(n), free);
        const ExprNode* base = nullptr;
        if (EvenPower(rest, &base, &m)) {
            if (CasTreeEqual(base, k)) {
                row = 1;
            } else if (EqualsLinear(base, k, 2, -1)) {
                row = 2;
            } else if (EqualsLinear(base, k, 2, 1)) {
                row = 12;
            }
        } else if (rest->kind == kExprTimes && rest->argc == 2 && EvenPower(CasNthArg(rest, 1), &base, &m) &&
                   CasTreeEqual(base, k) && IsAlternatingOneMinusK(CasNthArg(rest, 0), k)) {
            row = 3;
        } else if (IsFactorialOf(rest, k)) {
            row = 4;
        } else if (rest->kind == kExprTimes && rest->argc == 3 && IsAlternatingOneMinusK(CasNthArg(rest, 0), k) &&
                   CasTreeEqual(CasNthArg(rest, 1), k) && EqualsLinear(CasNthArg(rest, 2), k, 1, 1)) {
            row = 9;
        }
        if (!row && (CasIsOne(lower) || CasCompareWithOne(lower) == kGreater)) {
            const bool linearPower = rest->kind == kExprPower && CasCompareWithOne(rest->args.rest->node) == kLess &&
                                     CasIsPolyInVar(rest->args.first, k) && CasPolyDegree(rest->args.first, k) == 1;
            const bool linear = CasIsPolyInVar(rest, k) && CasPolyDegree(rest, k) == 1;
            if (linearPower || linear) {
                answer = Recognised(code, 1, CasMul(CasCopyTree(c), CasPlusInfinity()));
            } else {
                ExprNode* at = CasAdd(CasCopyTree(k), CasCopyTree(lower));
                ExprNode* shifted = CasSubstituteEvaluate(CasCopyTree(term), k, at);
                CasFreeTree(at);
                std::int32_t inner = 0;
                ExprNode* r = CasSigmaCore(shifted, CasCopyTree(k), CasZero(), &inner, nullptr, 0);
                if (inner) answer = Recognised(code, 1, r);
                else CasFreeTree(r);
            }
        }
        CasFreeTree(rest);
    }
    CasFreeTree(n);
    CasFreeTree(d);
    if (answer || !row) {
        CasFreeTree(c);
        return answer;
    }
    if (m > 255) {
        CasFreeTree(c);
        return nullptr;
    }
    const int s0 = (row == 4 || row == 5 || row == 6 || row == 7 || row == 8 || row == 10 || row == 11) ? 0 : 1;
    ExprNode* closed = CasMul(c, RowConstant(row, m));
    if (!CasIsIntegerN(lower, s0)) {
        std::int32_t fail = 0;
        ExprNode* head = CasSumTerms(CasCopyTree(term), CasCopyTree(k), CasIntegerFromLong(s0),
                                     CasSub(CasCopyTree(lower), CasOne()), &fail);
        if (fail) {
            CasFreeTree(head);
            CasFreeTree(closed);
            return nullptr;
        }
        closed = CasSub(closed, head);
    }
    *code = row == 66 ? 6 : row;
    return closed;
}

}  // namespace

bool CasLeadingSignNegative(const ExprNode* e) {
    if (CasIsNumber(e)) return CasIsNegativeSign(e) != 0;
    if (e->kind == kExprComplex) {
        const ExprNode* re = e->args.first;
        return CasIsZero(re) ? CasIsNegativeSign(e->args.rest->node) != 0 : CasIsNegativeSign(re) != 0;
    }
    if ((e->kind == kExprPlus || e->kind == kExprTimes) && CasHasArgs(e))
        return CasLeadingSignNegative(e->args.first);
    return false;
}

void CasSplitTermFraction(ExprNode* term, ExprNode** num, ExprNode** den) {
    if (term->kind == kExprRational) {
        *num = CasCopyTree(term->args.first);
        *den = CasCopyTree(term->args.rest->node);
        CasFreeTree(term);
        return;
    }
    if (term->kind == kExprPower && CasLeadingSignNegative(term->args.rest->node)) {
        ExprNode* e = CasMul(CasMinusOne(), CasCopyTree(term->args.rest->node));
        *num = CasOne();
        *den = CasIsZero(e) ? (CasFreeTree(e), CasOne())
                            : CasIsOne(e) ? (CasFreeTree(e), CasCopyTree(term->args.first))
                                          : CasPow(CasCopyTree(term->args.first), e);
        CasFreeTree(term);
        return;
    }
    if (term->kind == kExprTimes) {
        ExprNode* n = CasOne();
        ExprNode* d = CasOne();
        for (int i = 0; i < term->argc; ++i) {
            ExprNode *fn = nullptr, *fd = nullptr;
            CasSplitTermFraction(CasCopyTree(CasNthArg(term, i)), &fn, &fd);
            n = CasMul(n, fn);
            d = CasMul(d, fd);
        }
        CasFreeTree(term);
        *num = n;
        *den = d;
        return;
    }
    *num = term;
    *den = CasOne();
}

ExprNode* CasBernoulliAbs(int n) {
    std::vector<ExprNode*> b;
    b.push_back(CasOne());
    b.push_back(CasMinusHalf());
    for (int m = 2; m <= n; ++m) {
        ExprNode* sum = CasZero();
        ExprNode* binom = CasOne();  // nCr(m + 1, j)
        for (int j = 0; j < m; ++j) {
            sum = CasAdd(sum, CasMul(CasCopyTree(binom), CasCopyTree(b[j])));
            binom = CasDiv(CasMul(binom, CasIntegerFromLong(m + 1 - j)), CasIntegerFromLong(j + 1));
        }
        CasFreeTree(binom);
        b.push_back(CasDiv(sum, CasIntegerFromLong(-(m + 1))));
    }
    ExprNode* r = CasCopyTree(b[n < 0 ? 0 : n]);
    for (ExprNode* t : b) CasFreeTree(t);
    return CasEvaluate(CasNewNode1(kExprAbs, r));
}

ExprNode* CasSigmaCore(ExprNode* term, ExprNode* var, ExprNode* lower, std::int32_t* code,
                       ExprNode** rest, int topLevel) {
    *code = 0;
    if (rest) *rest = nullptr;
    ExprNode* result = nullptr;
    if (topLevel && term->kind == kExprPlus) {
        ExprNode* sum = CasZero();
        ExprNode* left = CasZero();
        for (int i = 0; i < term->argc; ++i) {
            std::int32_t c = 0;
            ExprNode* addend = CasNthArg(term, i);
            ExprNode* r = CasSigmaCore(CasCopyTree(addend), CasCopyTree(var), CasCopyTree(lower), &c, nullptr, 0);
            if (c) sum = CasAdd(sum, r);
            else left = CasAdd(left, CasCopyTree(addend));
        }
        if (!CasIsZero(sum) && sum->kind != kExprError) {
            *code = 1;
            if (rest && !CasIsZero(left)) *rest = left;
            else CasFreeTree(left);
            result = sum;
        } else {
            CasFreeTree(sum);
            CasFreeTree(left);
        }
    } else {
        result = SingleTerm(term, var, lower, code);
        if (!*code) {
            CasFreeTree(result);
            result = nullptr;
        }
    }
    CasFreeTree(term);
    CasFreeTree(var);
    CasFreeTree(lower);
    return result;
}

}  // namespace tl
