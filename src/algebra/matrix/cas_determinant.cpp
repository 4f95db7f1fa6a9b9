#include "algebra/matrix/cas_determinant.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "algebra/solve/cas_num_den.h"
#include "numbers/bcd_backend.h"

namespace tl {

namespace {

constexpr int kExprBinaryMinus = 121;
// Beyond this many nodes a determinant in decimal mode is approximated.
constexpr int kDetApproxNodes = 1000;

ExprNode* At(const ExprNode* m, int r, int c) {
    return CasMatGetElement(m, r, c);
}

// The product of three elements, held for the Assistant or multiplied.
ExprNode* Product(const ExprNode* m, int r1, int c1, int r2, int c2, int r3 = 0, int c3 = 0) {
    const bool held = CasAssistantOn() != 0;
    ExprNode* p = held ? CasNewNode2(kExprTimes, At(m, r1, c1), At(m, r2, c2))
                       : CasMul(At(m, r1, c1), At(m, r2, c2));
    if (r3) p = held ? CasNewNode2(kExprTimes, p, At(m, r3, c3)) : CasMul(p, At(m, r3, c3));
    return p;
}

ExprNode* Minus(ExprNode* a, ExprNode* b) {
    return CasAssistantOn() ? CasNewNode2(kExprBinaryMinus, a, b) : CasSub(a, b);
}

ExprNode* Plus(ExprNode* a, ExprNode* b) {
    return CasAssistantOn() ? CasNewNode2(kExprPlus, a, b) : CasAdd(a, b);
}

ExprNode* Det3(const ExprNode* m) {
    ExprNode* d = Minus(Product(m, 1, 1, 2, 2, 3, 3), Product(m, 1, 1, 2, 3, 3, 2));
    d = Minus(d, Product(m, 1, 2, 2, 1, 3, 3));
    d = Plus(d, Product(m, 1, 2, 2, 3, 3, 1));
    d = Plus(d, Product(m, 1, 3, 2, 1, 3, 2));
    return Minus(d, Product(m, 1, 3, 2, 2, 3, 1));
}

ExprNode* ByCofactors(const ExprNode* m, int n) {
    ExprNode* sum = CasInteger(0);
    for (int i = 1; i <= n; ++i) {
        ExprNode* minor = CasMatDeterminant(CasMatMinor(m, i, 1));
        ExprNode* term = CasMul(minor, At(m, i, 1));
        if (i % 2 == 0) term = CasMul(term, CasInteger(-1));
        sum = CasAdd(sum, term);
    }
    return sum;
}

ExprNode* ByElimination(ExprNode* m, int n) {
    for (int r = 0; r < n; ++r) CasAppendArg(CasNthArg(m, r), CasInteger(1));
    int singular = 0;
    int sign = 1;
    m = CasMatBareiss(m, n, n + 1, &singular, &sign, kCasTolExact, 1);
    if (m->kind == kExprError) return m;
    ExprNode* d = singular ? CasInteger(0) : At(m, n, n);
    CasFreeTree(m);
    if (sign < 0 && !singular) d = CasMul(d, CasInteger(-1));
    return d;
}

// The elimination step A(l,m)*p - A(l,h)*A(j,m), over the previous pivot.
ExprNode* Step(const ExprNode* a, int l, int m, int j, int h, const ExprNode* previous) {
    ExprNode* v = CasCrossDifference(At(a, l, m), At(a, j, h), At(a, l, h), At(a, j, m));
    if (!previous) return v;
    // Numbers divide exactly as they are.
    if (CasIsNumber(v) && CasIsNumber(previous)) return CasDiv(v, CasCopyTree(previous));
    return CasToSingleFraction(CasExpandForTerms(CasDiv(v, CasCopyTree(previous))));
}

}  // namespace

ExprNode* CasMatDeterminant(ExprNode* m) {
    const int n = CasMatRows(m);
    ExprNode* d = nullptr;
    if (n == 1) {
        d = At(m, 1, 1);
    } else if (n == 2) {
        d = Minus(Product(m, 1, 1, 2, 2), Product(m, 2, 1, 1, 2));
    } else if (n == 3) {
        d = Det3(m);
    } else if (n <= 5) {
        d = ByCofactors(m, n);
    } else {
        return ByElimination(m, n);
    }
    CasFreeTree(m);
    if (CasAssistantOn() && (n == 2 || n == 3)) d = CasAssistEvalTree(d);
    return d;
}

ExprNode* CasMatDetService(ExprNode* m) {
    return CasExpandForTerms(CasMatDeterminant(m));
}

ExprNode* CasMatBareiss(ExprNode* a, int rows, int cols, int* singular, int* sign, int tolerance,
                        int stop) {
    *sign = 1;
    *singular = 0;
    if (rows == 1) return a;
    std::vector<int> permutation(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) permutation[static_cast<std::size_t>(i)] = i + 1;
    ExprNode* previous = nullptr;
    int j = 1;
    int h = 1;
    while (h < cols && j < rows) {
        int k = 0;
        for (int r = j; r <= rows && !k; ++r)
            if (!CasIsZeroTol(CasMatrixElement(a, r, h), tolerance)) k = r;
        if (!k) {
            if (stop) {
                *singular = 1;
                CasFreeTree(previous);
                return a;
            }
            int c = 0;
            for (int x = h + 1; x < cols && !c; ++x)
                if (!CasIsZeroTol(CasMatrixElement(a, j, x), tolerance)) c = x;
            if (!c) {
                ++h;
                continue;
            }
            a = CasMatSwapColumns(a, h, c);
            std::swap(permutation[static_cast<std::size_t>(h - 1)],
                      permutation[static_cast<std::size_t>(c - 1)]);
            k = j;
        }
        if (k != j) {
            for (int c = h; c < cols; ++c) {
                ExprNode* x = At(a, k, c);
                CasMatSetElement(a, At(a, j, c), k, c);
                CasMatSetElement(a, x, j, c);
            }
            *sign = -*sign;
        }
        for (int l = j + 1; l <= rows; ++l) {
            for (int m = h + 1; m <= cols; ++m) {
                ExprNode* v = Step(a, l, m, j, h, previous);
                if (v->kind == kExprError) {
                    CasFreeTree(previous);
                    CasFreeTree(a);
                    return v;
                }
                CasMatSetElement(a, v, l, m);
            }
            CasMatSetElement(a, CasInteger(0), l, h);
        }
        CasFreeTree(previous);
        previous = At(a, j, h);
        ++j;
        ++h;
    }
    CasFreeTree(previous);
    // Column exchanges are undone so the columns come back in order.
    for (int i = 1; i <= rows && i < cols; ++i) {
        while (permutation[static_cast<std::size_t>(i - 1)] != i) {
            const int target = permutation[static_cast<std::size_t>(i - 1)];
            a = CasMatSwapColumns(a, i, target);
            std::swap(permutation[static_cast<std::size_t>(i - 1)],
                      permutation[static_cast<std::size_t>(target - 1)]);
        }
    }
    return a;
}

ExprNode* CasFnDet(ExprNode* node) {
    ExprNode* m = CasPopFirstArg(node);
    if (!CasIsMatrix(m) || CasHoldsString(m)) {
        CasFreeTree(m);
        return CasFreeAndError(node, kCasWrongArgumentType);
    }
    if (!CasIsSquareMatrix(m)) {
        CasFreeTree(m);
        return CasFreeAndError(node, kCasInvalidDimension);
    }
    CasFreeTree(node);
    m = CasRealsToExact(m);
    if (m->kind == kExprError) return m;
    if (CasAssistantOn()) return CasAssistEvalTree(CasMatDeterminant(m));
    ExprNode* d = CasMatDeterminant(m);
    if (CasApproxRequested() && CasTreeSize(d) > kDetApproxNodes) {
        struct BackendGuard {
            int previous = BcdSetBackend(1);
            ~BackendGuard() { BcdSetBackend(previous); }
        } guard;
        d = CasApproximate(d);
    }
    return CasExpandForTerms(d);
}

}  // namespace tl
