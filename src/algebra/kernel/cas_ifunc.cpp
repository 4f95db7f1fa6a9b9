#include "algebra/kernel/cas_ifunc.h"

#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_factor.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kLastSelector = 6;
constexpr int kGcdKind = 59;
constexpr int kLcmKind = 167;
constexpr int kMaxCount = 999;
constexpr std::int32_t kMaxTrials = 100000;
constexpr int kProbabilityTail = -1;  // the inverse normal's left tail
// Answers of the big-integer comparisons.
constexpr int kBigGreater = 1;
constexpr int kBigSmaller = 2;

// --- argument lists ------------------------------------------------------------------

std::vector<ExprNode*> Args(const ExprNode* node) {
    std::vector<ExprNode*> out;
    if (!CasHasArgs(node)) return out;
    out.push_back(node->args.first);
    for (const ArgCell* c = node->args.rest; c; c = c->next) out.push_back(c->node);
    return out;
}

// A new node of `kind` over the given trees (taken over).
ExprNode* NewNodeOf(int kind, const std::vector<ExprNode*>& items) {
    ExprNode* n = CasNewLeaf(kind, static_cast<int>(items.size()));
    if (items.empty()) return n;
    n->args.first = items[0];
    ArgCell* tail = nullptr;
    for (std::size_t i = items.size(); i-- > 1;) tail = CasNewArgCell(items[i], tail);
    n->args.rest = tail;
    return n;
}

// The second argument of iFunc, the argument list.
ExprNode* ArgList(ExprNode* node) {
    return node->args.rest ? node->args.rest->node : nullptr;
}

int IsMatrixOrString(const ExprNode* n) {
    return n->kind == kExprMatrix || n->kind == kExprString;
}

int IsName(const ExprNode* n) {
    return n->kind == kExprName;
}

bool HoldsName(const ExprNode* t) {
    return CasTreeAny(t, IsName) != 0;
}

bool AnyArgHolds(const ExprNode* node, CasTreePred pred) {
    for (ExprNode* a : Args(node))
        if (CasTreeAny(a, pred)) return true;
    return false;
}

// Clears the application-call mark for the lifetime of the guard.
class AppCallPause {
public:
    AppCallPause() : active_(CasInAppCall() != 0) {
        if (active_) CasEndAppCall();
    }
    ~AppCallPause() {
        if (active_) CasBeginAppCall();
    }
    AppCallPause(const AppCallPause&) = delete;
    AppCallPause& operator=(const AppCallPause&) = delete;

private:
    bool active_;
};

bool CountFits(int selector, int count) {
    switch (selector) {
        case 1:
        case 2:
            return count >= 2 && count <= 10;
        case 3:
            return count == 1;
        case 4:
        case 5:
            return count == 2 || count == 3;
        default:
            return count == 2;
    }
}

// --- argument checks --------------------------------------------------------------

bool IsHeldIntegerPower(const ExprNode* t) {
    return t->kind == kExprPower && t->args.first->kind == kExprHold && CasHasArgs(t->args.first) &&
           t->args.first->args.first->kind == kExprInteger && t->args.rest &&
           t->args.rest->node->kind == kExprInteger;
}

bool PassesCheck(int selector, ExprNode* arg) {
    if (selector == 4 || selector == 5) {
        ExprNode* approx = CasApproximate(CasCopyTree(arg));
        const bool real = approx->kind == kExprReal;
        CasFreeTree(approx);
        return real;
    }
    if (selector == 3) return true;
    ExprNode* exact = CasRealsToExact(CasCopyTree(arg));
    const bool ok = exact->kind == kExprInteger || (selector == 0 && IsHeldIntegerPower(exact));
    CasFreeTree(exact);
    return ok;
}

// 0 to go on, 1 to leave the node unevaluated, else the error code.
int CheckArgs(int selector, const std::vector<ExprNode*>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (PassesCheck(selector, args[i])) continue;
        if (CasBinderSwitch()) return 1;
        if (!HoldsName(args[i])) return kCasWrongArgumentType;
        for (std::size_t j = i + 1; j < args.size(); ++j)
            if (!PassesCheck(selector, args[j]) && !HoldsName(args[j]))
                return kCasWrongArgumentType;
        return 1;
    }
    return 0;
}

// --- the selected functions ------------------------------------------------------------

ExprNode* FoldDispatched(int kind, const std::vector<ExprNode*>& args) {
    ExprNode* acc = CasCopyTree(args[0]);
    for (std::size_t i = 1; i < args.size(); ++i)
        acc = CasDispatch(CasNewNode2Flags(kind, acc, CasCopyTree(args[i])));
    return acc;
}

ExprNode* PrimalityTest(const ExprNode* arg) {
    ExprNode* q = CasRealsToExact(CasCopyTree(arg));
    if (HoldsName(q)) {
        CasFreeTree(q);
        return CasNewLeaf(kExprUndefined, 0);
    }
    if (q->kind != kExprInteger || CasBigIsNegative(q->integer) ||
        CasBigSignCompareShort(q->integer, 1) <= 0) {
        CasFreeTree(q);
        return CasNewLeaf(kExprFalse, 0);
    }
    BigInt* limit = CasBigPowByte(CasBigFromByte(10), 10);
    const bool tooLarge = CasBigCompare(q->integer, limit) != kBigSmaller;
    CasBigFree(limit);
    if (tooLarge) {
        CasFreeTree(q);
        return CasError(kCasDomain);
    }
    BigInt* value = CasBigCopy(q->integer);
    CasFreeTree(q);
    CasSetFactorStopAtFirst(true);
    ExprNode* factors = CasFactorInteger(value);
    bool prime = false;
    if (factors->argc == 1) {
        const ExprNode* entry = factors->args.first;
        prime = entry->args.rest && CasIsOne(entry->args.rest->node);
    }
    CasFreeTree(factors);
    return CasNewLeaf(prime ? kExprTrue : kExprFalse, 0);
}

// The count argument c of selectors 4 and 5 (1 when absent); 0 to go on.
int ReadCount(const std::vector<ExprNode*>& exact, int* count) {
    *count = 1;
    if (exact.size() < 3) return 0;
    const ExprNode* c = exact[2];
    if (c->kind != kExprInteger) return kCasWrongArgumentType;
    if (CasBigSignCompareShort(c->integer, 1) < 0 ||
        CasBigSignCompareShort(c->integer, kMaxCount) > 0)
        return kCasDomain;
    *count = CasBigToShort(c->integer);
    return 0;
}

// A real from an approximated copy; false when it is not a real.
bool ApproxReal(const ExprNode* t, BcdReal* out) {
    ExprNode* a = CasApproximate(CasCopyTree(t));
    const bool real = a->kind == kExprReal;
    if (real) *out = a->real;
    CasFreeTree(a);
    return real;
}

ExprNode* ListOrSingle(std::vector<ExprNode*> values) {
    if (values.size() == 1) return values[0];
    return NewNodeOf(kExprList, values);
}

void FreeAll(std::vector<ExprNode*>& trees) {
    for (ExprNode* t : trees) CasFreeTree(t);
    trees.clear();
}

ExprNode* NormalValues(std::vector<ExprNode*> exact) {
    int count = 0;
    int code = ReadCount(exact, &count);
    BcdReal sigma{};
    BcdReal mean{};
    if (code == 0 && (!ApproxReal(exact[1], &mean) || !ApproxReal(exact[0], &sigma)))
        code = kCasWrongArgumentType;
    if (code == 0 && CasRealLess(sigma, BcdReal{})) code = kCasDomain;
    FreeAll(exact);
    if (code != 0) return CasError(code);
    std::vector<ExprNode*> values;
    for (int i = 0; i < count; ++i) values.push_back(CasRandNormValue(sigma, mean));
    return ListOrSingle(std::move(values));
}

ExprNode* BinomialValues(std::vector<ExprNode*> exact) {
    int count = 0;
    int code = ReadCount(exact, &count);
    std::int32_t n = 0;
    BcdReal p{};
    if (code == 0) {
        const ExprNode* nNode = exact[0];
        if (nNode->kind != kExprInteger)
            code = CasBinderSwitch() ? kCasDomain : kCasWrongArgumentType;
        else if (CasBigSignCompareShort(nNode->integer, 1) < 0 ||
                 CasBigCompareLong(nNode->integer, kMaxTrials) == kBigGreater)
            code = kCasDomain;
        else
            n = CasBigToInt32(nNode->integer);
    }
    if (code == 0 && !ApproxReal(exact[1], &p)) code = kCasWrongArgumentType;
    if (code == 0) {
        BcdReal one{};
        CasRealOne(one);
        if (CasRealLess(p, BcdReal{}) || CasRealGreater(p, one)) code = kCasDomain;
    }
    FreeAll(exact);
    if (code != 0) return CasError(code);
    std::vector<ExprNode*> values;
    for (int i = 0; i < count; ++i) {
        int status = 0;
        const std::int32_t k = CasRandBinCount(n, p, &status);
        values.push_back(status != 0 ? CasError(status) : CasIntegerFromLong(k));
    }
    return ListOrSingle(std::move(values));
}

ExprNode* LnBinomial(const std::vector<ExprNode*>& args) {
    for (ExprNode* a : args) {
        ExprNode* e = CasRealsToExact(CasCopyTree(a));
        const bool ok = e->kind == kExprInteger && !CasBigIsNegative(e->integer);
        CasFreeTree(e);
        if (!ok) return CasError(kCasWrongArgumentType);
    }
    BcdReal n{};
    BcdReal k{};
    if (!ApproxReal(args[0], &n) || !ApproxReal(args[1], &k))
        return CasError(kCasWrongArgumentType);
    int status = 0;
    const BcdReal value = CasGetServices().stat.lnBinomial(&n, &k, &status);
    ExprNode* result = CasBcdToNode(value);
    return status != 0 ? CasAttachError(result, status) : result;
}

std::vector<ExprNode*> ExactCopies(const std::vector<ExprNode*>& args) {
    std::vector<ExprNode*> out;
    for (ExprNode* a : args) out.push_back(CasRealsToExact(CasCopyTree(a)));
    return out;
}

}  // namespace

ExprNode* CasRandNormValue(const BcdReal& sigma, const BcdReal& mean) {
    BcdReal probability{};
    CasGetServices().matrix.readRandomSeed(&probability);
    BcdReal value{};
    const int status =
        CasGetServices().stat.invNormCDValue(kProbabilityTail, &probability, &sigma, &mean, &value);
    ExprNode* result = CasBcdToNode(value);
    return status != 0 ? CasAttachError(result, status) : result;
}

std::int32_t CasRandBinCount(std::int32_t n, const BcdReal& p, int* status) {
    *status = 0;
    std::int32_t below = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        CasPollBreak();
        BcdReal draw{};
        CasGetServices().matrix.readRandomSeed(&draw);
        const int code = CasRealStatusCode(draw);
        if (code != 0) {
            *status = code;
            return 0;
        }
        if (CasRealLess(draw, p)) ++below;
    }
    return below;
}

ExprNode* CasIFuncApply(ExprNode* node, int selector) {
    std::vector<ExprNode*> args = Args(ArgList(node));
    const int check = CheckArgs(selector, args);
    if (check == 1) return node;
    if (check != 0) return CasAttachError(node, check);
    ExprNode* result = nullptr;
    switch (selector) {
        case 0:
            result = CasDispatch(CasNewNode2Flags(kExprMod, CasRealsToExact(CasCopyTree(args[0])),
                                                  CasRealsToExact(CasCopyTree(args[1]))));
            break;
        case 1:
        case 2: {
            std::vector<ExprNode*> exact = ExactCopies(args);
            result = FoldDispatched(selector == 1 ? kGcdKind : kLcmKind, exact);
            FreeAll(exact);
            break;
        }
        case 3:
            result = PrimalityTest(args[0]);
            break;
        case 4:
            result = NormalValues(ExactCopies(args));
            break;
        case 5:
            result = BinomialValues(ExactCopies(args));
            break;
        default:
            result = LnBinomial(args);
            break;
    }
    if (result->kind == kExprError && CasIsRealErrorCode(CasErrorCodeOf(result))) {
        const int code = CasErrorCodeOf(result);
        CasFreeTree(result);
        return CasAttachError(node, code);
    }
    CasFreeTree(node);
    return result;
}

ExprNode* CasFnIFunc(ExprNode* node) {
    if (AnyArgHolds(node, IsMatrixOrString)) return CasAttachError(node, kCasWrongArgumentType);
    if (node->argc != 2) return CasAttachError(node, kCasArgumentCount);
    int selector = 0;
    const int readCode = CasWithErrorLevel(
        [&] { selector = CasGetServices().solve.nodeToInt16Overflow(node->args.first); });
    if (readCode != 0) return CasAttachError(node, readCode);
    if (selector < 0 || selector > kLastSelector) return CasAttachError(node, kCasDomain);
    ExprNode* list = ArgList(node);
    const int count = list->kind == kExprList ? list->argc : 0;
    if (!CountFits(selector, count)) return CasAttachError(node, kCasArgumentCount);

    const std::vector<ExprNode*> args = Args(list);
    int length = 0;
    for (const ExprNode* a : args) {
        if (a->kind != kExprList) continue;
        if (a->argc == 0 || (length != 0 && a->argc != length))
            return CasAttachError(node, kCasInvalidDimension);
        length = a->argc;
    }

    AppCallPause pause;
    if (length == 0) return CasIFuncApply(node, selector);
    std::vector<ExprNode*> results;
    for (int i = 0; i < length; ++i) {
        std::vector<ExprNode*> items;
        for (const ExprNode* a : args)
            items.push_back(CasCopyTree(a->kind == kExprList ? Args(a)[i] : a));
        ExprNode* one =
            CasNewNode2(kExprIFunc, CasCopyTree(node->args.first), NewNodeOf(kExprList, items));
        results.push_back(CasIFuncApply(one, selector));
    }
    CasFreeTree(node);
    return NewNodeOf(kExprList, results);
}

}  // namespace tl
