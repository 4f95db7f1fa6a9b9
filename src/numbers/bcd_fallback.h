// Back-end 0: arithmetic in the host's double precision.
//
// Each body reads its decimal operands as the nearest doubles (the value their
// text form reads back as), computes with the standard library and stores the
// result correctly rounded to 13 significant digits (digits 14 and up are zero). Values beyond the double range read back
// as infinities, values below it as zero. The bodies never throw: impossible
// operations give Undefined or an error value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// The fallback bodies in slot order; slots 2 and 27 do nothing.
extern const BcdOps BcdFallbackOps;

// Digits kept from a double.
inline constexpr int kBcdFallbackDigits = 13;
// Size of the text form of any value, terminator included.
inline constexpr std::size_t kBcdFallbackBufferSize = 60;

// --- conversions ---------------------------------------------------------

// "-d.ddd...Ee": all stored digits, "E" and the exponent only when it is not
// 0; zero is "0". The kind is not written. Returns the text's length.
int BcdFallbackRealToText(const BcdReal& x, char* buffer, std::size_t size);
int BcdFallbackWorkToText(const BcdWork& w, char* buffer, std::size_t size);

// Builds a value from a digit string whose decimal point sits after `point`
// digits (1 puts it after the first digit). A string starting with "0" is zero.
void BcdFallbackTextToReal(const char* digits, int point, bool negative, BcdReal& out);
void BcdFallbackTextToWork(const char* digits, int point, bool negative, BcdWork& out);

// d with 13 significant digits. An infinity becomes an infinity and NaN
// becomes Undefined.
void BcdFallbackDoubleToReal(double d, BcdReal& out);
void BcdFallbackDoubleToWorkDigits(double d, BcdWork& out);
// As above; the form every body stores its numeric results with.
void BcdFallbackDoubleToWork(double d, BcdWork& out);

double BcdFallbackRealToDouble(const BcdReal& x);
double BcdFallbackWorkToDouble(const BcdWork& w);
bool BcdFallbackIsInfinite(double d);
int BcdFallbackSign(double d);  // -1, 0 or 1

// Two finite reals: unpack, the operation's body, finishing and packing, as
// the core runs them through the fallback's table, in one call.
void BcdFallbackRealAdd(BcdReal* a, const BcdReal* b);
void BcdFallbackRealSub(BcdReal* a, const BcdReal* b);
void BcdFallbackRealMul(BcdReal* a, const BcdReal* b);
void BcdFallbackRealDiv(BcdReal* a, const BcdReal* b);
// The same through the doubles alone, where BcdFallbackQuickAdd and the others
// (bcd_fallback_real.h) decline.
void BcdFallbackRealAddThroughDoubles(BcdReal* a, const BcdReal* b);
void BcdFallbackRealSubThroughDoubles(BcdReal* a, const BcdReal* b);
void BcdFallbackRealMulThroughDoubles(BcdReal* a, const BcdReal* b);
void BcdFallbackRealDivThroughDoubles(BcdReal* a, const BcdReal* b);
// Add and subtract where BcdFallbackQuickAdd or BcdFallbackQuickSub declined:
// the bytes of the doubles' route above, plain operands of moderate exponent
// (the cancelling ones the quick step leaves) by a shorter way.
void BcdFallbackRealAddDeclined(BcdReal* a, const BcdReal* b);
void BcdFallbackRealSubDeclined(BcdReal* a, const BcdReal* b);
// The square root of a positive finite real straight from its digits, where
// the exact root settles its 13 digits: the bytes that classifying, the sign
// test, widening, the root's body and packing give, without the table. False,
// leaving x as it was, for every other value.
bool BcdFallbackQuickSqrt(BcdReal* x);

// --- bodies, one per slot --------------------------------------------------

void BcdFallbackUnpack(const BcdReal* x, BcdWork* out);        // 0
void BcdFallbackPack(const BcdWork* w, BcdReal* out);          // 1
void BcdFallbackTidy(BcdReal* x);                              // 2
int BcdFallbackErrorCode(const BcdReal* x);                    // 3
int BcdFallbackWorkErrorCode(const BcdWork* w);                // 4
int BcdFallbackClassify(const BcdReal* x);                     // 5
int BcdFallbackWorkClassify(const BcdWork* w);                 // 6
void BcdFallbackAdd(BcdWork* a, const BcdWork* b);             // 7
void BcdFallbackSub(BcdWork* a, BcdWork* b);                   // 8
void BcdFallbackMul(BcdWork* a, const BcdWork* b);             // 9
void BcdFallbackDiv(BcdWork* a, const BcdWork* b);             // 10
void BcdFallbackSqrt(BcdWork* w);                              // 11
void BcdFallbackAbsWord(std::uint16_t* word);                  // 12
void BcdFallbackSignInt(BcdReal* x);                           // 13
void BcdFallbackIntPart(BcdWork* w);                           // 14
void BcdFallbackFracPart(BcdWork* w);                          // 15
int BcdFallbackCompare(BcdReal* a, const BcdReal* b);          // 16
int BcdFallbackSignFlags(const BcdReal* x);                    // 17
int BcdFallbackWorkSignFlags(const BcdWork* w);                // 18
int BcdFallbackEqualTest(BcdReal* a, const BcdReal* b);        // 19
int BcdFallbackZeroTest(const BcdReal* x);                     // 20
int BcdFallbackZeroTest2(const BcdReal* x);                    // 21
void BcdFallbackNegateWord(std::uint16_t* word);               // 22
void BcdFallbackFloor(BcdWork* w);                             // 23
void BcdFallbackRoundInt(BcdWork* w);                          // 24
void BcdFallbackRoundDigits(BcdWork* w, int n);                // 25
void BcdFallbackRoundUpDigits(BcdWork* w, int n);              // 26
void BcdFallbackFinish(BcdWork* w);                            // 27
int BcdFallbackExponentOfWord(const std::uint16_t* word);      // 28
void BcdFallbackExponentAsNumber(BcdReal* x);                  // 29
int BcdFallbackScaleReal(BcdReal* x, int n);                   // 30
int BcdFallbackScaleWork(BcdWork* w, int n);                   // 31
void BcdFallbackFromShort(int n, BcdReal* out);                // 32
void BcdFallbackToShort(const BcdReal* x, std::int16_t* out);  // 33
void BcdFallbackFromInt(std::int32_t n, BcdReal* out);         // 34
void BcdFallbackToInt(const BcdReal* x, std::int32_t* out);    // 35
void BcdFallbackFallingProduct(BcdWork* a, BcdWork* b);        // 36
void BcdFallbackBinomial(BcdWork* a, BcdWork* b);              // 37
void BcdFallbackLog10(BcdWork* w);                             // 38
void BcdFallbackLn(BcdWork* w);                                // 39
void BcdFallbackLog10OnePlus(BcdWork* w);                      // 40
void BcdFallbackLnOnePlus(BcdWork* w);                         // 41
void BcdFallbackPow10(BcdWork* w);                             // 42
void BcdFallbackPow10MinusOne(BcdWork* w);                     // 43
void BcdFallbackExp(BcdWork* w);                               // 44
void BcdFallbackPow(BcdWork* a, const BcdWork* b);             // 45
void BcdFallbackRoot(BcdWork* a, const BcdWork* b);            // 46
void BcdFallbackSin(BcdWork* w, int unit);                     // 47
void BcdFallbackCos(BcdWork* w, int unit);                     // 48
void BcdFallbackTan(BcdWork* w, int unit);                     // 49
void BcdFallbackAsin(BcdWork* w);                              // 50
void BcdFallbackAcos(BcdWork* w);                              // 51
void BcdFallbackAtan(BcdWork* w);                              // 52
void BcdFallbackSinh(BcdWork* w);                              // 53
void BcdFallbackCosh(BcdWork* w);                              // 54
void BcdFallbackTanh(BcdWork* w);                              // 55
void BcdFallbackAsinh(BcdWork* w);                             // 56
void BcdFallbackAcosh(BcdWork* w);                             // 57
void BcdFallbackAtanh(BcdWork* w);                             // 58
void BcdFallbackSinhSmall(BcdWork* w);                         // 59
void BcdFallbackTanhSmall(BcdWork* w);                         // 60
void BcdFallbackAsinhSmall(BcdWork* w);                        // 61
void BcdFallbackAtanhSmall(BcdWork* w);                        // 62
int BcdFallbackBinaryToBcd(int v);                             // 63
int BcdFallbackBcdToBinary(int v);                             // 64
void BcdFallbackAddExact(BcdWork* a, const BcdWork* b);        // 65
void BcdFallbackSubExact(BcdWork* a, BcdWork* b);              // 66

}  // namespace tl
