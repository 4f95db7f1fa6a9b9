#include "numbers/bcd_slots.h"

namespace tl {
namespace {

const BcdOps& Ops() {
    return BcdSlotTable();
}

int Code(int r) {
    return BcdSlotCode(r);
}

}  // namespace

void BcdSlotUnpack(const BcdReal* x, BcdWork* out) {
    Ops().unpack(x, out);
}
void BcdSlotPack(const BcdWork* w, BcdReal* out) {
    Ops().pack(w, out);
}
void BcdSlotTidy(BcdReal* x) {
    Ops().tidy(x);
}
int BcdSlotErrorCode(const BcdReal* x) {
    return Code(Ops().errorCode(x));
}
int BcdSlotWorkErrorCode(const BcdWork* w) {
    return Code(Ops().workErrorCode(w));
}
int BcdSlotClassify(const BcdReal* x) {
    return Code(Ops().classify(x));
}
int BcdSlotWorkClassify(const BcdWork* w) {
    return Code(Ops().workClassify(w));
}
void BcdSlotAdd(BcdWork* a, const BcdWork* b) {
    Ops().add(a, b);
}
void BcdSlotSub(BcdWork* a, BcdWork* b) {
    Ops().sub(a, b);
}
void BcdSlotMul(BcdWork* a, const BcdWork* b) {
    Ops().mul(a, b);
}
void BcdSlotDiv(BcdWork* a, const BcdWork* b) {
    Ops().div(a, b);
}
void BcdSlotSqrt(BcdWork* w) {
    Ops().sqrt(w);
}
void BcdSlotAbsWord(std::uint16_t* word) {
    Ops().absWord(word);
}
void BcdSlotSignInt(BcdReal* x) {
    Ops().signInt(x);
}
void BcdSlotIntPart(BcdWork* w) {
    Ops().intPart(w);
}
void BcdSlotFracPart(BcdWork* w) {
    Ops().fracPart(w);
}
int BcdSlotCompare(BcdReal* a, const BcdReal* b) {
    return Code(Ops().compare(a, b));
}
int BcdSlotSignFlags(const BcdReal* x) {
    return Code(Ops().signFlags(x));
}
int BcdSlotWorkSignFlags(const BcdWork* w) {
    return Code(Ops().workSignFlags(w));
}
int BcdSlotEqualTest(BcdReal* a, const BcdReal* b) {
    return Code(Ops().equalTest(a, b));
}
int BcdSlotZeroTest(const BcdReal* x) {
    return Code(Ops().zeroTest(x));
}
int BcdSlotZeroTest2(const BcdReal* x) {
    return Code(Ops().zeroTest2(x));
}
void BcdSlotNegateWord(std::uint16_t* word) {
    Ops().negateWord(word);
}
void BcdSlotFloor(BcdWork* w) {
    Ops().floor(w);
}
void BcdSlotRoundInt(BcdWork* w) {
    Ops().roundInt(w);
}
void BcdSlotRoundDigits(BcdWork* w, int n) {
    Ops().roundDigits(w, n);
}
void BcdSlotRoundUpDigits(BcdWork* w, int n) {
    Ops().roundUpDigits(w, n);
}
void BcdSlotFinish(BcdWork* w) {
    Ops().finish(w);
}
int BcdSlotExponentOfWord(const std::uint16_t* word) {
    return static_cast<std::int16_t>(Ops().exponentOfWord(word));
}
int BcdSlotScaleReal(BcdReal* x, int n) {
    return Code(Ops().scaleReal(x, n));
}
int BcdSlotScaleWork(BcdWork* w, int n) {
    return Code(Ops().scaleWork(w, n));
}
void BcdSlotFromShort(int n, BcdReal* out) {
    Ops().fromShort(n, out);
}
void BcdSlotToShort(const BcdReal* x, std::int16_t* out) {
    Ops().toShort(x, out);
}
void BcdSlotFromInt(std::int32_t n, BcdReal* out) {
    Ops().fromInt(n, out);
}
void BcdSlotToInt(const BcdReal* x, std::int32_t* out) {
    Ops().toInt(x, out);
}
void BcdSlotLog10(BcdWork* w) {
    Ops().log10(w);
}
void BcdSlotLn(BcdWork* w) {
    Ops().ln(w);
}
void BcdSlotLog10OnePlus(BcdWork* w) {
    Ops().log10OnePlus(w);
}
void BcdSlotLnOnePlus(BcdWork* w) {
    Ops().lnOnePlus(w);
}
void BcdSlotPow10(BcdWork* w) {
    Ops().pow10(w);
}
void BcdSlotPow10MinusOne(BcdWork* w) {
    Ops().pow10MinusOne(w);
}
void BcdSlotExp(BcdWork* w) {
    Ops().exp(w);
}
void BcdSlotPow(BcdWork* a, const BcdWork* b) {
    Ops().pow(a, b);
}
void BcdSlotSin(BcdWork* w, int unit) {
    Ops().sin(w, unit);
}
void BcdSlotCos(BcdWork* w, int unit) {
    Ops().cos(w, unit);
}
void BcdSlotTan(BcdWork* w, int unit) {
    Ops().tan(w, unit);
}
void BcdSlotAsin(BcdWork* w) {
    Ops().asin(w);
}
void BcdSlotAcos(BcdWork* w) {
    Ops().acos(w);
}
void BcdSlotAtan(BcdWork* w) {
    Ops().atan(w);
}
void BcdSlotSinh(BcdWork* w) {
    Ops().sinh(w);
}
void BcdSlotCosh(BcdWork* w) {
    Ops().cosh(w);
}
void BcdSlotTanh(BcdWork* w) {
    Ops().tanh(w);
}
void BcdSlotAsinh(BcdWork* w) {
    Ops().asinh(w);
}
void BcdSlotAcosh(BcdWork* w) {
    Ops().acosh(w);
}
void BcdSlotAtanh(BcdWork* w) {
    Ops().atanh(w);
}
void BcdSlotSinhSmall(BcdWork* w) {
    Ops().sinhSmall(w);
}
void BcdSlotTanhSmall(BcdWork* w) {
    Ops().tanhSmall(w);
}
void BcdSlotAsinhSmall(BcdWork* w) {
    Ops().asinhSmall(w);
}
void BcdSlotAtanhSmall(BcdWork* w) {
    Ops().atanhSmall(w);
}
void BcdSlotAddExact(BcdWork* a, const BcdWork* b) {
    Ops().addExact(a, b);
}
void BcdSlotSubExact(BcdWork* a, BcdWork* b) {
    Ops().subExact(a, b);
}

}  // namespace tl
