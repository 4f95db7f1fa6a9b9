#include "algebra/kernel/cas_relation_sides.h"

#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"

namespace tl {

int CasIsTwoSidedRelation(const ExprNode* n) {
    return n && CasIsRelation(n) && CasHasArgs(n) && n->argc == 2 && n->args.rest &&
           n->args.rest->node && !n->args.rest->next;
}

ExprNode* CasRelationLeft(ExprNode* rel) {
    return rel->args.first;
}

ExprNode* CasRelationRight(ExprNode* rel) {
    return rel->args.rest->node;
}

ExprNode** CasRelationLeftSlot(ExprNode* rel) {
    return &rel->args.first;
}

ExprNode** CasRelationRightSlot(ExprNode* rel) {
    return &rel->args.rest->node;
}

ExprNode* CasRelationSmallSide(ExprNode* rel) {
    return CasInequalityDirection(rel) > 0 ? CasRelationRight(rel) : CasRelationLeft(rel);
}

ExprNode* CasRelationLargeSide(ExprNode* rel) {
    return CasInequalityDirection(rel) > 0 ? CasRelationLeft(rel) : CasRelationRight(rel);
}

int CasRelationMayBeComplex(const ExprNode* rel) {
    return CasMayBeComplex(rel->args.first) || CasMayBeComplex(rel->args.rest->node);
}

ExprNode* CasMirrorRelation(ExprNode* rel) {
    const int direction = CasInequalityDirection(rel);
    ExprNode* mirrored = CasGetServices().solve.swapRelationSides(rel);
    // The default service hands the relation back as it was: combining it
    // unmirrored would give a wrong relation, so that is a failure.
    if (direction != 0 && CasInequalityDirection(mirrored) != -direction)
        return CasFreeAndError(mirrored, kCasDomain);
    return mirrored;
}

ExprNode* CasRelationResult(ExprNode* tree) {
    if (CasHoistErrors(&tree)) return tree;
    if (!CasIsRelation(tree)) return CasFreeAndError(tree, kCasDomain);
    tree->flags &= static_cast<std::uint8_t>(~(kExprFlagNumeric | kExprFlagEvaluated));
    return CasEvaluate(tree);
}

}  // namespace tl
