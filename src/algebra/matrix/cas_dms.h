// Degrees, minutes and seconds: dms(d, m, s) = d + m/60 + s/3600 and its
// inverse toDMS, which answers with the dms node unevaluated for display.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasFnDms(ExprNode* node);
ExprNode* CasFnToDMS(ExprNode* node);
// A real expression (consumed) as the node dms(d, m, s); a symbolic value
// as dms(x, 0, 0).
ExprNode* CasToDmsReal(ExprNode* x);

}  // namespace tl
