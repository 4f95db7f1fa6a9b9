// The dual handle: the expression and an approximated copy of it for
// repeated numeric evaluation.
#include <cstdlib>

#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/expr_ref_heap.h"

namespace tl {

namespace {

// Degree and radian marks, sin, cos, tan and their inverses: their value
// depends on the angle unit in force when they are evaluated.
constexpr std::uint8_t kAngleKinds[] = {184, 185, 21, 22, 23, 24, 25, 26};

bool HoldsAngleKind(const ExprNode* node) {
    if (!node) return false;
    for (std::uint8_t kind : kAngleKinds)
        if (node->kind == kind) return true;
    if (!CasHasArgs(node)) return false;
    if (HoldsAngleKind(node->args.first)) return true;
    for (const ArgCell* cell = node->args.rest; cell; cell = cell->next)
        if (HoldsAngleKind(cell->node)) return true;
    return false;
}

}  // namespace

ExprRefDual::ExprRefDual(const ExprRef& main) : ExprRef(main) {
    Refresh();
}

ExprRefDual::ExprRefDual(const ExprRefDual& other)
    : ExprRef(other), approximation_(other.approximation_) {}

ExprRefDual::~ExprRefDual() {
    approximation_.Release();
}

ExprRefDual ExprRefDual::ExprRefDualFromTree(const ExprNode* tree) {
    ExprRefDual dual;
    dual.SetTree(ExprRefCopyToHeap(tree));
    return dual;
}

void ExprRefDual::SetTree(ExprNode* tree) {
    ExprRef::SetTree(tree);
    Refresh();
}

const ExprNode* ExprRefDual::GetTree() const {
    const ExprNode* main = MainTree();
    if (!main) return nullptr;
    if (HoldsAngleKind(main)) return main;
    if (body_->numericState != ExprRefBody::kNumericFast) return main;
    return approximation_.MainTree();
}

void ExprRefDual::AssignRefresh(const ExprRef& other) {
    ExprRef::Assign(other);
    Refresh();
}

void ExprRefDual::Assign(const ExprRefDual& other) {
    ExprRef::Assign(other);
    approximation_.Assign(other.approximation_);
}

void ExprRefDual::Refresh() {
    if (approximation_.body_ != body_) {
        approximation_.Release();
        if (body_) approximation_.Share(body_);
    }
    if (approximation_.body_ && approximation_.body_->shareCount >= 2) approximation_.Unshare();
    ExprNode* tree = approximation_.MakeUnique();
    approximation_.SetTree(tree ? CasApproximateSafe(tree) : nullptr);
}

}  // namespace tl
