#include "apps/diffeq/deq_drop.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/diffeq/deq_solver.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"

namespace tl {

namespace {

constexpr std::uint8_t kFirstDerivative = kExprFirstNameWrapper;
constexpr std::uint8_t kThirdDerivative = kExprLastNameWrapper;

// A C-allocated tree freed when the holder goes.
struct TreeFree {
    void operator()(ExprNode* tree) const {
        if (tree) CasFreeTreeWith(tree, std::free);
    }
};
using Tree = std::unique_ptr<ExprNode, TreeFree>;

Tree Copy(const ExprNode* tree) {
    return Tree(tree ? CasCopyTreeWith(tree, std::malloc, std::free) : nullptr);
}

// Argument i of a function node, or null.
ExprNode* Arg(const ExprNode* node, int i) {
    if (!node || node->kind <= kExprLastLeaf || i < 0 || i >= node->argc) return nullptr;
    if (i == 0) return node->args.first;
    const ArgCell* cell = node->args.rest;
    for (int k = 1; cell && k < i; ++k) cell = cell->next;
    return cell ? cell->node : nullptr;
}

bool IsName(const ExprNode* node, const char* text) {
    if (!node || node->kind != kExprName) return false;
    char field[kExprNameBytes] = {};
    CasCopyName(field, text);
    return std::memcmp(field, node->name.text, kExprNameBytes) == 0;
}

std::string NameText(const ExprNode* node) {
    return std::string(node->name.text, strnlen(node->name.text, kExprNameBytes));
}

// The right side of "name' = right side", or null.
const ExprNode* MatchDerivative(const ExprNode* node, const char* name) {
    if (!node || node->kind != kExprEqual || node->argc != 2) return nullptr;
    const ExprNode* left = Arg(node, 0);
    if (!left || left->kind != kFirstDerivative || left->argc != 1) return nullptr;
    return IsName(Arg(left, 0), name) ? Arg(node, 1) : nullptr;
}

struct Highest {
    int order = 0;
    std::string name;
};

// Every derivative of a name becomes the name "d", name, order + 1; the
// highest order and its name are kept (the first of an order wins).
void ReplaceDerivatives(ExprNode** slot, Highest& highest) {
    ExprNode* node = *slot;
    if (!node || node->kind <= kExprLastLeaf) return;
    if (node->kind >= kFirstDerivative && node->kind <= kThirdDerivative && node->argc == 1 &&
        Arg(node, 0) && Arg(node, 0)->kind == kExprName) {
        const int order = node->kind - kFirstDerivative + 1;
        const std::string name = NameText(Arg(node, 0));
        if (order > highest.order) highest = Highest{order, name};
        const std::string state = "d" + name + std::to_string(order + 1);
        if (ExprNode* replaced = CasNameNodeSafe(state.c_str())) {
            CasFreeTreeWith(node, std::free);
            *slot = replaced;
        }
        return;
    }
    CasVisitArgSlots(node, [&](ExprNode** arg) {
        ReplaceDerivatives(arg, highest);
        return false;
    });
}

ExprNode* SolveFor(ExprNode* tree, std::intptr_t variable) {
    return CasSolveExprForVarService(tree, reinterpret_cast<const ExprNode*>(variable), 1);
}

Tree ListOf(const std::vector<const ExprNode*>& items) {
    switch (items.size()) {
        case 1:
            return Tree(CasBuildNode1Safe(kExprList, items[0]));
        case 2:
            return Tree(CasBuildNode2Safe(kExprList, items[0], items[1]));
        case 3:
            return Tree(CasBuildNode3Safe(kExprList, items[0], items[1], items[2]));
        default:
            return nullptr;
    }
}

// The derivative equation solved for its highest derivative, as the system
// of first-order right sides; null when it cannot be.
Tree RewriteOrder(const ExprNode* tree, int& kind) {
    Tree walked = Copy(tree);
    if (!walked) return nullptr;
    ExprNode* root = walked.release();
    Highest highest;
    ReplaceDerivatives(&root, highest);
    walked.reset(root);
    if (highest.order == 0) return nullptr;
    Tree evaluated(CasEvalForAppSafe(walked.release(), 0));
    if (!evaluated || evaluated->kind == kExprError) return nullptr;
    const int b = highest.order;
    const std::string& y = highest.name;
    ExprNode* expr = evaluated.get();
    if (expr->kind == kExprList && expr->argc == 1) expr = Arg(expr, 0);
    Tree difference;
    if (expr && expr->kind == kExprEqual && expr->argc == 2) {
        Tree minusOne(CasIntegerSafe(-1));
        Tree negated(CasBuildNode2Safe(kExprTimes, minusOne.get(), Arg(expr, 1)));
        difference.reset(CasBuildNode2Safe(kExprPlus, Arg(expr, 0), negated.get()));
    } else {
        difference = Copy(expr);
    }
    if (!difference) return nullptr;
    const std::string target = "d" + y + std::to_string(b + 1);
    Tree s(CasNameNodeSafe(target.c_str()));
    if (!s) return nullptr;
    Tree solved(CasApplyBinarySafe(difference.release(), reinterpret_cast<std::intptr_t>(s.get()), SolveFor));
    if (!solved || solved->kind != kExprList || solved->argc == 0) return nullptr;
    Tree solutions(CasEvaluateCopy(solved.get(), std::malloc, std::free));
    if (!solutions || solutions->kind != kExprList || solutions->argc == 0) return nullptr;
    const ExprNode* first = Arg(solutions.get(), 0);
    if (!first || first->kind != kExprEqual || first->argc != 2) return nullptr;
    if (solutions->argc == 1 && !IsName(Arg(first, 0), target.c_str())) return nullptr;
    Tree right = Copy(Arg(first, 1));
    if (!right) return nullptr;
    for (int k = 1; k <= b; ++k) {
        char old[kExprNameBytes] = {};
        CasCopyName(old, ("d" + y + std::to_string(k + 1)).c_str());
        CasRenameInTree(right.get(), old, (y + std::to_string(k + 1)).c_str());
    }
    std::vector<Tree> names;
    if (b > 1) {
        char old[kExprNameBytes] = {};
        CasCopyName(old, y.c_str());
        CasRenameInTree(right.get(), old, (y + "1").c_str());
        for (int k = 1; k <= b - 1; ++k) names.emplace_back(CasNameNodeSafe((y + std::to_string(k + 1)).c_str()));
    }
    std::vector<const ExprNode*> items;
    for (const Tree& n : names) {
        if (!n) return nullptr;
        items.push_back(n.get());
    }
    items.push_back(right.get());
    kind = items.size() == 1 ? DeqRewriteKind::kFirstOrder : DeqRewriteKind::kSystem;
    return ListOf(items);
}

}  // namespace

ExprNode* DeqRewriteEquations(const ExprNode* tree, int& outKind) {
    outKind = DeqRewriteKind::kNone;
    if (!tree) return nullptr;
    // The pair x' = f, y' = g, in either order.
    if (tree->kind == kExprList && tree->argc == 2) {
        const ExprNode* a = Arg(tree, 0);
        const ExprNode* b = Arg(tree, 1);
        const ExprNode* f = MatchDerivative(a, "x");
        const ExprNode* g = MatchDerivative(b, "y");
        if (!f) {
            f = MatchDerivative(b, "x");
            g = MatchDerivative(a, "y");
        }
        if (f && g) {
            if (ExprNode* pair = CasBuildNode2Safe(kExprList, f, g)) {
                outKind = DeqRewriteKind::kPhasePlane;
                return pair;
            }
        }
    }
    int kind = DeqRewriteKind::kNone;
    if (Tree rewritten = RewriteOrder(tree, kind)) {
        outKind = kind;
        return rewritten.release();
    }
    return CasCopyTreeWith(tree, std::malloc, std::free);
}

namespace {

// The value of an entry when it is a finite real below 1e7 in size.
bool EntryValue(const ExprNode* node, BcdValue& out) {
    const ExprRef e = ExprRef::ExprRefFromTree(node);
    out = BcdValue(e.ToBcd());
    return !DeqIsNonFinite(out) && out.BcdValIsBelowTenMillion();
}

bool StoreConditions(DeqDocument& doc, const ExprNode* matrix) {
    const int rows = matrix->argc;
    const ExprNode* firstRow = Arg(matrix, 0);
    if (rows == 0 || !firstRow) return false;
    const int columns = firstRow->argc;
    const int n = doc.EquationCount();
    DeqEquationList& list = doc.CurrentList();
    bool stored = false;
    for (int r = 0; r < rows; ++r) {
        const ExprNode* row = Arg(matrix, r);
        auto c = std::make_unique<DeqInitialCondition>(list.HorizontalIndex(), list.VerticalIndex());
        for (int j = 0; j <= n && j < columns; ++j) {
            BcdValue v;
            if (EntryValue(Arg(row, j), v)) c->SetValueAt(j, v);
        }
        if (doc.InsertInitialCondition(std::move(c))) stored = true;
    }
    return stored;
}

bool StoreEquations(DeqDocument& doc, const ExprNode* list, int kind) {
    const int count = list->argc < kDeqMaxEquations ? list->argc : kDeqMaxEquations;
    if (count == 0) return false;
    if (doc.EquationKind() != kind) doc.SetEquationType(kind);
    for (int i = 0; i < count; ++i) {
        const ExprNode* item = Arg(list, i);
        if (item && item->kind == kExprEqual && item->argc == 2)
            item = Arg(item, 0)->kind == kExprName ? Arg(item, 1) : Arg(item, 0);
        doc.SetEquation(i, ExprRef::ExprRefFromTree(item));
        doc.SelectEquation(i, true);
    }
    return true;
}

}  // namespace

bool DeqDropText(DeqDocument& doc, const std::string& text) {
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(text.c_str()), &error);
    if (error != 0 || !tokens.Text() || !*tokens.Text()) return false;
    const ExprRef parsed = ExprRef::ExprRefFromString(tokens.Text(), 0);
    if (!parsed.IsValid()) return false;
    int kind = DeqRewriteKind::kNone;
    Tree tree(DeqRewriteEquations(parsed.GetTree(), kind));
    if (!tree) return false;
    if (kind == DeqRewriteKind::kNone) {
        if (tree->kind == kExprEqual && tree->argc == 2 && IsName(Arg(tree.get(), 0), "y")) {
            MbString right;
            ExprRef::ExprRefFromTree(Arg(tree.get(), 1)).FormatText(right);
            GeoFigure* figure = DeqMakeGraphFigure(kDeqGraphFunction, right.Text() ? right.Text() : "");
            if (!figure) return false;
            figure->SetFlagsB(static_cast<std::uint16_t>(figure->FlagsB() | kGeoBVisible));
            if (doc.AddGraph(figure)) return true;
            // Nothing holds a figure the document refused.
            delete figure;
            return false;
        }
        if (tree->kind == kExprMatrix) return StoreConditions(doc, tree.get());
        if (tree->kind != kExprList) {
            Tree wrapped(CasBuildNode1Safe(kExprList, tree.get()));
            return wrapped && StoreEquations(doc, wrapped.get(), DeqRewriteKind::kFirstOrder);
        }
        for (int i = 0; i < tree->argc; ++i) {
            const ExprNode* item = Arg(tree.get(), i);
            if (item && (item->kind == kExprList || item->kind == kExprMatrix)) return false;
        }
        kind = DeqRewriteKind::kSystem;
    }
    return StoreEquations(doc, tree.get(), kind);
}

}  // namespace tl
