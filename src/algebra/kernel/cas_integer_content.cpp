#include "algebra/kernel/cas_integer_content.h"

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

BigInt* ContentOf(const ExprNode* t) {
    if (!t) return CasBigFromByte(1);
    if (t->kind == kExprInteger) return CasBigAbs(CasBigCopy(t->integer));
    if (t->kind == kExprTimes && CasHasArgs(t)) return ContentOf(t->args.first);
    if (t->kind == kExprPlus && CasHasArgs(t)) {
        BigInt* g = CasBigFromByte(0);
        CasForSomeArg(t, [&g](const ExprNode* term) {
            g = CasBigGcd(g, ContentOf(term));
            return false;
        });
        return g;
    }
    return CasBigFromByte(1);
}

}  // namespace

BigInt* CasIntegerContent(ExprNode* expr) {
    BigInt* g = ContentOf(expr);
    CasFreeTree(expr);
    return g;
}

ExprNode* CasGcdIntegerPoly(ExprNode* n, ExprNode* poly) {
    BigInt* content = CasIntegerContent(CasExpandForTerms(poly));
    BigInt* value = n->kind == kExprInteger ? CasBigCopy(n->integer) : CasBigFromByte(1);
    CasFreeTree(n);
    return CasBigIntToNode(CasBigGcd(value, content));
}

}  // namespace tl
