#include "algebra/solve/cas_factor_multi.h"

#include "algebra/kernel/cas_node.h"

namespace tl {

ExprNode* CasFactorMultivariate(ExprNode* sum, ExprNode* vars) {
    CasFreeTree(vars);
    return sum;
}

}  // namespace tl
