// BcdValue: a decimal real held by value, for application code that copies,
// passes and returns numbers with operators and named functions.
//
// Every operation copies its value operand, lets the in-place operation of
// the number engine work on the copy and returns the copy, so a caller's
// operand never changes (the in-place comparisons may overwrite their first
// operand with Undefined; the copy absorbs that). Failures stay inside the
// returned value as the in-place operations leave them.
//
// Notation of the free functions: `a` and `b` are taken by value, `p` and `q`
// by reference and not changed unless the name says so, `n` is a 32-bit
// integer converted with BcdFromInt. "Finite only" functions apply their
// operation only to a finite value and return any other value unchanged.
// Comparisons, tests and logic answer true or false.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "base/stored_real.h"

namespace tl {

class DataInStream;
class DataOutStream;

class BcdValue {
public:
    // All twelve bytes zero: the number 0.
    BcdValue() = default;
    explicit BcdValue(const BcdReal& r) : r_(r) {}

    static BcdValue BcdValFromInt(std::int32_t n);
    // The numeric value of an expression text (Undefined until the expression
    // library has installed its entry, see bcd_value_hooks.h).
    static BcdValue BcdValFromExpr(const MbString& text);

    const BcdReal& Real() const { return r_; }
    BcdReal& Real() { return r_; }

    void BcdValZero();
    void BcdValCopy(const BcdValue& other) { r_ = other.r_; }
    void BcdValCopyB(const BcdValue& other) { BcdValCopy(other); }
    // Kind codes: 2 +infinity, 3 -infinity, 4 zero, anything else Undefined.
    void BcdValSetKind(int kind);

    // The twelve stored bytes.
    void ReadFrom(DataInStream& in);
    int WriteTo(DataOutStream& out) const;

    // Finite and |value| < 1e7.
    bool BcdValIsBelowTenMillion() const;
    // A finite negative value or -infinity.
    bool BcdValIsNegative() const;
    // Neither finite nor infinite.
    bool BcdValIsNonNumber() const;
    bool BcdValIsNonNumberB() const { return BcdValIsNonNumber(); }
    bool BcdValIsInf() const;
    // The error code the value carries (BcdGetErrorCode); 0 for none.
    int BcdValErrorCode() const;
    // Finite only: BcdCheck in place (it may tidy the value); other kinds
    // are left alone and give 0.
    int BcdValCheck();
    // The integer toward zero; out of range: -2147483647 below 2147483647,
    // else 2147483647 (so values that do not compare give 2147483647).
    std::int32_t BcdValToIntSaturated() const;
    // The same for 16 bits: -32768 below 32767, else 32767.
    std::int16_t BcdValToShortSaturated() const;

    // Texts. A finite value below 1e-10 in magnitude is "0", another the
    // display text with 10 digits; +infinity the infinity sign, -infinity
    // "-" and the sign; every other kind "indeterminate".
    MbString BcdToMbString() const;
    // The text of |value|; `negative` 1 for a finite negative value or
    // -infinity, else 0.
    MbString BcdToMbStringUnsigned(int& negative) const;
    // The same of a finite value rounded to n digits first (BcdValRoundDigits).
    MbString BcdValToMbString(int n) const;
    MbString BcdValToMbStringUnsigned(int& negative, int n) const;
    // A finite value in at most 8 characters of Normal 1.
    MbString BcdValToMbStringFixed() const;
    // "0" below 1e-10 in magnitude, else the text of the number-format setting.
    MbString BcdValToTextChopped() const;

    BcdValue& operator+=(const BcdValue& q);
    BcdValue& operator-=(const BcdValue& q);
    BcdValue& operator*=(const BcdValue& q);
    BcdValue& operator/=(const BcdValue& q);
    BcdValue& operator+=(std::int32_t n);
    BcdValue& operator-=(std::int32_t n);
    BcdValue& operator*=(std::int32_t n);
    BcdValue& operator/=(std::int32_t n);
    BcdValue& operator--();
    BcdValue operator--(int);

private:
    BcdReal r_{};
};
static_assert(sizeof(BcdValue) == 12);

// --- arithmetic into a new value ----------------------------------------------

BcdValue BcdValAdd(BcdValue a, const BcdValue& p);
BcdValue BcdValSub(BcdValue a, const BcdValue& p);
BcdValue BcdValMul(BcdValue a, const BcdValue& p);
BcdValue BcdValDiv(BcdValue a, const BcdValue& p);
BcdValue BcdValPow(BcdValue a, const BcdValue& p);
inline BcdValue BcdAddValue(BcdValue a, const BcdValue& p) { return BcdValAdd(a, p); }
inline BcdValue BcdSubValue(BcdValue a, const BcdValue& p) { return BcdValSub(a, p); }
inline BcdValue BcdValAdd2(BcdValue a, BcdValue b) { return BcdValAdd(a, b); }
inline BcdValue BcdValSub2(BcdValue a, BcdValue b) { return BcdValSub(a, b); }
// a^p only when both are finite; otherwise a.
BcdValue BcdValPower(BcdValue a, const BcdValue& p);
inline BcdValue BcdValPower2(BcdValue a, BcdValue b) { return BcdValPower(a, b); }
// p / a and a / b as products with BcdReciprocalSafe of the divisor, so that a
// divisor below 1e-10 gives an infinity.
BcdValue BcdValDivInto(const BcdValue& p, BcdValue a);
BcdValue BcdValDiv2(BcdValue a, BcdValue b);

BcdValue BcdValAddInt(BcdValue a, std::int32_t n);
BcdValue BcdValSubInt(BcdValue a, std::int32_t n);
BcdValue BcdValMulInt(BcdValue a, std::int32_t n);
BcdValue BcdValDivByInt(BcdValue a, std::int32_t n);
BcdValue BcdIntAdd(std::int32_t n, const BcdValue& p);
BcdValue BcdIntSub(std::int32_t n, const BcdValue& p);
BcdValue BcdValMulByInt(std::int32_t n, const BcdValue& p);
BcdValue BcdIntDiv(std::int32_t n, const BcdValue& p);

// p when a compares less (greater) than p, else a.
BcdValue BcdValMax(BcdValue a, const BcdValue& p);
BcdValue BcdValMin(BcdValue a, const BcdValue& p);

// A product in which a finite value below 1e-10 in magnitude next to an
// infinity is taken as zero (Undefined), and signs of infinities follow the
// finite factor; a non-number factor is passed on.
BcdValue BcdValMulSpecial(BcdValue a, BcdValue b);
// The exact sum (always by the handheld's routines) with its own rules for
// infinities: opposite infinities, or an infinity and a non-number, are
// Undefined; a finite a with a non-finite b gives b; a non-number a stays.
BcdValue BcdValAddExact(BcdValue a, BcdValue b);

// --- arithmetic in place ------------------------------------------------------

int BcdValAddTo(BcdValue& p, const BcdValue& q);    // 1
int BcdValSubFrom(BcdValue& p, const BcdValue& q);  // 1
BcdValue& BcdValMulBy(BcdValue& p, const BcdValue& q);
BcdValue& BcdDivInPlace(BcdValue& p, const BcdValue& q);
BcdValue& BcdValAddAssign(BcdValue& p, const BcdValue& q);
BcdValue& BcdValSubAssign(BcdValue& p, const BcdValue& q);
BcdValue& BcdValMulAssign(BcdValue& p, const BcdValue& q);
BcdValue& BcdValDivAssign(BcdValue& p, const BcdValue& q);
BcdValue& BcdValAddAssignInt(BcdValue& p, std::int32_t n);
BcdValue& BcdValSubAssignInt(BcdValue& p, std::int32_t n);
BcdValue& BcdValMulAssignInt(BcdValue& p, std::int32_t n);
BcdValue& BcdValDivAssignInt(BcdValue& p, std::int32_t n);
BcdValue& BcdValIncrement(BcdValue& p);
BcdValue& BcdValDecrement(BcdValue& p);
// The old value; p then one larger (smaller).
BcdValue BcdValPostIncrement(BcdValue& p);
BcdValue BcdValPostDecrement(BcdValue& p);
// Finite only.
void BcdValRoundDigitsInPlace(BcdValue& p, int n);
void BcdValRoundSignificantInPlace(BcdValue& p, int n);

// --- functions of one value ---------------------------------------------------

BcdValue BcdValNegate(BcdValue a);
inline BcdValue BcdNegateValue(BcdValue a) { return BcdValNegate(a); }
inline BcdValue BcdValNegateB(BcdValue a) { return BcdValNegate(a); }
inline BcdValue BcdValNegateC(BcdValue a) { return BcdValNegate(a); }
BcdValue BcdValAbs(BcdValue a);
inline BcdValue BcdValAbsB(BcdValue a) { return BcdValAbs(a); }
BcdValue BcdValSqrt(BcdValue a);
BcdValue BcdValSquare(BcdValue a);
BcdValue BcdValInverse(BcdValue a);     // BcdReciprocal
BcdValue BcdValReciprocal(BcdValue a);  // BcdReciprocalSafe
BcdValue BcdValLn(BcdValue a);
BcdValue BcdValLog10(BcdValue a);
BcdValue BcdValExp(BcdValue a);
BcdValue BcdValExpFinite(BcdValue a);

// Radians.
BcdValue BcdValSin(BcdValue a);
BcdValue BcdValCos(BcdValue a);
BcdValue BcdValTan(BcdValue a);
BcdValue BcdValAsin(BcdValue a);
BcdValue BcdValAcos(BcdValue a);
BcdValue BcdValAtan(BcdValue a);
// Degrees.
BcdValue BcdValSinDeg(BcdValue a);
BcdValue BcdValCosDeg(BcdValue a);
BcdValue BcdValTanDeg(BcdValue a);
BcdValue BcdValAsinDeg(BcdValue a);
BcdValue BcdValAcosDeg(BcdValue a);
BcdValue BcdValAtanDeg(BcdValue a);
// Radians for a finite a; an infinity gives Undefined; other kinds pass.
BcdValue BcdValSinRad(BcdValue a);
BcdValue BcdValCosRad(BcdValue a);
BcdValue BcdValTanRad(BcdValue a);

// Hyperbolic functions, always applied.
BcdValue BcdValSinhRaw(BcdValue a);
BcdValue BcdValCoshRaw(BcdValue a);
BcdValue BcdValTanhRaw(BcdValue a);
BcdValue BcdValAsinhRaw(BcdValue a);
BcdValue BcdValAcoshRaw(BcdValue a);
BcdValue BcdValAtanhRaw(BcdValue a);
// Hyperbolic functions, finite only.
BcdValue BcdValSinh(BcdValue a);
BcdValue BcdValCosh(BcdValue a);
BcdValue BcdValAsinh(BcdValue a);
BcdValue BcdValAcosh(BcdValue a);

// Finite only: BcdCeil, BcdFloor.
BcdValue BcdValCeil(BcdValue a);
BcdValue BcdValFloor(BcdValue a);
// For a finite a: the least integer not below a, the greatest not above.
BcdValue BcdCeil(BcdValue a);
BcdValue BcdFloor(BcdValue a);

// Rounds a finite value to n significant digits for display; the integer part
// is never shortened. Other kinds are returned unchanged.
BcdValue BcdValRoundDigits(BcdValue a, int n);

// Guarded functions of finite values (radians), with thresholds of 1e-10
// (1e-15 for the root) below which a value counts as zero or as the boundary
// it lies next to.
BcdValue BcdValLnSafe(BcdValue a);    // |a| < 1e-10: -infinity; negative: Undefined
BcdValue BcdValSqrtSafe(BcdValue a);  // |a| < 1e-15: 0; negative: Undefined
BcdValue BcdValAcosSafe(BcdValue a);  // 0 within 1e-10 of 1, pi of -1; outside Undefined
BcdValue BcdValAsinSafe(BcdValue a);  // +-half pi within 1e-10 of +-1; outside Undefined
BcdValue BcdValAtanRad(BcdValue a);   // +-infinity: +-half pi

// The angle of the point, in radians: (a, p) for BcdValAngleOf and
// BcdValAngleRad, (b, a) for BcdValAngleRad2; BcdValAngleDeg is (b, a) in
// degrees.
BcdValue BcdValAngleOf(BcdValue a, const BcdValue& p);
inline BcdValue BcdValAngleRad(BcdValue a, const BcdValue& p) { return BcdValAngleOf(a, p); }
inline BcdValue BcdValAngleRad2(BcdValue a, BcdValue b) { return BcdValAngleOf(b, a); }
BcdValue BcdValAngleDeg(BcdValue a, BcdValue b);

// Angle units through pi = 3.14159265358979, multiplying first.
BcdValue BcdValDegreesToRadians(BcdValue a);
BcdValue BcdValRadiansToDegrees(BcdValue a);
BcdValue BcdValGradsToRadians(BcdValue a);
BcdValue BcdValRadiansToGrads(BcdValue a);
inline BcdValue BcdDegreesToRadians(const BcdValue& p) { return BcdValDegreesToRadians(p); }
inline BcdValue BcdRadiansToDegrees(const BcdValue& p) { return BcdValRadiansToDegrees(p); }

// --- comparisons, logic and tests ---------------------------------------------

bool BcdIsEqual(BcdValue a, const BcdValue& p);
// Different, or not comparable (so Undefined is never equal and always not equal).
bool BcdIsNotEqual(BcdValue a, const BcdValue& p);
// Different; values that do not compare give false.
bool BcdValNotEqual(BcdValue a, const BcdValue& p);
bool BcdIsLess(BcdValue a, const BcdValue& p);
bool BcdIsGreater(BcdValue a, const BcdValue& p);
bool BcdIsLessEqual(BcdValue a, const BcdValue& p);
bool BcdIsGreaterEqual(BcdValue a, const BcdValue& p);

inline bool BcdValEqualBit(BcdValue a, const BcdValue& p) { return BcdIsEqual(a, p); }
inline bool BcdValEqualBitB(BcdValue a, const BcdValue& p) { return BcdIsEqual(a, p); }
inline bool BcdValEqualBitC(BcdValue a, const BcdValue& p) { return BcdIsEqual(a, p); }
inline bool BcdValEqual2(BcdValue a, BcdValue b) { return BcdIsEqual(a, b); }
inline bool BcdValNotEqualB(BcdValue a, const BcdValue& p) { return BcdValNotEqual(a, p); }
inline bool BcdValNotEqualC(BcdValue a, const BcdValue& p) { return BcdValNotEqual(a, p); }
inline bool BcdValNotEqual2(BcdValue a, BcdValue b) { return BcdValNotEqual(a, b); }
inline bool BcdValLess(BcdValue a, const BcdValue& p) { return BcdIsLess(a, p); }
inline bool BcdValLessB(BcdValue a, const BcdValue& p) { return BcdIsLess(a, p); }
inline bool BcdValLessC(BcdValue a, const BcdValue& p) { return BcdIsLess(a, p); }
inline bool BcdValLess2(BcdValue a, BcdValue b) { return BcdIsLess(a, b); }
inline bool BcdValGreater(BcdValue a, const BcdValue& p) { return BcdIsGreater(a, p); }
inline bool BcdValGreaterB(BcdValue a, const BcdValue& p) { return BcdIsGreater(a, p); }
inline bool BcdValGreaterC(BcdValue a, const BcdValue& p) { return BcdIsGreater(a, p); }
inline bool BcdValGreater2(BcdValue a, BcdValue b) { return BcdIsGreater(a, b); }
inline bool BcdValLessEq(BcdValue a, const BcdValue& p) { return BcdIsLessEqual(a, p); }
inline bool BcdValLessEqB(BcdValue a, const BcdValue& p) { return BcdIsLessEqual(a, p); }
inline bool BcdValLessEqC(BcdValue a, const BcdValue& p) { return BcdIsLessEqual(a, p); }
inline bool BcdValLessEq2(BcdValue a, BcdValue b) { return BcdIsLessEqual(a, b); }
inline bool BcdValGreaterEq(BcdValue a, const BcdValue& p) { return BcdIsGreaterEqual(a, p); }
inline bool BcdValGreaterEqB(BcdValue a, const BcdValue& p) { return BcdIsGreaterEqual(a, p); }
inline bool BcdValGreaterEqC(BcdValue a, const BcdValue& p) { return BcdIsGreaterEqual(a, p); }
inline bool BcdValGreaterEq2(BcdValue a, BcdValue b) { return BcdIsGreaterEqual(a, b); }

bool BcdIntEqual(std::int32_t n, const BcdValue& p);
bool BcdIntNotEqual(std::int32_t n, const BcdValue& p);
bool BcdIntLess(std::int32_t n, const BcdValue& p);
bool BcdIntGreater(std::int32_t n, const BcdValue& p);
bool BcdIntLessEq(std::int32_t n, const BcdValue& p);
bool BcdIntGreaterEq(std::int32_t n, const BcdValue& p);
bool BcdValEqualInt(BcdValue a, std::int32_t n);
bool BcdValNotEqualInt(BcdValue a, std::int32_t n);
bool BcdValLessInt(BcdValue a, std::int32_t n);
bool BcdValGreaterInt(BcdValue a, std::int32_t n);
bool BcdValLessEqInt(BcdValue a, std::int32_t n);
bool BcdValGreaterEqInt(BcdValue a, std::int32_t n);

// A value counts as true unless it is zero (infinities, Undefined, TRUE,
// FALSE and errors all count as true); an integer unless it is 0.
bool BcdValAnd(BcdValue a, BcdValue b);
bool BcdValOr(BcdValue a, BcdValue b);
bool BcdIntAndVal(std::int32_t n, BcdValue b);
bool BcdIntOrVal(std::int32_t n, BcdValue b);
bool BcdValAndInt(BcdValue a, std::int32_t n);
bool BcdValOrInt(BcdValue a, std::int32_t n);

bool BcdValIsZero(BcdValue a);
inline bool BcdIsZero(const BcdValue& p) { return BcdValIsZero(p); }
// |value| < 1e-10; a value that does not compare is not tiny.
bool BcdValTiny(BcdValue a);
inline bool BcdValTinyB(BcdValue a) { return BcdValTiny(a); }
inline bool BcdIsTiny(const BcdValue& p) { return BcdValTiny(p); }
inline bool BcdValIsTiny(const BcdValue& p) { return BcdValTiny(p); }

// --- classification and integers ---------------------------------------------

// -1, 0 or 1; values without a sign give 1.
int BcdValSign(BcdValue a);
// By the kind in the first byte: 4 finite, 2 or 3 the infinities, 5
// Undefined, 1 FALSE, 240 an error, 0 anything else (TRUE among them).
int BcdValClassify(const BcdValue& p);
// 4 finite, 2 or 3 the infinities, 5 everything else.
int BcdClassifyQuick(const BcdValue& p);
// The integer toward zero, or 0 when it does not fit or a is not finite.
std::int32_t BcdValToInt(BcdValue a);

// --- operators ----------------------------------------------------------------

inline BcdValue operator+(const BcdValue& a, const BcdValue& b) { return BcdValAdd(a, b); }
inline BcdValue operator-(const BcdValue& a, const BcdValue& b) { return BcdValSub(a, b); }
inline BcdValue operator*(const BcdValue& a, const BcdValue& b) { return BcdValMul(a, b); }
inline BcdValue operator/(const BcdValue& a, const BcdValue& b) { return BcdValDiv(a, b); }
inline BcdValue operator+(const BcdValue& a, std::int32_t n) { return BcdValAddInt(a, n); }
inline BcdValue operator-(const BcdValue& a, std::int32_t n) { return BcdValSubInt(a, n); }
inline BcdValue operator*(const BcdValue& a, std::int32_t n) { return BcdValMulInt(a, n); }
inline BcdValue operator/(const BcdValue& a, std::int32_t n) { return BcdValDivByInt(a, n); }
inline BcdValue operator+(std::int32_t n, const BcdValue& p) { return BcdIntAdd(n, p); }
inline BcdValue operator-(std::int32_t n, const BcdValue& p) { return BcdIntSub(n, p); }
inline BcdValue operator*(std::int32_t n, const BcdValue& p) { return BcdValMulByInt(n, p); }
inline BcdValue operator/(std::int32_t n, const BcdValue& p) { return BcdIntDiv(n, p); }
inline BcdValue operator-(const BcdValue& a) { return BcdValNegate(a); }

inline bool operator==(const BcdValue& a, const BcdValue& b) { return BcdIsEqual(a, b); }
inline bool operator!=(const BcdValue& a, const BcdValue& b) { return BcdIsNotEqual(a, b); }
inline bool operator<(const BcdValue& a, const BcdValue& b) { return BcdIsLess(a, b); }
inline bool operator>(const BcdValue& a, const BcdValue& b) { return BcdIsGreater(a, b); }
inline bool operator<=(const BcdValue& a, const BcdValue& b) { return BcdIsLessEqual(a, b); }
inline bool operator>=(const BcdValue& a, const BcdValue& b) { return BcdIsGreaterEqual(a, b); }
inline bool operator==(const BcdValue& a, std::int32_t n) { return BcdValEqualInt(a, n); }
inline bool operator!=(const BcdValue& a, std::int32_t n) { return BcdValNotEqualInt(a, n); }
inline bool operator<(const BcdValue& a, std::int32_t n) { return BcdValLessInt(a, n); }
inline bool operator>(const BcdValue& a, std::int32_t n) { return BcdValGreaterInt(a, n); }
inline bool operator<=(const BcdValue& a, std::int32_t n) { return BcdValLessEqInt(a, n); }
inline bool operator>=(const BcdValue& a, std::int32_t n) { return BcdValGreaterEqInt(a, n); }
inline bool operator==(std::int32_t n, const BcdValue& p) { return BcdIntEqual(n, p); }
inline bool operator!=(std::int32_t n, const BcdValue& p) { return BcdIntNotEqual(n, p); }
inline bool operator<(std::int32_t n, const BcdValue& p) { return BcdIntLess(n, p); }
inline bool operator<=(std::int32_t n, const BcdValue& p) { return BcdIntLessEq(n, p); }

// Both operands are always evaluated.
inline bool operator&&(const BcdValue& a, const BcdValue& b) { return BcdValAnd(a, b); }
inline bool operator||(const BcdValue& a, const BcdValue& b) { return BcdValOr(a, b); }
inline bool operator&&(std::int32_t n, const BcdValue& b) { return BcdIntAndVal(n, b); }
inline bool operator||(std::int32_t n, const BcdValue& b) { return BcdIntOrVal(n, b); }
inline bool operator&&(const BcdValue& a, std::int32_t n) { return BcdValAndInt(a, n); }

}  // namespace tl
