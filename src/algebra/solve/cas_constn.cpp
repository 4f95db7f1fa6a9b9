#include "algebra/solve/cas_constn.h"

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_state.h"

namespace tl {

int CasGetConstnCounter() {
    return CasGlobals().modes.constnCounter;
}

void CasSetConstnCounter(int n) {
    // Reduced whatever the value: the constant handler refuses indices past 256.
    int r = (n - 1) % kCasMaxConstIndex;
    if (r < 0) r += kCasMaxConstIndex;
    CasGlobals().modes.constnCounter = r + 1;
}

ExprNode* CasNewConstn() {
    const int index = CasGetConstnCounter();
    ExprNode* node = CasNewNode1(kExprConstN, CasInteger(static_cast<std::int16_t>(index)));
    node->flags |= kExprFlagEvaluated;
    CasSetConstnCounter(index + 1);
    return node;
}

}  // namespace tl
