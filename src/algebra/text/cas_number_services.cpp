#include "algebra/text/cas_number_services.h"

#include <initializer_list>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_text_kinds.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// Results holding these have no value, whatever their arguments.
constexpr std::uint8_t kKindFactorial = 33;
constexpr std::uint8_t kKindHeaviside = 226;
constexpr std::uint8_t kKindDelta = 227;

bool IsKind(const ExprNode* node, int kind) {
    return node && node->kind == kind;
}

ExprNode* FirstArg(const ExprNode* node) {
    return node->argc > 0 ? node->args.first : nullptr;
}

ExprNode* SecondArg(const ExprNode* node) {
    return node->argc > 1 && node->args.rest ? node->args.rest->node : nullptr;
}

// The code of an error node; 0 for any other node.
int ErrorNodeCode(const ExprNode* node) {
    return IsKind(node, kExprError) ? CasErrorCodeOf(node) : 0;
}

// An error node that stands for a truth value or No Solution converts; any
// other error node keeps its code for the caller.
bool IsValueErrorCode(int code) {
    return code == kCasCodeTrue || code == kCasCodeFalse || code == kCasCodeNoSolution;
}

// Exact numbers and complex numbers with exact parts approximated, on a copy.
ExprNode* ApproximatedCopy(const ExprNode* node) {
    ExprNode* copy = CasCopyTree(node);
    if (CasIsNumberOrComplex(copy) && !IsKind(copy, kExprReal)) copy = CasApproximate(copy);
    return copy;
}

bool IsComplexOfReals(const ExprNode* node) {
    return IsKind(node, kExprComplex) && IsKind(FirstArg(node), kExprReal) &&
           IsKind(SecondArg(node), kExprReal);
}

bool HasComplexDirection(const ExprNode* node) {
    return IsKind(node, kExprInfinity) && IsKind(FirstArg(node), kExprComplex);
}

int WriteChecked(BcdReal value, BcdReal* out) {
    const int code = BcdCheck(value);
    *out = value;
    return code;
}

}  // namespace

int CasHoldsName(const ExprNode* tree) {
    return tree && CasContainsKind(tree, kExprName) ? 1 : 0;
}

ExprNode* CasNodeFromNumber(const BcdReal& value, int* status) {
    *status = 0;
    switch (BcdClassify(value)) {
        case kBcdClassTrue:
            return CasNewLeaf(kExprTrue, 0);
        case kBcdClassFalse:
            return CasNewLeaf(kExprFalse, 0);
        case kBcdClassPosInf:
            return CasPlusInfinity();
        case kBcdClassNegInf:
            return CasMinusInfinity();
        case kBcdClassFinite:
            return CasBcdToNode(value);
        case kBcdClassUndefined:
            return CasNewLeaf(kExprUndefined, 0);
        default: {
            const int code = BcdGetErrorCode(value);
            *status = (code == 0 || code == kBcdErrErrorToken) ? 33 : code;
            return nullptr;
        }
    }
}

int CasNodeToNumber(const ExprNode* node, BcdReal* out) {
    if (!node) return 0;
    switch (node->kind) {
        case kExprInfinity:
            if (CasIsPlusInfinity(node))
                BcdMakePosInf(*out);
            else if (CasIsMinusInfinity(node))
                BcdMakeNegInf(*out);
            else if (CasIsUnsignedInfinity(node))
                BcdSetUndefined(*out);
            else
                return 0;
            return 1;
        case kExprTrue:
            BcdMakeTrue(*out);
            return 1;
        case kExprFalse:
        case kKindNoSolution:
            BcdMakeFalse(*out);
            return 1;
        case kExprUndefined:
            BcdSetUndefined(*out);
            return 1;
        case kExprError: {
            const int code = ErrorNodeCode(node);
            if (code == kCasCodeTrue)
                BcdMakeTrue(*out);
            else if (code == kCasCodeFalse || code == kCasCodeNoSolution)
                BcdMakeFalse(*out);
            else
                BcdSetUndefined(*out);
            return 1;
        }
        default:
            break;
    }
    // A relation without names was left unevaluated because it holds.
    if (CasIsRelation(node) && !CasHoldsName(node)) {
        BcdMakeTrue(*out);
        return 1;
    }
    return 0;
}

int CasNodeToNumberOrUndefined(const ExprNode* node, BcdReal* out) {
    if (CasNodeToNumber(node, out)) return 1;
    if (node && !CasHoldsName(node) &&
        CasContainsKind3(node, kKindFactorial, kKindDelta, kKindHeaviside)) {
        BcdSetUndefined(*out);
        return 1;
    }
    return 0;
}

int CasNodeToReal(const ExprNode* node, BcdReal* out) {
    if (!node) return 27;
    if (const int code = ErrorNodeCode(node); code != 0 && !IsValueErrorCode(code)) return code;
    if (CasIsNumberOrComplex(node)) {
        ExprNode* value = ApproximatedCopy(node);
        int status = 27;
        if (IsKind(value, kExprReal))
            status = WriteChecked(value->real, out);
        else if (IsKind(value, kExprComplex))
            status = 17;
        CasFreeTree(value);
        return status;
    }
    if (HasComplexDirection(node)) return 17;
    if (CasNodeToNumber(node, out)) return 0;
    return CasHoldsName(node) ? 65 : 27;
}

int CasNodeToComplex(const ExprNode* node, BcdComplex* out) {
    if (!node) return 27;
    if (const int code = ErrorNodeCode(node); code != 0 && !IsValueErrorCode(code)) return code;
    if (CasIsNumberOrComplex(node)) {
        ExprNode* value = ApproximatedCopy(node);
        int status = 27;
        if (IsKind(value, kExprReal)) {
            status = WriteChecked(value->real, &out->re);
            BcdMakeZero(out->im);
        } else if (IsComplexOfReals(value)) {
            status = WriteChecked(FirstArg(value)->real, &out->re);
            if (const int im = WriteChecked(SecondArg(value)->real, &out->im); status == 0)
                status = im;
        }
        CasFreeTree(value);
        return status;
    }
    if (CasNodeToNumberOrUndefined(node, &out->re)) {
        BcdMakeZero(out->im);
        return 0;
    }
    return CasHoldsName(node) ? 65 : 27;
}

int CasResultToReal(ExprNode** result, BcdReal* out, const char* skip1, const char* skip2) {
    ExprNode* node = *result;
    if (!node) return 27;
    if (HasComplexDirection(node)) {
        // An infinity of complex direction is real only when the direction's
        // imaginary part is zero; then the real part's sign decides.
        ExprNode* direction = ApproximatedCopy(FirstArg(node));
        if (!IsComplexOfReals(direction) || !CasRealIsZero(SecondArg(direction)->real)) {
            CasFreeTree(direction);
            return 17;
        }
        BcdReal re = FirstArg(direction)->real;
        CasFreeTree(direction);
        const int sign = BcdSignFlags(re);
        CasFreeTree(node);
        node = sign == kBcdSignZero       ? CasNewLeaf(kExprUndefined, 0)
               : sign == kBcdSignNegative ? CasMinusInfinity()
                                          : CasPlusInfinity();
        *result = node;
    }
    if (CasIsNumberOrComplex(node)) {
        ExprNode* value = ApproximatedCopy(node);
        int status = 27;
        if (IsKind(value, kExprReal)) {
            status = WriteChecked(value->real, out);
        } else if (IsComplexOfReals(value)) {
            status = CasRealIsZero(SecondArg(value)->real)
                         ? WriteChecked(FirstArg(value)->real, out)
                         : 17;
        }
        CasFreeTree(value);
        return status;
    }
    if (const int code = ErrorNodeCode(node); code != 0 && !IsValueErrorCode(code)) return code;
    if (CasNodeToNumberOrUndefined(node, out)) return 0;
    if (CasIsRelation(node)) return 43;
    ExprNode* rest = CasCopyTree(node);
    ExprNode* zero = CasInteger(0);
    for (const char* skip : {skip1, skip2}) {
        if (!skip) continue;
        ExprNode* name = CasNewName(skip);
        CasReplaceAll(&rest, name, zero);
        CasFreeTree(name);
    }
    const int status = CasHoldsName(rest) ? 65 : 27;
    CasFreeTree(zero);
    CasFreeTree(rest);
    return status;
}

int CasResultToRealXY(ExprNode** result, BcdReal* out) {
    return CasResultToReal(result, out, "x", "y");
}

int CasIsRealNumericResult(const ExprNode* node) {
    if (!node) return 0;
    if (IsKind(node, kExprReal)) return 1;
    if (IsKind(node, kExprInfinity))
        return CasIsPlusInfinity(node) || CasIsMinusInfinity(node) || CasIsUnsignedInfinity(node);
    BcdReal scratch;
    return CasNodeToNumber(node, &scratch);
}

int CasIsNumericResult(const ExprNode* node) {
    if (IsKind(node, kExprComplex) && IsKind(FirstArg(node), kExprReal)) return 1;
    return CasIsRealNumericResult(node);
}

}  // namespace tl
