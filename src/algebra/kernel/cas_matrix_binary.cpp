#include "algebra/kernel/cas_matrix_binary.h"

#include <cstdint>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_matrix_function.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_marks.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

constexpr int kAngleFormKind = 188;
constexpr int kToRectKind = 194;

ExprNode* Dispatch2(int kind, ExprNode* a, ExprNode* b) {
    return CasDispatch(CasNewNode2(kind, a, b));
}

bool IsMatrix(const ExprNode* t) {
    return t && t->kind == kExprMatrix;
}

bool HasRows(const ExprNode* m) {
    return IsMatrix(m) && CasHasArgs(m);
}

ExprNode* ToRect(ExprNode* t) {
    return CasContainsKind(t, kAngleFormKind) ? CasNewNode1Eval(kToRectKind, t) : t;
}

// f(e, copy of b) for every element e of a (or f(copy of b, e) when the
// matrix is on the right), dispatched; b is freed and a returned.
ExprNode* MapElements(int kind, ExprNode* m, ExprNode* other, bool matrixFirst) {
    CasForEachMatrixElement(m, [&](ExprNode** slot) {
        ExprNode* copy = CasCopyTree(other);
        *slot = matrixFirst ? Dispatch2(kind, *slot, copy) : Dispatch2(kind, copy, *slot);
    });
    CasFreeTree(other);
    return m;
}

// --- the diagonal form's element maps ---------------------------------------------

// d^B, B being the context.
ExprNode* PowerOfElement(ExprNode* d, const ExprNode* exponent) {
    return CasDispatch(CasNewPower(d, CasCopyTree(exponent)));
}

// A^d, A being the context.
ExprNode* PowerToElement(ExprNode* d, const ExprNode* base) {
    return CasDispatch(CasNewPower(CasCopyTree(base), d));
}

bool NumericWithoutSpecialFn(const ExprNode* t) {
    const auto& services = CasGetServices();
    return services.matrix.isNumericConst(t) && !services.solve.hasSpecialFn(t);
}

// m (square, taken over) through its diagonal form, each element d becoming
// map(d, context). Null when the matrix library must do it.
ExprNode* ThroughDiagonalForm(ExprNode* m, CasDiagonalMap map, const ExprNode* context) {
    if (CasIsDiagonalMatrix(m)) return CasMapDiagonal(m, map, context);
    ExprNode* result = CasMapThroughEigenvectors(m, map, context, false);
    CasFreeTree(m);
    return result;
}

// A^n for an integer n: |n| - 1 products, then the inverse for a negative n;
// the identity for 0 unless A is singular. Null when the matrix library
// must do it. a is taken over.
ExprNode* IntegerPower(ExprNode* a, const ExprNode* exponent) {
    const std::int16_t n = CasBigToShort(exponent->integer);
    if (n == 0) {
        const int size = CasMatrixRowCount(a);
        const CasSingularity s = CasMatrixSingularity(a);
        CasFreeTree(a);
        if (s == CasSingularity::kUnknown) return nullptr;
        if (s == CasSingularity::kSingular) return CasError(kCasUndefined);
        return CasScalarMatrix(CasOne(), size);
    }
    const int count = n < 0 ? -n : n;
    ExprNode* power = CasCopyTree(a);
    for (int i = 1; i < count && power->kind != kExprError; ++i)
        power = Dispatch2(kExprTimes, power, CasCopyTree(a));
    CasFreeTree(a);
    if (n > 0 || power->kind == kExprError) return power;
    ExprNode* inverse = CasGetServices().matrix.matInverse(power);
    // The library's own verdict (an inverse, or its error) is the result;
    // anything else is its default keeping the node.
    if (IsMatrix(inverse) || (inverse && inverse->kind == kExprError)) return inverse;
    CasFreeTree(inverse);
    return nullptr;
}

// A^B for a matrix A and a scalar B; the node pow(A, B) is consumed.
ExprNode* MatrixToPower(ExprNode* node) {
    const ExprNode* a = node->args.first;
    const ExprNode* b = node->args.rest->node;
    if (!CasIsSquareMatrix(a)) return CasFreeAndError(node, kCasInvalidDimension);
    ExprNode* result = nullptr;
    if (b->kind == kExprInteger) {
        result = IntegerPower(CasCopyTree(a), b);
    } else {
        if (!NumericWithoutSpecialFn(a) || !NumericWithoutSpecialFn(b))
            return CasFreeAndError(node, kCasDomain);
        result = ThroughDiagonalForm(CasCopyTree(a), PowerOfElement, b);
    }
    if (!result) return CasMarkEvaluated(node);
    CasFreeTree(node);
    return result;
}

// A^B for a scalar A and a matrix B; the node is consumed.
ExprNode* ScalarToMatrixPower(ExprNode* node) {
    const ExprNode* a = node->args.first;
    const ExprNode* b = node->args.rest->node;
    if (!CasIsSquareMatrix(b)) return CasFreeAndError(node, kCasInvalidDimension);
    if (!NumericWithoutSpecialFn(a) || !NumericWithoutSpecialFn(b))
        return CasFreeAndError(node, kCasDomain);
    ExprNode* result = ThroughDiagonalForm(CasCopyTree(b), PowerToElement, a);
    if (!result) return CasMarkEvaluated(node);
    CasFreeTree(node);
    return result;
}

// Row i of a plus row i of b, each sum dispatched: on rows this routine
// comes back to add their elements.
ExprNode* MatrixSum(int kind, ExprNode* a, ExprNode* b) {
    if (a->argc != b->argc) return CasFreeAndError2(a, b, kCasInvalidDimension);
    ExprNode* result = CasNewLeaf(kExprMatrix, 0);
    ArgCell* rowsA = CasDetachArgs(a);
    ArgCell* rowsB = CasDetachArgs(b);
    ArgCell* cb = rowsB;
    for (ArgCell* ca = rowsA; ca; ca = ca->next, cb = cb->next) {
        CasAppendArg(result, Dispatch2(kind, ca->node, cb->node));
        ca->node = nullptr;
        cb->node = nullptr;
    }
    CasFreeArgList(rowsA);
    CasFreeArgList(rowsB);
    // Rows of different lengths make the whole sum fail.
    CasHoistErrors(&result);
    return result;
}

bool IsPlainInteger(const ExprNode* t) {
    return t->kind == kExprInteger && !CasBigIsSpecial(t->integer);
}

// Integers of up to seven bytes: their products, and sums of up to 2^14 of
// them, stay inside 128 bits.
constexpr int kWordBytes = 7;
constexpr int kMaxWordInner = 1 << 14;

__int128 WordValue(const BigInt* b) {
    __int128 v = 0;
    for (int i = b->length - 1; i >= 0; --i) v = (v << 8) | b->magnitude[i];
    return CasBigIsNegative(b) ? -v : v;
}

ExprNode* NodeOfWord(__int128 v) {
    unsigned __int128 magnitude = v < 0 ? -static_cast<unsigned __int128>(v) : v;
    int n = 1;
    while (n < 16 && (magnitude >> (8 * n)) != 0) ++n;
    BigInt* b = CasBigAlloc(n);
    for (int i = 0; i < n; ++i) b->magnitude[i] = static_cast<std::uint8_t>(magnitude >> (8 * i));
    if (v < 0) b->flags |= kBigSignBit;
    return CasBigIntToNode(b);
}

// The elements of a rectangular matrix row by row, read once: reaching an
// element through the argument chains costs a walk each time.
std::vector<const ExprNode*> Elements(const ExprNode* m, int rows, int cols) {
    std::vector<const ExprNode*> elements;
    elements.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) elements.push_back(CasMatrixElement(m, r, c));
    return elements;
}

// C(r, c) when row r of A and column c of B hold integers only (x(k) and
// y(k), k from 0 to inner - 1): the products and sums the evaluator would
// fold, without building the nodes it folds them from. Null otherwise, or
// while an evaluation hook watches the nodes.
template <typename RowAt, typename ColumnAt>
ExprNode* IntegerDotProduct(RowAt x, ColumnAt y, int inner) {
    if (CasGlobals().dispatchHook) return nullptr;
    for (int k = 0; k < inner; ++k)
        if (!IsPlainInteger(x(k)) || !IsPlainInteger(y(k))) return nullptr;
    CasPollBreak();
    bool words = inner <= kMaxWordInner;
    for (int k = 0; k < inner && words; ++k)
        words = x(k)->integer->length <= kWordBytes && y(k)->integer->length <= kWordBytes;
    if (words) {
        __int128 total = 0;
        for (int k = 0; k < inner; ++k)
            total += WordValue(x(k)->integer) * WordValue(y(k)->integer);
        return NodeOfWord(total);
    }
    ExprNode* sum = nullptr;
    for (int k = 0; k < inner; ++k) {
        ExprNode* term = CasNumberMul(CasCopyTree(x(k)), CasCopyTree(y(k)));
        sum = sum ? CasNumberAdd(sum, term) : term;
    }
    return sum;
}

// C(r, c) = sum over k of A(r, k) B(k, c), from element copies, every
// product and partial sum dispatched.
ExprNode* MatrixProduct(ExprNode* a, ExprNode* b) {
    if (!CasIsRectMatrix(a) || !CasIsRectMatrix(b) || CasMatrixColCount(a) != CasMatrixRowCount(b))
        return CasFreeAndError2(a, b, kCasInvalidDimension);
    const int rows = CasMatrixRowCount(a);
    const int inner = CasMatrixColCount(a);
    const int cols = CasMatrixColCount(b);
    const std::vector<const ExprNode*> elementsA = Elements(a, rows, inner);
    const std::vector<const ExprNode*> elementsB = Elements(b, inner, cols);
    ExprNode* result = CasNewLeaf(kExprMatrix, 0);
    for (int r = 1; r <= rows; ++r) {
        ExprNode* row = CasNewLeaf(kExprMatrix, 0);
        for (int c = 1; c <= cols; ++c) {
            const auto x = [&](int k) {
                return elementsA[static_cast<std::size_t>((r - 1) * inner + k)];
            };
            const auto y = [&](int k) {
                return elementsB[static_cast<std::size_t>(k * cols + c - 1)];
            };
            if (ExprNode* sum = IntegerDotProduct(x, y, inner)) {
                CasAppendArg(row, sum);
                continue;
            }
            ExprNode* sum = nullptr;
            for (int k = 1; k <= inner; ++k) {
                ExprNode* term = Dispatch2(kExprTimes, CasCopyTree(CasMatrixElement(a, r, k)),
                                           CasCopyTree(CasMatrixElement(b, k, c)));
                sum = sum ? Dispatch2(kExprPlus, sum, term) : term;
            }
            CasAppendArg(row, sum);
        }
        CasAppendArg(result, row);
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return result;
}

// Both operands matrices.
ExprNode* BothMatrices(int kind, ExprNode* a, ExprNode* b) {
    if (!HasRows(a)) return CasFreeAndError2(a, b, kCasWrongArgumentType);
    if (kind == kExprPlus) return MatrixSum(kind, a, b);
    if (kind == kExprTimes) return MatrixProduct(a, b);
    // A matrix to a matrix power has no meaning; nor has any other function
    // of two matrices here (it is the library's to map, where it maps).
    return CasFreeAndError2(a, b, kCasWrongArgumentType);
}

}  // namespace

ExprNode* CasMatrixBinary(ExprNode* node, int k) {
    if (!node || node->argc != 2 || !CasHasArgs(node) || !node->args.rest) return node;
    const int kind = node->kind;
    node->args.first = ToRect(node->args.first);
    node->args.rest->node = ToRect(node->args.rest->node);
    const ExprNode* a = node->args.first;
    const ExprNode* b = node->args.rest->node;
    const bool matrixA = a->kind == k;
    const bool matrixB = b->kind == k;

    if (matrixA && !matrixB) {
        if (!HasRows(a) || kind == kExprPlus || CasIsRelation(b))
            return CasFreeAndError(node, kCasWrongArgumentType);
        if (kind == kExprPower) return MatrixToPower(node);
        ExprNode* m;
        ExprNode* other;
        CasSplitBinary(node, &m, &other);
        return MapElements(kind, m, other, true);
    }
    if (matrixA && matrixB) {
        ExprNode* m;
        ExprNode* n;
        CasSplitBinary(node, &m, &n);
        return BothMatrices(kind, m, n);
    }
    if (matrixB && HasRows(b) && !CasIsRelation(a)) {
        if (kind == kExprTimes) {
            ExprNode* other;
            ExprNode* m;
            CasSplitBinary(node, &other, &m);
            return MapElements(kind, m, other, false);
        }
        if (kind == kExprPower) return ScalarToMatrixPower(node);
    }
    if (!matrixB) return node;
    return CasFreeAndError(node, kCasWrongArgumentType);
}

ExprNode* CasMapNaryOverMatrices(ExprNode* node, int k) {
    return CasMapNaryWith(node, k, CasMatrixBinary, CasMapOverMatrix);
}

}  // namespace tl
