#include "algebra/kernel/cas_constants.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"

namespace tl {

namespace {

// A one-byte integer leaf of magnitude v, negative when asked.
ExprNode* Small(std::uint8_t v, bool negative = false) {
    ExprNode* n = CasIntegerFromByte(v);
    if (negative) CasBigNegate(n->integer);
    return n;
}

ExprNode* Evaluated(ExprNode* n) {
    n->flags |= kExprFlagEvaluated | kExprFlagNumeric;
    return n;
}

ExprNode* RealLeaf(const BcdReal& value) {
    return CasBcdToNode(value);
}

ExprNode* Infinity(int direction) {
    ExprNode* n = CasNewNode1(kExprInfinity, Small(direction == 0 ? 0 : 1, direction < 0));
    return Evaluated(n);
}

}  // namespace

ExprNode* CasZero() {
    return Small(0);
}
ExprNode* CasOne() {
    return Small(1);
}
ExprNode* CasMinusOne() {
    return Small(1, true);
}
ExprNode* CasTwo() {
    return Small(2);
}
ExprNode* CasThree() {
    return Small(3);
}
ExprNode* CasFive() {
    return Small(5);
}
ExprNode* CasMinusTwo() {
    return Small(2, true);
}
ExprNode* CasTen() {
    return Small(10);
}
ExprNode* CasOneEighty() {
    return Small(180);
}

ExprNode* CasRational(std::int16_t a, std::int16_t b) {
    return CasMakeRational(CasBigFromShort(a), CasBigFromShort(b));
}

ExprNode* CasHalf() {
    return Evaluated(CasNewNode2Numeric(kExprRational, Small(1), Small(2)));
}

ExprNode* CasMinusHalf() {
    return Evaluated(CasNewNode2Numeric(kExprRational, Small(1, true), Small(2)));
}

ExprNode* CasRealZeroNode() {
    BcdReal zero;
    CasRealZero(zero);
    return RealLeaf(zero);
}

ExprNode* CasRealMicro() {
    return RealLeaf(CasRealPowerOfTen(-6));
}

ExprNode* CasImaginaryUnit() {
    return CasNewNode2Numeric(kExprComplex, Small(0), Small(1));
}

ExprNode* CasMinusImaginaryUnit() {
    return CasNewNode2Numeric(kExprComplex, Small(0), Small(1, true));
}

ExprNode* CasPi() {
    return Evaluated(CasNewNode1(kExprPi, RealLeaf(CasRealPi())));
}

ExprNode* CasEuler() {
    return Evaluated(CasNewNode1(kExprEuler, RealLeaf(CasRealEuler())));
}

ExprNode* CasHalfPi() {
    return CasNewNode2Numeric(kExprTimes, CasHalf(), CasPi());
}

ExprNode* CasTwoPi() {
    return CasNewNode2Numeric(kExprTimes, CasTwo(), CasPi());
}

ExprNode* CasImaginaryPi() {
    return CasNewNode2Numeric(kExprTimes, CasImaginaryUnit(), CasPi());
}

ExprNode* CasInfinity() {
    return Infinity(0);
}
ExprNode* CasPlusInfinity() {
    return Infinity(1);
}
ExprNode* CasMinusInfinity() {
    return Infinity(-1);
}

}  // namespace tl
