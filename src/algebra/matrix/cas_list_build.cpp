#include "algebra/matrix/cas_list_build.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_list_edit.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/matrix/cas_mat_shape_fns.h"
#include "algebra/matrix/cas_sort.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_tree_utils.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprSubtract = 121;
constexpr std::uint8_t kExprDivide = 122;
// The Assistant's term node: each term of a sum or product stays as entered.
constexpr std::uint8_t kExprAssistTerm = 125;

ExprNode* Undefined() {
    return CasNewLeaf(kExprUndefined, 0);
}

ExprNode* NewList() {
    return CasNewLeaf(kExprList, 0);
}

// -1, 0 or 1 for a value that approximates to a real or a signed infinity;
// 2 otherwise. x consumed.
int ApproxSign(ExprNode* x) {
    ExprNode* v = CasApproximate(x);
    int sign = 2;
    if (v->kind == kExprReal) {
        BcdReal r = v->real;
        const int flags = BcdSignFlags(r);
        sign = flags == 1 ? 0 : flags == 2 ? -1 : flags == 4 ? 1 : 2;
    } else if (CasIsPlusInfinity(v)) {
        sign = 1;
    } else if (CasIsMinusInfinity(v)) {
        sign = -1;
    }
    CasFreeTree(v);
    return sign;
}

bool IsRelationListOrMatrix(const ExprNode* x) {
    return CasIsRelationOrError(x) || x->kind == kExprList || x->kind == kExprMatrix;
}

// --- seq -------------------------------------------------------------------------------

struct SeqParts {
    const ExprNode* expr;
    const ExprNode* var;
};

// Restores the piecewise keep the integer path clears.
class PiecewiseHoldOff {
public:
    PiecewiseHoldOff() : saved_(CasGlobals().modes.piecewiseKeep) { CasGlobals().modes.piecewiseKeep = false; }
    ~PiecewiseHoldOff() { CasGlobals().modes.piecewiseKeep = saved_; }
    PiecewiseHoldOff(const PiecewiseHoldOff&) = delete;
    PiecewiseHoldOff& operator=(const PiecewiseHoldOff&) = delete;

private:
    bool saved_;
};

ExprNode* SeqElement(const SeqParts& s, const ExprNode* value) {
    ExprNode* e = CasCopyTree(s.expr);
    if (CasAssistantOn()) {
        CasReplaceAll(&e, s.var, value);
        return e;
    }
    return CasSubstituteEvaluate(e, s.var, value);
}

bool SmallInteger(const ExprNode* x, int* v) {
    return x->kind == kExprInteger && CasSmallIntegerValue(x, v);
}

void SeqIntegers(const SeqParts& s, int a, int b, int step, ExprNode* out) {
    PiecewiseHoldOff hold;
    for (long v = a; step > 0 ? v <= b : v >= b; v += step) {
        CasPollBreak();
        ExprNode* value = CasIntegerFromLong(static_cast<std::int32_t>(v));
        CasAppendArg(out, SeqElement(s, value));
        CasFreeTree(value);
    }
}

// Elements while keepGoing(current) holds, current growing by the step.
template <typename Test>
void SeqWhile(const SeqParts& s, const ExprNode* start, const ExprNode* step, ExprNode* out,
              Test keepGoing) {
    ExprNode* current = CasCopyTree(start);
    while (keepGoing(current)) {
        CasPollBreak();
        CasAppendArg(out, SeqElement(s, current));
        current = CasAdd(current, CasCopyTree(step));
    }
    CasFreeTree(current);
}

// The elements of seq into out, or an error code.
int SeqFill(const SeqParts& s, const ExprNode* start, const ExprNode* end, ExprNode* step,
            ExprNode* out) {
    int a = 0;
    int b = 0;
    int k = 0;
    if (SmallInteger(start, &a) && SmallInteger(end, &b) && SmallInteger(step, &k)) {
        if ((b - a) / k < 0) return kCasDomain;
        SeqIntegers(s, a, b, k, out);
        return 0;
    }
    ExprNode* approxStep = CasApproximate(CasCopyTree(step));
    const bool realStep = approxStep->kind == kExprReal;
    const bool plus = CasIsPlusInfinity(approxStep) != 0;
    const bool minus = CasIsMinusInfinity(approxStep) != 0;
    const bool other = !realStep && (approxStep->kind == kExprInfinity || approxStep->kind == kExprError ||
                                     approxStep->kind == kExprUndefined);
    CasFreeTree(approxStep);
    if (realStep || plus || minus || other) {
        const int d = ApproxSign(CasSub(CasCopyTree(end), CasCopyTree(start)));
        if (d == 2) return kCasDomain;
        if (plus || minus || other) {
            if ((plus && d >= 0) || (minus && d <= 0)) CasAppendArg(out, SeqElement(s, start));
            return 0;
        }
        const int stepSign = ApproxSign(CasCopyTree(step));
        if (d * stepSign < 0) return kCasDomain;
        const bool up = CasIsPositive(step) != 0;
        SeqWhile(s, start, step, out, [&](const ExprNode* current) {
            const int sign = up ? ApproxSign(CasSub(CasCopyTree(end), CasCopyTree(current)))
                                : ApproxSign(CasSub(CasCopyTree(current), CasCopyTree(end)));
            return sign == 0 || sign == 1;
        });
        return 0;
    }
    // A symbolic step: how many steps remain, from the factored quotient.
    const auto remaining = [&](const ExprNode* current) {
        ExprNode* q = CasDiv(CasSub(CasCopyTree(end), CasCopyTree(current)), CasCopyTree(step));
        return ApproxSign(CasFactorNumDen(q));
    };
    if (remaining(start) == 2) return kCasDomain;
    SeqWhile(s, start, step, out, [&](const ExprNode* current) {
        const int r = remaining(current);
        return r == 0 || r == 1;
    });
    return 0;
}

ExprNode* Seq(ExprNode* node) {
    if (node->argc < 4 || node->argc > 5) return CasAttachError(node, kCasArgumentCount);
    if (CasNthArg(node, 1)->kind != kExprName) return CasFreeAndError(node, kCasWrongArgumentType);
    if (node->argc == 5) {
        CasSetNthArg(node, 4, CasRealsToExact(CasNthArg(node, 4)));
        const ExprNode* step = CasNthArg(node, 4);
        if (IsRelationListOrMatrix(step)) return CasFreeAndError(node, kCasWrongArgumentType);
        if (CasIsZero(step)) return CasFreeAndError(node, kCasDomain);
    } else {
        CasAppendArg(node, CasOne());
    }
    for (int i = 2; i <= 3; ++i) CasSetNthArg(node, i, CasRealsToExact(CasNthArg(node, i)));
    const ExprNode* expr = CasNthArg(node, 0);
    if (CasIsRelationOrError(expr) || expr->kind == kExprList ||
        IsRelationListOrMatrix(CasNthArg(node, 2)) || IsRelationListOrMatrix(CasNthArg(node, 3)))
        return CasFreeAndError(node, kCasWrongArgumentType);
    for (int i = 2; i <= 4; ++i)
        if (CasNthArg(node, i)->kind == kExprError) return CasFreeAndError(node, kCasWrongArgumentType);
    const SeqParts s{expr, CasNthArg(node, 1)};
    ExprNode* out = NewList();
    const int code = SeqFill(s, CasNthArg(node, 2), CasNthArg(node, 3), CasNthArg(node, 4), out);
    CasFreeTree(node);
    if (code) return CasFreeAndError(out, code);
    if (!CasHasArgs(out)) return CasFreeAndError(out, kCasDomain);
    out->flags |= kExprFlagEvaluated;
    return out;
}

// --- sum and prod ----------------------------------------------------------------------

ExprNode* AssistTerm(ExprNode* x) {
    return CasNewNode1Raw(kExprAssistTerm, x);
}

// Terms joined from the left by nodes of `kind` and evaluated: by the
// Assistant's evaluator with every term wrapped, else by the evaluator.
ExprNode* EvaluateChain(int kind, std::vector<ExprNode*>& terms) {
    const bool assist = CasAssistantOn() != 0;
    ExprNode* chain = nullptr;
    for (ExprNode* t : terms) {
        if (assist) t = AssistTerm(t);
        chain = chain ? CasNewNode2(kind, chain, t) : t;
    }
    terms.clear();
    return assist ? CasAssistEvalTree(chain) : CasEvaluate(chain);
}

ExprNode* SumOrProd(ExprNode* node, bool product) {
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    const int chainKind = product ? kExprTimes : kExprPlus;
    if (node->argc == 1) {
        ExprNode* list = CasUnwrap(node);
        if (!CasIsDataList(list)) return CasFreeAndError(list, kCasWrongArgumentType);
        std::vector<ExprNode*> terms;
        for (ExprNode* x : CasListArgs(list)) terms.push_back(CasCopyTree(x));
        CasFreeTree(list);
        return EvaluateChain(chainKind, terms);
    }
    ExprNode* data = nullptr;
    ExprNode* freqs = nullptr;
    CasSplitBinary(node, &data, &freqs);
    if (!CasIsDataList(data) || !CasIsDataList(freqs)) {
        const bool lengths = data->kind == kExprList && freqs->kind == kExprList &&
                             data->argc != freqs->argc && data->argc && freqs->argc;
        return CasFreeAndError2(data, freqs, lengths ? kCasInvalidDimension : kCasWrongArgumentType);
    }
    if (data->argc != freqs->argc) return CasFreeAndError2(data, freqs, kCasInvalidDimension);
    const std::vector<ExprNode*> xs = CasListArgs(data);
    const std::vector<ExprNode*> fs = CasListArgs(freqs);
    for (ExprNode* f : fs)
        if (CasIsNegative(f) || CasContainsKind(f, kExprComplex))
            return CasFreeAndError2(data, freqs, kCasDomain);
    const int termKind = product ? kExprPower : kExprTimes;
    std::vector<ExprNode*> terms;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (CasIsZero(fs[i])) continue;
        ExprNode* x = CasCopyTree(xs[i]);
        ExprNode* f = CasCopyTree(fs[i]);
        // The first term is computed at once, the others wait in the chain.
        if (terms.empty() && !CasAssistantOn())
            terms.push_back(product ? CasPow(x, f) : CasMul(x, f));
        else
            terms.push_back(CasNewNode2(termKind, x, f));
    }
    CasFreeTree(data);
    CasFreeTree(freqs);
    if (terms.empty()) return Undefined();
    return EvaluateChain(chainKind, terms);
}

// --- cuml, delta list, percent -------------------------------------------------------

ExprNode* EvaluateList(ExprNode* list) {
    return CasAssistantOn() ? CasAssistEvalTree(list) : CasEvaluate(list);
}

ExprNode* Cuml(ExprNode* node) {
    ExprNode* list = CasUnwrap(node);
    if (!list || list->kind != kExprList || CasHasStringArg(list))
        return CasFreeAndError(list, kCasWrongArgumentType);
    if (!CasHasArgs(list)) return list;
    if (CasAnyArg(list, CasIsBadListElement)) return CasFreeAndError(list, kCasWrongArgumentType);
    ExprNode* out = NewList();
    const std::vector<ExprNode*> xs = CasListArgs(list);
    for (std::size_t i = 1; i <= xs.size(); ++i)
        CasAppendArg(out, CasChainOfCopies(kExprPlus, xs.data(), static_cast<int>(i)));
    CasFreeTree(list);
    return EvaluateList(out);
}

ExprNode* DeltaList(ExprNode* node) {
    ExprNode* list = CasUnwrap(node);
    if (!list || list->kind != kExprList || !CasHasArgs(list) || CasHasStringArg(list))
        return CasFreeAndError(list, kCasWrongArgumentType);
    if (list->argc < 2) return CasFreeAndError(list, kCasInvalidDimension);
    if (CasAnyArg(list, CasIsBadListElement)) return CasFreeAndError(list, kCasWrongArgumentType);
    const std::vector<ExprNode*> xs = CasListArgs(list);
    const bool assist = CasAssistantOn() != 0;
    ExprNode* out = NewList();
    for (std::size_t i = 1; i < xs.size(); ++i) {
        ExprNode* a = CasCopyTree(xs[i]);
        ExprNode* b = CasCopyTree(xs[i - 1]);
        CasAppendArg(out, assist ? CasNewNode2(kExprSubtract, a, b) : CasSub(a, b));
    }
    CasFreeTree(list);
    out->flags |= kExprFlagEvaluated;
    return out;
}

ExprNode* Percent(ExprNode* node) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    ExprNode* list = CasUnwrap(node);
    if (!CasIsDataList(list)) return CasFreeAndError(list, kCasWrongArgumentType);
    const std::vector<ExprNode*> xs = CasListArgs(list);
    for (ExprNode* x : xs) {
        ExprNode* v = CasApproximate(CasCopyTree(x));
        const bool unsignedInfinity = CasIsUnsignedInfinity(v) != 0;
        CasFreeTree(v);
        const int sign = unsignedInfinity ? 1 : ApproxSign(CasCopyTree(x));
        if (sign == -1 || sign == 2) return CasFreeAndError(list, kCasDomain);
    }
    ExprNode* sum = CasEvaluate(CasChainOfCopies(kExprPlus, xs.data(), static_cast<int>(xs.size())));
    ExprNode* result = nullptr;
    if (CasIsZero(sum)) {
        result = Undefined();
    } else if (CasIsUnsignedInfinity(sum)) {
        result = NewList();
        for (std::size_t i = 0; i < xs.size(); ++i) CasAppendArg(result, CasInfinity());
        result->flags |= kExprFlagEvaluated;
    } else if (sum->kind == kExprInfinity) {
        result = CasError(kCasDomain);
    } else {
        const bool assist = CasAssistantOn() != 0;
        ExprNode* shares = NewList();
        for (ExprNode* x : xs)
            CasAppendArg(shares, assist ? CasNewNode2(kExprDivide, CasCopyTree(x), CasCopyTree(sum))
                                        : CasDiv(CasCopyTree(x), CasCopyTree(sum)));
        ExprNode* hundred = CasIntegerFromByte(100);
        result = assist ? CasAssistEvalTree(CasNewNode2(kExprTimes, shares, hundred))
                        : CasMul(shares, hundred);
    }
    CasFreeTree(sum);
    CasFreeTree(list);
    return result;
}

// --- subList, rotate, shift ----------------------------------------------------------

// Argument n made exact and read as a small integer; 43 for a relation, list
// or matrix, 16 for anything that is not an integer of 16 bits.
int ReadBound(ExprNode* node, int n, int* value) {
    if (IsRelationListOrMatrix(CasNthArg(node, n))) return kCasWrongArgumentType;
    CasSetNthArg(node, n, CasRealsToExact(CasNthArg(node, n)));
    return SmallInteger(CasNthArg(node, n), value) ? 0 : kCasDomain;
}

// Elements first..last (1-based) of the list, as a new list; list kept.
ExprNode* Slice(ExprNode* list, int first, int last) {
    ExprNode* out = NewList();
    for (int i = first; i <= last; ++i) CasAppendArg(out, CasCopyArg(list, i - 1));
    out->flags |= kExprFlagEvaluated;
    return out;
}

ExprNode* SubList(ExprNode* node) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    if (node->argc < 1 || node->argc > 3) return CasAttachError(node, kCasArgumentCount);
    const ExprNode* list = CasNthArg(node, 0);
    if (list->kind != kExprList || !CasHasArgs(list)) return CasFreeAndError(node, kCasWrongArgumentType);
    const int n = list->argc;
    int s = 1;
    int e = n;
    int code = 0;
    if (node->argc >= 2) code = ReadBound(node, 1, &s);
    if (!code && node->argc == 3) code = ReadBound(node, 2, &e);
    if (!code && (s < 1 || s > e || e > n)) code = kCasDomain;
    if (code) return CasFreeAndError(node, code);
    ExprNode* out = Slice(CasNthArg(node, 0), s, e);
    CasFreeTree(node);
    return out;
}

// The count of rotate and shift: 0 with *count an exact integer node (a
// copy), or an error code.
int ReadCount(ExprNode* node, ExprNode** count) {
    CasArgToExact(node, 1);
    const ExprNode* n = CasNthArg(node, 1);
    if (CasIsRelation(n) || CasIsNoSolutionOrIdentity(n) || n->kind == kExprString || n->kind == kExprList ||
        n->kind == kExprMatrix || CasTreeAny(n, CasIsLogicKind))
        return kCasWrongArgumentType;
    if (n->kind != kExprInteger) return kCasDomain;
    *count = CasCopyTree(n);
    return 0;
}

ExprNode* RotateOrShift(ExprNode* node, bool shift) {
    if (shift && CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    if (CasNthArg(node, 0)->kind != kExprList) return CasFreeAndError(node, kCasWrongArgumentType);
    ExprNode* count = nullptr;
    if (node->argc == 2) {
        if (const int code = ReadCount(node, &count)) return CasFreeAndError(node, code);
        CasDropLastArg(node);
    }
    ExprNode* list = CasUnwrap(node);
    const int m = list->argc;
    if (m == 0) {
        CasFreeTree(count);
        return list;
    }
    if (!shift) {
        int k = m - 1;
        if (count) {
            // count mod m, the remainder's sign corrected
            ExprNode* mm = CasIntegerFromLong(m);
            ExprNode* q = CasNumberFloor(CasDiv(CasCopyTree(count), CasCopyTree(mm)));
            ExprNode* r = CasSub(count, CasMul(mm, q));
            CasSmallIntegerValue(r, &k);
            CasFreeTree(r);
            k %= m;
            if (k < 0) k += m;
        }
        ExprNode* out = Slice(list, k + 1, m);
        for (int i = 1; i <= k; ++i) CasAppendArg(out, CasCopyArg(list, i - 1));
        CasFreeTree(list);
        return out;
    }
    int n = -1;
    bool beyond = false;
    if (count) {
        beyond = !CasSmallIntegerValue(count, &n);
        CasFreeTree(count);
    }
    if (n == 0 && !beyond) return list;
    if (beyond || n >= m || -n >= m) {
        ExprNode* out = NewList();
        for (int i = 0; i < m; ++i) CasAppendArg(out, Undefined());
        CasFreeTree(list);
        out->flags |= kExprFlagEvaluated;
        return out;
    }
    ExprNode* out = NewList();
    if (n < 0)
        for (int i = 0; i < -n; ++i) CasAppendArg(out, Undefined());
    const int first = n > 0 ? n + 1 : 1;
    const int last = n > 0 ? m : m + n;
    for (int i = first; i <= last; ++i) CasAppendArg(out, CasCopyArg(list, i - 1));
    if (n > 0)
        for (int i = 0; i < n; ++i) CasAppendArg(out, Undefined());
    CasFreeTree(list);
    out->flags |= kExprFlagEvaluated;
    return out;
}

// --- polyEval ---------------------------------------------------------------------------

ExprNode* PolyEval(ExprNode* node) {
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    ExprNode* x = nullptr;
    ExprNode* coeffs = nullptr;
    if (node->argc == 2) {
        CasSplitBinary(node, &coeffs, &x);
        const bool bad = x->kind == kExprList ? CasAnyArg(x, CasIsNotPlainValue) != 0
                                              : CasIsNotPlainValue(x) != 0;
        if (bad) return CasFreeAndError2(coeffs, x, kCasWrongArgumentType);
    } else {
        coeffs = CasUnwrap(node);
        x = CasNameX();
    }
    if (!CasIsDataList(coeffs)) return CasFreeAndError2(coeffs, x, kCasWrongArgumentType);
    if (coeffs->argc == 1) {
        ExprNode* c = CasUnwrap(coeffs);
        if (x->kind != kExprList) {
            CasFreeTree(x);
            return c;
        }
        ExprNode* fill = CasNewNode2(kExprFill, c, x);
        return CasFnFill(fill);
    }
    ExprNode* value = nullptr;
    for (int power = 0; CasHasArgs(coeffs); ++power) {
        ExprNode* c = CasCopyTree(CasLastArg(coeffs));
        CasDropLastArg(coeffs);
        ExprNode* term = power == 0 ? c
                                    : CasMul(c, power == 1 ? CasCopyTree(x)
                                                           : CasPow(CasCopyTree(x), CasIntegerFromLong(power)));
        value = value ? CasAdd(value, term) : term;
    }
    CasFreeTree(coeffs);
    CasFreeTree(x);
    return value;
}

}  // namespace

ExprNode* CasFnSeq(ExprNode* node) {
    return Seq(node);
}

ExprNode* CasFnSum(ExprNode* node) {
    return SumOrProd(node, false);
}

ExprNode* CasFnProd(ExprNode* node) {
    return SumOrProd(node, true);
}

ExprNode* CasFnCuml(ExprNode* node) {
    return Cuml(node);
}

ExprNode* CasFnDeltaList(ExprNode* node) {
    return DeltaList(node);
}

ExprNode* CasFnPercent(ExprNode* node) {
    return Percent(node);
}

ExprNode* CasFnSubList(ExprNode* node) {
    return SubList(node);
}

ExprNode* CasFnRotate(ExprNode* node) {
    return RotateOrShift(node, false);
}

ExprNode* CasFnShift(ExprNode* node) {
    return RotateOrShift(node, true);
}

ExprNode* CasFnPolyEval(ExprNode* node) {
    return PolyEval(node);
}

ExprNode* CasFnEmptyList138(ExprNode* node) {
    CasFreeTree(node);
    return NewList();
}

}  // namespace tl
