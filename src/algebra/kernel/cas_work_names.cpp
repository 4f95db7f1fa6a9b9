#include "algebra/kernel/cas_work_names.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_tree_order.h"

namespace tl {

ExprNode* CasMakeWorkName(std::int16_t n) {
    // "__", a sign and five digits fill the eight bytes of a name leaf.
    char text[kExprNameBytes + 1] = {'_', '_'};
    BigInt* digits = CasBigFromShort(n);
    CasBigToTextOwnCount(digits, text + 2);
    CasBigFree(digits);
    return CasNewName(text);
}

void CasReserveWorkName(const ExprNode* name) {
    ExprNode* failure = CasBindNameNode(name);
    if (!failure) return;
    const int code = CasErrorCodeOf(failure);
    CasFreeTree(failure);
    CasRaise(code);
}

int CasReleaseWorkName(const ExprNode* name) {
    return CasUnbindNameNode(name);
}

int CasIsPolyInVar(const ExprNode* expr, const ExprNode* var) {
    ExprNode* holding = CasVarsHolding(expr, var);
    const bool poly =
        holding->argc == 0 || (holding->argc == 1 && CasTreeEqual(holding->args.first, var));
    CasFreeTree(holding);
    return poly ? 1 : 0;
}

}  // namespace tl
