#include "algebra/solve/cas_tree_utils.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// Calls visit on the node and every node below it, depth first.
template <typename Visit>
void ForEachNode(const ExprNode* n, Visit&& visit) {
    if (!n) return;
    visit(n);
    if (!CasHasArgs(n)) return;
    ForEachNode(n->args.first, visit);
    for (const ArgCell* c = n->args.rest; c; c = c->next) ForEachNode(c->node, visit);
}

template <typename Pred>
bool AnyNode(const ExprNode* n, Pred&& pred) {
    bool found = false;
    ForEachNode(n, [&](const ExprNode* m) { found = found || pred(m); });
    return found;
}

bool IsTiny(const BcdReal& x) {
    static_assert(kCasTinyFloatExponent == -14);
    return CasRealTiny14(x) != 0;
}

ExprNode* ZeroIfTiny(ExprNode* n) {
    if (n && n->kind == kExprReal && !CasRealIsZero(n->real) && IsTiny(n->real)) {
        CasFreeTree(n);
        return CasInteger(0);
    }
    return n;
}

struct Shape {
    int rows = 0;
    int cols = 0;
};

bool ShapeOf(const ExprNode* e, Shape* out);

// Shapes of the matrix-valued operands; false when a matrix operand is not
// well formed.
bool OperandShapes(const ExprNode* e, std::vector<Shape>* shapes) {
    bool ok = true;
    CasForSomeArg(e, [&](const ExprNode* a) {
        Shape s;
        if (ShapeOf(a, &s)) {
            shapes->push_back(s);
        } else if (a->kind == kExprMatrix) {
            ok = false;  // a ragged or empty matrix
        }
        return !ok;
    });
    return ok;
}

bool MatrixShape(const ExprNode* m, Shape* out) {
    if (!CasHasArgs(m)) return false;
    const ExprNode* first = m->args.first;
    if (first->kind != kExprMatrix || !CasHasArgs(first)) return false;
    const int cols = first->argc;
    bool even = true;
    CasForSomeArg(m, [&](const ExprNode* row) {
        even = row->kind == kExprMatrix && row->argc == cols;
        return !even;
    });
    if (!even) return false;
    *out = {m->argc, cols};
    return true;
}

bool ShapeOf(const ExprNode* e, Shape* out) {
    if (!e || CasIsLeafKind(e->kind)) return false;
    if (e->kind == kExprMatrix) return MatrixShape(e, out);
    if (e->kind == kExprList || CasIsRelation(e)) return false;
    std::vector<Shape> shapes;
    if (!OperandShapes(e, &shapes) || shapes.empty()) return false;
    if (e->kind == kExprTimes) {
        // Scalars aside, each matrix factor multiplies the one before.
        Shape acc = shapes.front();
        for (std::size_t i = 1; i < shapes.size(); ++i) {
            if (shapes[i].rows != acc.cols) return false;
            acc.cols = shapes[i].cols;
        }
        *out = acc;
        return true;
    }
    if (e->kind == kExprPower) {
        Shape base;
        if (shapes.size() != 1 || !ShapeOf(e->args.first, &base)) return false;
        if (base.rows != base.cols) return false;
        *out = base;
        return true;
    }
    const Shape s = shapes.front();
    for (const Shape& t : shapes)
        if (t.rows != s.rows || t.cols != s.cols) return false;
    *out = s;
    return true;
}

}  // namespace

ExprNode* CasListVariables(const ExprNode* tree) {
    std::vector<const ExprNode*> names;
    ForEachNode(tree, [&](const ExprNode* n) {
        if (n->kind != kExprName) return;
        for (const ExprNode* seen : names)
            if (CasTreeEqual(seen, n)) return;
        names.push_back(n);
    });
    std::stable_sort(names.begin(), names.end(), [](const ExprNode* a, const ExprNode* b) {
        return CasCanonicalCompare(a, b) > 0;  // 1: a is the smaller
    });
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (const ExprNode* n : names) CasAppendArg(list, CasCopyTree(n));
    list->flags |= kExprFlagEvaluated;
    return list;
}

const ExprNode* CasFindLastConstn(const ExprNode* tree) {
    const ExprNode* last = nullptr;
    std::int32_t lastIndex = 0;
    ForEachNode(tree, [&](const ExprNode* n) {
        if (n->kind != kExprConstN || !CasHasArgs(n) || n->args.first->kind != kExprInteger)
            return;
        const std::int32_t index = CasBigToInt32(n->args.first->integer);
        if (!last || index > lastIndex) {
            last = n;
            lastIndex = index;
        }
    });
    return last;
}

int CasIsNotPlainValue(const ExprNode* x) {
    if (!x) return 0;
    if (CasIsRelation(x) || x->kind == kExprString || x->kind == kExprList ||
        x->kind == kExprMatrix)
        return 1;
    return AnyNode(x, [](const ExprNode* n) {
        return n->kind == kExprTrue || n->kind == kExprFalse ||
               (n->kind >= kExprAnd && n->kind <= kExprXor);
    });
}

int CasIsBadFactorArg(const ExprNode* x) {
    return (x && x->kind == kExprError) || CasIsNotPlainValue(x);
}

int CasPolyHasSymbols(const ExprNode* poly, const ExprNode* var) {
    // Replacing var by 0 leaves every other leaf where it was, so the
    // question is whether anything but var is symbolic.
    return AnyNode(poly, [var](const ExprNode* n) {
        if (n->kind == kExprConst || n->kind == kExprConstN) return true;
        return n->kind == kExprName && !(var && CasTreeEqual(n, var));
    });
}

ExprNode* CasZeroTinyFloats(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprReal) return ZeroIfTiny(tree);
    if (!CasHasArgs(tree)) return tree;
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = CasZeroTinyFloats(*slot);
        return false;
    });
    if (tree->kind == kExprComplex && tree->argc == 2) {
        const ExprNode* im = tree->args.rest->node;
        if (im->kind == kExprInteger && CasIsZero(im)) {
            ExprNode* re = CasPopFirstArg(tree);
            CasFreeTree(tree);
            return re;
        }
    }
    return tree;
}

int CasCheckShapes(const ExprNode* expr, int* rows, int* cols) {
    Shape s;
    if (!ShapeOf(expr, &s)) return 0;
    *rows = s.rows;
    *cols = s.cols;
    return 1;
}

int CasHasSpecialFn(const ExprNode* tree) {
    if (!tree) return 1;
    return AnyNode(tree, [](const ExprNode* n) {
        if (CasIsSpecialFormKind(n)) return true;
        switch (n->kind) {
            case 33:             // factorial
            case 99:             // the integer-part functions and their kin
            case 102:
            case 181:
            case 182:
            case 183:
            case 189:
            case 219:
            case 222:
            case 226:
            case 227:
            case 228:
            case 229:
            case 243:            // gamma
                return true;
            default:
                return false;
        }
    });
}

ExprNode* CasSwapRelationSides(ExprNode* rel) {
    if (!rel || !CasIsRelation(rel) || rel->argc != 2) CasRaise(kCasWrongArgumentType);
    switch (rel->kind) {
        case kExprLess: rel->kind = kExprGreater; break;
        case kExprGreater: rel->kind = kExprLess; break;
        case kExprLessEqual: rel->kind = kExprGreaterEqual; break;
        case kExprGreaterEqual: rel->kind = kExprLessEqual; break;
        default: break;  // = and != read the same both ways
    }
    std::swap(rel->args.first, rel->args.rest->node);
    return rel;
}

ExprNode* CasFirstName(const ExprNode* tree) {
    if (!tree) return nullptr;
    if (tree->kind == kExprName) return CasCopyTree(tree);
    ExprNode* found = nullptr;
    CasForSomeArg(tree,
                  [&found](const ExprNode* a) { return (found = CasFirstName(a)) != nullptr; });
    return found;
}

std::vector<ExprNode*> CasTakeArgs(ExprNode* node) {
    std::vector<ExprNode*> out;
    while (node->argc) out.push_back(CasPopFirstArg(node));
    CasFreeTree(node);
    return out;
}

bool CasRealReachable(const ExprNode* e) {
    if (!e) return false;
    if (e->kind == kExprReal) return true;
    if (e->kind == kExprPower) return CasHasArgs(e) && CasRealReachable(e->args.first);
    if (e->kind != kExprTimes && e->kind != kExprPlus) return false;
    return CasForSomeArg(e, [](const ExprNode* a) { return CasRealReachable(a); });
}

}  // namespace tl
