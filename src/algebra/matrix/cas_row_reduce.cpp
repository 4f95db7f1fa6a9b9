#include "algebra/matrix/cas_row_reduce.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/solve/cas_simplify.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

int BelowBound(BcdReal v, const char* bound) {
    BcdAbs(v);
    return BcdCompare(v, CasRealFromText(bound)) == 2;
}

int IsErrorNode(const ExprNode* x) {
    return x && x->kind == kExprError;
}

// Numbers come out of the arithmetic in their simplest form already.
ExprNode* QuickSimplified(ExprNode* e) {
    return CasIsNumber(e) ? e : CasQuickSimplify(e);
}

// The quotient e / p of a row normalisation, simplified.
ExprNode* NormalisedEntry(ExprNode* e, const ExprNode* p, int tolerance) {
    ExprNode* q = CasQuotient(e, CasCopyTree(p));
    if (!CasIsNumber(q)) q = CasSimplifyExpr(q);
    if (CasContainsKind2(q, kExprLn, kExprLog)) q = CasQuickSimplify(CasExpandForTerms(q));
    if (!IsErrorNode(q) && CasIsZeroTol(q, tolerance) && !CasIsIntegerN(q, 0)) {
        CasFreeTree(q);
        q = CasInteger(0);
    }
    return q;
}

// A row of the new matrix, normalised when elimination would let it grow;
// null when it holds an error node (then *error is that node).
ExprNode* BuildRow(const ExprNode* a, int l, int b, int cols, bool growth, ExprNode** error) {
    ExprNode* row = CasNewMatrixNode();
    for (int k = 1; k <= l && k <= cols; ++k) CasAppendArg(row, CasInteger(0));
    bool decimal = false;
    for (int d = l + 1; d <= cols; ++d) {
        ExprNode* e = QuickSimplified(CasCrossDifference(CasMatGetElement(a, l, l), CasMatGetElement(a, b, d),
                                                         CasMatGetElement(a, l, d), CasMatGetElement(a, b, l)));
        if (CasTreeHasDecimal(e)) decimal = true;
        CasAppendArg(row, e);
    }
    if (growth || decimal) {
        ExprNode* one = CasNewMatrixNode();
        CasAppendArg(one, row);
        one = CasMatLeadingOnes(one, 1, cols, kCasTolTight);
        row = CasPopFirstArg(one);
        CasFreeTree(one);
        ExprNode* done = CasNewMatrixNode();
        for (int d = 1; d <= cols; ++d) {
            ExprNode* e = QuickSimplified(CasCopyArg(row, d - 1));
            if (decimal) e = CasApproximate(e);
            CasAppendArg(done, e);
        }
        CasFreeTree(row);
        row = done;
    }
    for (int d = 1; d <= cols; ++d) {
        ExprNode* e = CasNthArg(row, d - 1);
        if (IsErrorNode(e)) {
            *error = CasCopyTree(e);
            CasFreeTree(row);
            return nullptr;
        }
    }
    return row;
}

// m with its first column dropped, eliminated, and a zero column put back.
ExprNode* EliminateWithoutFirstColumn(ExprNode* m, int rows, int cols) {
    ExprNode* rest = CasMatDropFirst(m, 2);
    CasFreeTree(m);
    rest = CasMatEliminate(rest, rows, cols - 1);
    if (IsErrorNode(rest)) return rest;
    return CasMatPrependZeroColumn(rest);
}

// The argument of ref, rref or rank taken out of the call; null with *error.
ExprNode* TakeMatrix(ExprNode* call, bool shape, int* error) {
    ExprNode* m = CasPopFirstArg(call);
    if (CasHoldsString(m)) {
        CasFreeTree(m);
        *error = kCasWrongArgumentType;
        return nullptr;
    }
    bool ok = CasIsMatrix(m) != 0;
    if (shape && !ok) {
        m = CasShapeEvaluate(m, &ok);
        if (ok && CasNonRealCall(m)) {
            CasFreeTree(m);
            *error = kCasNonReal;
            return nullptr;
        }
    }
    if (!ok || CasHoldsString(m)) {
        CasFreeTree(m);
        *error = kCasWrongArgumentType;
        return nullptr;
    }
    return CasPolarVectorToRect(m);
}

ExprNode* EchelonForm(ExprNode* m, int finalTolerance) {
    const int rows = CasMatRows(m);
    const int cols = CasMatCols(m);
    m = CasMatOrderRows(m);
    m = CasMatLeadingOnes(m, rows, cols, kCasTolExact);
    m = CasMatEliminate(m, rows, cols);
    return CasMatLeadingOnes(m, rows, cols, finalTolerance);
}

}  // namespace

ExprNode* CasCrossDifference(ExprNode* a, ExprNode* b, ExprNode* c, ExprNode* d) {
    if (CasIsNumber(a) && CasIsNumber(b) && CasIsNumber(c) && CasIsNumber(d))
        return CasNumberAdd(CasNumberMul(a, b), CasNumberNegate(CasNumberMul(c, d)));
    return CasSub(CasMul(a, b), CasMul(c, d));
}

namespace {

bool IsExactNumber(const ExprNode* x) {
    return x->kind == kExprInteger || x->kind == kExprRational;
}

}  // namespace

ExprNode* CasQuotient(ExprNode* a, ExprNode* b) {
    if (IsExactNumber(a) && IsExactNumber(b) && !CasIsZero(b)) return CasNumberMul(a, CasNumberReciprocal(b));
    return CasDiv(a, b);
}

ExprNode* CasMinusProduct(ExprNode* x, ExprNode* q, ExprNode* y) {
    if (CasIsNumber(x) && CasIsNumber(q) && CasIsNumber(y))
        return CasNumberAdd(x, CasNumberNegate(CasNumberMul(q, y)));
    return CasSub(x, CasMul(q, y));
}

int CasIsZeroTol(const ExprNode* x, int tolerance) {
    if (x->kind == kExprComplex)
        return CasIsZeroTol(x->args.first, tolerance) && CasIsZeroTol(x->args.rest->node, tolerance);
    if (tolerance == kCasTolLoose || tolerance == kCasTolTight) {
        if (x->kind == kExprInteger) return CasIsZero(x);
        if (x->kind == kExprReal) return BelowBound(x->real, tolerance == kCasTolLoose ? "0.000001" : "0.0000000001");
        return 0;
    }
    return CasIsZero(x);
}

ExprNode* CasMatOrderRows(ExprNode* m) {
    const int rows = CasMatRows(m);
    const int cols = CasMatCols(m);
    for (int i = 1; i < rows; ++i) {
        int found = 0;
        for (int c = 1; c <= cols && !found; ++c)
            for (int r = i; r <= rows && !found; ++r)
                if (!CasIsZero(CasMatrixElement(m, r, c))) found = r;
        if (found && found != i) m = CasMatSwapRows(m, i, found);
    }
    return m;
}

ExprNode* CasMatLeadingOnes(ExprNode* m, int rows, int cols, int tolerance) {
    if (IsErrorNode(m)) return m;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const ExprNode* e = CasMatrixElement(m, r, c);
            if (CasIsZeroTol(e, tolerance)) {
                if (!CasIsIntegerN(e, 0)) CasMatSetElement(m, CasInteger(0), r, c);
                continue;
            }
            ExprNode* p = CasMatGetElement(m, r, c);
            CasMatSetElement(m, CasInteger(1), r, c);
            for (int d = c + 1; d <= cols; ++d)
                CasMatSetElement(m, NormalisedEntry(CasMatGetElement(m, r, d), p, tolerance), r, d);
            CasFreeTree(p);
            break;
        }
    }
    return m;
}

ExprNode* CasMatEliminate(ExprNode* a, int rows, int cols) {
    const bool pivotZero = CasIsZero(CasMatrixElement(a, 1, 1)) != 0;
    if (rows == 1 && cols > 1) return pivotZero ? EliminateWithoutFirstColumn(a, 1, cols) : a;
    if (cols == 1) {
        ExprNode* out = CasNewMatrixNode();
        for (int r = 1; r <= rows; ++r) {
            ExprNode* row = CasNewMatrixNode();
            CasAppendArg(row, CasInteger(r == 1 && !pivotZero ? 1 : 0));
            CasAppendArg(out, row);
        }
        CasFreeTree(a);
        return out;
    }
    if (pivotZero) return EliminateWithoutFirstColumn(a, rows, cols);
    const bool growth = rows > 10;
    for (int l = 1; l <= cols && l <= rows - 1; ++l) {
        ExprNode* next = CasNewMatrixNode();
        for (int r = 1; r <= l; ++r) CasAppendArg(next, CasCopyArg(a, r - 1));
        if (CasIsZero(CasMatrixElement(a, l, l)) && l > 1 && cols - l >= 2 && rows > l) {
            // A pivot vanished mid-way: the block right of and below it is
            // reduced on its own, and its rows after the first follow.
            ExprNode* block = CasMatSubmatrix(CasCopyTree(a), l, rows, l, cols);
            CasFreeTree(a);
            block = CasMatEliminate(block, rows - l + 1, cols - l + 1);
            if (IsErrorNode(block)) {
                CasFreeTree(next);
                return block;
            }
            for (int k = 1; k < l; ++k) block = CasMatPrependZeroColumn(block);
            for (int r = 2; r <= rows - l + 1; ++r) CasAppendArg(next, CasCopyArg(block, r - 1));
            CasFreeTree(block);
            return next;
        }
        for (int b = l + 1; b <= rows; ++b) {
            ExprNode* error = nullptr;
            ExprNode* row = BuildRow(a, l, b, cols, growth, &error);
            if (!row) {
                CasFreeTree(next);
                CasFreeTree(a);
                return error;
            }
            CasAppendArg(next, row);
        }
        CasFreeTree(a);
        if (l < rows - 1) next = CasMatOrderRows(next);
        a = next;
    }
    return a;
}

ExprNode* CasMatBackEliminate(ExprNode* m, int rows, int cols) {
    if (IsErrorNode(m) || rows < 2 || cols < 2) return m;
    for (int i = 2; i <= rows; ++i) {
        int j = 0;
        for (int c = 1; c <= cols && !j; ++c)
            if (!CasIsZero(CasMatrixElement(m, i, c))) j = c;
        if (!j) continue;
        for (int k = 1; k < i; ++k) {
            ExprNode* q = CasMatGetElement(m, k, j);
            if (!CasIsZero(q)) {
                for (int c = j + 1; c <= cols; ++c) {
                    ExprNode* e = CasSub(CasMatGetElement(m, k, c),
                                         CasMul(CasCopyTree(q), CasMatGetElement(m, i, c)));
                    CasMatSetElement(m, CasQuickSimplify(e), k, c);
                }
                CasMatSetElement(m, CasInteger(0), k, j);
            }
            CasFreeTree(q);
        }
    }
    return m;
}

ExprNode* CasFnRef(ExprNode* node) {
    int error = 0;
    ExprNode* m = TakeMatrix(node, false, &error);
    if (!m) return CasFreeAndError(node, error);
    CasFreeTree(node);
    return EchelonForm(m, kCasTolTight);
}

ExprNode* CasFnRref(ExprNode* node) {
    int error = 0;
    ExprNode* m = TakeMatrix(node, false, &error);
    if (!m) return CasFreeAndError(node, error);
    CasFreeTree(node);
    const int rows = CasMatRows(m);
    const int cols = CasMatCols(m);
    return CasMatBackEliminate(EchelonForm(m, kCasTolTight), rows, cols);
}

ExprNode* CasFnRank(ExprNode* node) {
    int error = 0;
    ExprNode* m = TakeMatrix(node, true, &error);
    if (!m) return CasFreeAndError(node, error);
    CasFreeTree(node);
    if (CasMatHasDecimal(m)) {
        m = CasRealsToExact(m);
        if (IsErrorNode(m)) return m;
    }
    const int rows = CasMatRows(m);
    const int cols = CasMatCols(m);
    m = EchelonForm(m, kCasTolExact);
    if (IsErrorNode(m)) return m;
    int rank = rows;
    for (bool zero = true; rank > 0 && zero; ) {
        for (int c = 1; c <= cols && zero; ++c)
            if (!CasIsZero(CasMatrixElement(m, rank, c))) zero = false;
        if (zero) --rank;
    }
    CasFreeTree(m);
    return CasIntegerFromLong(rank);
}

}  // namespace tl
