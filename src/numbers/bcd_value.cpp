#include "numbers/bcd_value.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_reciprocal_safe.h"
#include "numbers/bcd_value_hooks.h"
#include "numbers/bcd_value_support.h"

namespace tl {

using namespace detail;

namespace {

BcdValue IntValue(std::int32_t n) {
    BcdValue v;
    BcdFromInt(n, v.Real());
    return v;
}

// Applies an in-place binary operation to the copy a.
BcdValue With(BcdValue a, const BcdValue& p, int (*op)(BcdReal&, const BcdReal&)) {
    op(a.Real(), p.Real());
    return a;
}

// The order and equality answers, on a copy of the first operand.
int Order(BcdValue a, const BcdValue& p) {
    return BcdCompare(a.Real(), p.Real());
}
int Equality(BcdValue a, const BcdValue& p) {
    return BcdEqualTest(a.Real(), p.Real());
}
bool Less(BcdValue a, const BcdValue& p) {
    return (Order(a, p) & kBcdLess) != 0;
}
bool Greater(BcdValue a, const BcdValue& p) {
    return (Order(a, p) & kBcdGreater) != 0;
}

bool Truth(BcdValue a) {
    return BcdIsZeroTest(a.Real()) != kBcdYes;
}

BcdValue Negated(BcdValue a) {
    BcdNegate(a.Real());
    return a;
}

}  // namespace

// --- construction and storage ---------------------------------------------------

BcdValue BcdValue::BcdValFromInt(std::int32_t n) {
    return IntValue(n);
}

BcdValue BcdValue::BcdValFromExpr(const MbString& text) {
    return BcdValue(BcdGetValueHooks().exprValue(text));
}

void BcdValue::BcdValZero() {
    r_ = BcdReal{};
}

void BcdValue::BcdValSetKind(int kind) {
    switch (kind) {
        case kBcdClassPosInf:
            BcdMakePosInf(r_);
            break;
        case kBcdClassNegInf:
            BcdMakeNegInf(r_);
            break;
        case kBcdClassFinite:
            BcdMakeZero(r_);
            break;
        default:
            BcdSetUndefined(r_);
            break;
    }
}

void BcdValue::ReadFrom(DataInStream& in) {
    in.ReadBcd(r_);
}

int BcdValue::WriteTo(DataOutStream& out) const {
    return out.WriteBcd(r_);
}

// --- tests of this value --------------------------------------------------------

bool BcdValue::BcdValIsBelowTenMillion() const {
    return BcdValFinite(*this) && Less(BcdValAbs(*this), BcdValue(kBcdValTenMillion));
}

bool BcdValue::BcdValIsNegative() const {
    if (BcdValFinite(*this)) {
        BcdReal x = r_;
        return BcdSignFlags(x) == kBcdSignNegative;
    }
    return BcdValInfinite(*this) && BcdExpWordIsNegative(r_.exp);
}

bool BcdValue::BcdValIsNonNumber() const {
    return !BcdValFinite(*this) && !BcdValInfinite(*this);
}

bool BcdValue::BcdValIsInf() const {
    return BcdValInfinite(*this);
}

int BcdValue::BcdValErrorCode() const {
    return BcdGetErrorCode(r_);
}

int BcdValue::BcdValCheck() {
    if (!BcdValFinite(*this)) return 0;
    return BcdCheck(r_);
}

std::int32_t BcdValue::BcdValToIntSaturated() const {
    std::int32_t n = 0;
    if (BcdToIntChecked(r_, n) == 0) return n;
    return Less(*this, IntValue(2147483647)) ? -2147483647 : 2147483647;
}

std::int16_t BcdValue::BcdValToShortSaturated() const {
    BcdReal x = r_;
    BcdCheck(x);
    std::int16_t n = 0;
    if (BcdToShortChecked(x, n) == 0) return n;
    return Less(*this, IntValue(32767)) ? std::int16_t{-32768} : std::int16_t{32767};
}

// --- operators in place ---------------------------------------------------------

BcdValue& BcdValue::operator+=(const BcdValue& q) {
    return BcdValAddAssign(*this, q);
}
BcdValue& BcdValue::operator-=(const BcdValue& q) {
    return BcdValSubAssign(*this, q);
}
BcdValue& BcdValue::operator*=(const BcdValue& q) {
    return BcdValMulAssign(*this, q);
}
BcdValue& BcdValue::operator/=(const BcdValue& q) {
    return BcdValDivAssign(*this, q);
}
BcdValue& BcdValue::operator+=(std::int32_t n) {
    return BcdValAddAssignInt(*this, n);
}
BcdValue& BcdValue::operator-=(std::int32_t n) {
    return BcdValSubAssignInt(*this, n);
}
BcdValue& BcdValue::operator*=(std::int32_t n) {
    return BcdValMulAssignInt(*this, n);
}
BcdValue& BcdValue::operator/=(std::int32_t n) {
    return BcdValDivAssignInt(*this, n);
}
BcdValue& BcdValue::operator--() {
    return BcdValDecrement(*this);
}
BcdValue BcdValue::operator--(int) {
    return BcdValPostDecrement(*this);
}

// --- arithmetic into a new value ------------------------------------------------

// With the fallback current the quick step runs here, without the call into
// the core; where it declines the core decides (it tries the same step first).
BcdValue BcdValAdd(BcdValue a, const BcdValue& p) {
    if (BcdInstalledOps() == nullptr && bcd_quick::Add(&a.Real(), &p.Real(), false)) [[likely]]
        return a;
    return With(a, p, BcdAdd);
}
BcdValue BcdValSub(BcdValue a, const BcdValue& p) {
    if (BcdInstalledOps() == nullptr && bcd_quick::Add(&a.Real(), &p.Real(), true)) [[likely]]
        return a;
    return With(a, p, BcdSub);
}
BcdValue BcdValMul(BcdValue a, const BcdValue& p) {
    if (BcdInstalledOps() == nullptr && bcd_quick::Mul(&a.Real(), &p.Real())) [[likely]]
        return a;
    return With(a, p, BcdMul);
}
BcdValue BcdValDiv(BcdValue a, const BcdValue& p) {
    if (BcdInstalledOps() == nullptr && bcd_quick::Div(&a.Real(), &p.Real())) [[likely]]
        return a;
    return With(a, p, BcdDiv);
}
BcdValue BcdValPow(BcdValue a, const BcdValue& p) {
    return With(a, p, BcdPower);
}

BcdValue BcdValPower(BcdValue a, const BcdValue& p) {
    if (!BcdValFinite(a) || !BcdValFinite(p)) return a;
    return BcdValPow(a, p);
}

BcdValue BcdValDivInto(const BcdValue& p, BcdValue a) {
    BcdReciprocalSafe(a.Real());
    return BcdValMul(p, a);
}

BcdValue BcdValDiv2(BcdValue a, BcdValue b) {
    return BcdValDivInto(a, b);
}

BcdValue BcdValAddInt(BcdValue a, std::int32_t n) {
    return BcdValAdd(a, IntValue(n));
}
BcdValue BcdValSubInt(BcdValue a, std::int32_t n) {
    return BcdValSub(a, IntValue(n));
}
BcdValue BcdValMulInt(BcdValue a, std::int32_t n) {
    return BcdValMul(a, IntValue(n));
}
BcdValue BcdValDivByInt(BcdValue a, std::int32_t n) {
    return BcdValDiv(a, IntValue(n));
}
BcdValue BcdIntAdd(std::int32_t n, const BcdValue& p) {
    return BcdValAdd(IntValue(n), p);
}
BcdValue BcdIntSub(std::int32_t n, const BcdValue& p) {
    return BcdValSub(IntValue(n), p);
}
BcdValue BcdValMulByInt(std::int32_t n, const BcdValue& p) {
    return BcdValMul(IntValue(n), p);
}
BcdValue BcdIntDiv(std::int32_t n, const BcdValue& p) {
    return BcdValDiv(IntValue(n), p);
}

BcdValue BcdValMax(BcdValue a, const BcdValue& p) {
    return Order(a, p) == kBcdLess ? p : a;
}

BcdValue BcdValMin(BcdValue a, const BcdValue& p) {
    return Order(a, p) == kBcdGreater ? p : a;
}

BcdValue BcdValMulSpecial(BcdValue a, BcdValue b) {
    BcdValue undefined;
    undefined.BcdValSetKind(kBcdClassUndefined);
    if (BcdValFinite(a)) {
        if (BcdValFinite(b)) return BcdValMul(a, b);
        if (!BcdValInfinite(b)) return b;
        if (BcdValTiny(a)) return undefined;
        return a.BcdValIsNegative() ? Negated(b) : b;
    }
    if (!BcdValInfinite(a)) return a;
    if (BcdValFinite(b) && BcdValTiny(b)) return undefined;
    if (!BcdValFinite(b) && !BcdValInfinite(b)) return undefined;
    return b.BcdValIsNegative() ? Negated(a) : a;
}

BcdValue BcdValAddExact(BcdValue a, BcdValue b) {
    if (BcdValInfinite(a)) {
        const bool opposite = BcdValInfinite(b) && a.BcdValIsNegative() != b.BcdValIsNegative();
        if (opposite || b.BcdValIsNonNumber()) a.BcdValSetKind(kBcdClassUndefined);
        return a;
    }
    if (!BcdValFinite(a)) return a;
    if (!BcdValFinite(b)) return b;
    return With(a, b, BcdAddExact);
}

// --- arithmetic in place --------------------------------------------------------

int BcdValAddTo(BcdValue& p, const BcdValue& q) {
    p = BcdValAdd(p, q);
    return 1;
}
int BcdValSubFrom(BcdValue& p, const BcdValue& q) {
    p = BcdValSub(p, q);
    return 1;
}
BcdValue& BcdValMulBy(BcdValue& p, const BcdValue& q) {
    return p = BcdValMul(p, q);
}
BcdValue& BcdDivInPlace(BcdValue& p, const BcdValue& q) {
    return p = BcdValDiv(p, q);
}
BcdValue& BcdValAddAssign(BcdValue& p, const BcdValue& q) {
    return p = BcdValAdd(p, q);
}
BcdValue& BcdValSubAssign(BcdValue& p, const BcdValue& q) {
    return p = BcdValSub(p, q);
}
BcdValue& BcdValMulAssign(BcdValue& p, const BcdValue& q) {
    return p = BcdValMul(p, q);
}
BcdValue& BcdValDivAssign(BcdValue& p, const BcdValue& q) {
    return p = BcdValDiv(p, q);
}
BcdValue& BcdValAddAssignInt(BcdValue& p, std::int32_t n) {
    return p = BcdValAddInt(p, n);
}
BcdValue& BcdValSubAssignInt(BcdValue& p, std::int32_t n) {
    return p = BcdValSubInt(p, n);
}
BcdValue& BcdValMulAssignInt(BcdValue& p, std::int32_t n) {
    return p = BcdValMulInt(p, n);
}
BcdValue& BcdValDivAssignInt(BcdValue& p, std::int32_t n) {
    return p = BcdValDivByInt(p, n);
}
BcdValue& BcdValIncrement(BcdValue& p) {
    return p = BcdValAdd(p, BcdValue(kBcdValOne));
}
BcdValue& BcdValDecrement(BcdValue& p) {
    return p = BcdValSub(p, BcdValue(kBcdValOne));
}
BcdValue BcdValPostIncrement(BcdValue& p) {
    const BcdValue old = p;
    BcdValIncrement(p);
    return old;
}
BcdValue BcdValPostDecrement(BcdValue& p) {
    const BcdValue old = p;
    BcdValDecrement(p);
    return old;
}

// --- comparisons, logic and tests -----------------------------------------------

bool BcdIsEqual(BcdValue a, const BcdValue& p) {
    return (Equality(a, p) & kBcdEqual) != 0;
}
bool BcdIsNotEqual(BcdValue a, const BcdValue& p) {
    const int r = Equality(a, p);
    return r == kBcdNotComparable || (r & kBcdDifferent) != 0;
}
bool BcdValNotEqual(BcdValue a, const BcdValue& p) {
    const int r = Equality(a, p);
    return r != kBcdNotComparable && (r & kBcdDifferent) != 0;
}
bool BcdIsLess(BcdValue a, const BcdValue& p) {
    return Less(a, p);
}
bool BcdIsGreater(BcdValue a, const BcdValue& p) {
    return Greater(a, p);
}
bool BcdIsLessEqual(BcdValue a, const BcdValue& p) {
    return (Order(a, p) & (kBcdEqual | kBcdLess)) != 0;
}
bool BcdIsGreaterEqual(BcdValue a, const BcdValue& p) {
    return (Order(a, p) & (kBcdEqual | kBcdGreater)) != 0;
}

bool BcdIntEqual(std::int32_t n, const BcdValue& p) {
    return BcdIsEqual(IntValue(n), p);
}
bool BcdIntNotEqual(std::int32_t n, const BcdValue& p) {
    return BcdIsNotEqual(IntValue(n), p);
}
bool BcdIntLess(std::int32_t n, const BcdValue& p) {
    return BcdIsLess(IntValue(n), p);
}
bool BcdIntGreater(std::int32_t n, const BcdValue& p) {
    return BcdIsGreater(IntValue(n), p);
}
bool BcdIntLessEq(std::int32_t n, const BcdValue& p) {
    return BcdIsLessEqual(IntValue(n), p);
}
bool BcdIntGreaterEq(std::int32_t n, const BcdValue& p) {
    return BcdIsGreaterEqual(IntValue(n), p);
}
bool BcdValEqualInt(BcdValue a, std::int32_t n) {
    return BcdIsEqual(a, IntValue(n));
}
bool BcdValNotEqualInt(BcdValue a, std::int32_t n) {
    return BcdIsNotEqual(a, IntValue(n));
}
bool BcdValLessInt(BcdValue a, std::int32_t n) {
    return BcdIsLess(a, IntValue(n));
}
bool BcdValGreaterInt(BcdValue a, std::int32_t n) {
    return BcdIsGreater(a, IntValue(n));
}
bool BcdValLessEqInt(BcdValue a, std::int32_t n) {
    return BcdIsLessEqual(a, IntValue(n));
}
bool BcdValGreaterEqInt(BcdValue a, std::int32_t n) {
    return BcdIsGreaterEqual(a, IntValue(n));
}

bool BcdValAnd(BcdValue a, BcdValue b) {
    return Truth(a) && Truth(b);
}
bool BcdValOr(BcdValue a, BcdValue b) {
    return Truth(a) || Truth(b);
}
bool BcdIntAndVal(std::int32_t n, BcdValue b) {
    return n != 0 && Truth(b);
}
bool BcdIntOrVal(std::int32_t n, BcdValue b) {
    return n != 0 || Truth(b);
}
bool BcdValAndInt(BcdValue a, std::int32_t n) {
    return Truth(a) && n != 0;
}
bool BcdValOrInt(BcdValue a, std::int32_t n) {
    return Truth(a) || n != 0;
}

bool BcdValIsZero(BcdValue a) {
    return BcdIsZeroTest(a.Real()) == kBcdYes;
}

bool BcdValTiny(BcdValue a) {
    BcdAbs(a.Real());
    return Less(a, BcdValue(kBcdValTiny));
}

// --- classification and integers ------------------------------------------------

int BcdValSign(BcdValue a) {
    switch (BcdSignFlags(a.Real())) {
        case kBcdSignZero:
            return 0;
        case kBcdSignNegative:
            return -1;
        default:
            return 1;
    }
}

int BcdValClassify(const BcdValue& p) {
    switch (BcdValKind(p)) {
        case kBcdKindFinite:
            return kBcdClassFinite;
        case kBcdKindInfinity:
            return p.BcdValIsNegative() ? kBcdClassNegInf : kBcdClassPosInf;
        case kBcdKindUndefined:
            return kBcdClassUndefined;
        case kBcdKindFalse:
            return kBcdClassFalse;
        case kBcdKindError:
            return kBcdClassError;
        default:
            return kBcdClassTrue;
    }
}

int BcdClassifyQuick(const BcdValue& p) {
    const int c = BcdValClassify(p);
    return c == kBcdClassFinite || c == kBcdClassPosInf || c == kBcdClassNegInf
               ? c
               : kBcdClassUndefined;
}

std::int32_t BcdValToInt(BcdValue a) {
    std::int32_t n = 0;
    if (!BcdValFinite(a) || BcdToIntChecked(a.Real(), n) != 0) return 0;
    return n;
}

}  // namespace tl
