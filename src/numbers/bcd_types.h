// The decimal real, its working form and the table of arithmetic entry points.
//
// A BcdReal is the handheld's 12-byte decimal number: a kind nibble, 15 BCD
// digits and a biased decimal exponent word. BcdWork carries 23 digits for
// intermediate results. Every digit computation goes through one of the 67
// entries of the current BcdOps table; the core (bcd_real.h) settles special
// values and calls the entries through the BcdSlot... functions.
#pragma once

#include <cstdint>

#include "base/stored_real.h"

namespace tl {

// Working form: the first 8 bytes as in BcdReal, 4 bytes of digits 16 to 23,
// then the exponent word.
struct BcdWork {
    std::uint8_t b[12];  // kind|d1, d2..d23
    std::uint16_t exp;
};
static_assert(sizeof(BcdWork) == 14);

inline constexpr int kBcdDigits = 15;
inline constexpr int kBcdWorkDigits = 23;

// Kind nibbles (high 4 bits of byte 0).
enum BcdKind : std::uint8_t {
    kBcdKindFinite = 0x0,
    kBcdKindInfinity = 0x4,
    kBcdKindUndefined = 0x8,
    kBcdKindTrue = 0x9,
    kBcdKindFalse = 0xA,
    kBcdKindError = 0xF,
};

inline constexpr std::uint16_t kBcdExpPosInf = 0x1000;
inline constexpr std::uint16_t kBcdExpNegInf = 0x6000;
inline constexpr std::uint16_t kBcdExpNegative = 0x5000;  // a word above this is negative

// Classes (BcdClassify, slots 5 and 6).
enum BcdClass : int {
    kBcdClassTrue = 0,
    kBcdClassFalse = 1,
    kBcdClassPosInf = 2,
    kBcdClassNegInf = 3,
    kBcdClassFinite = 4,
    kBcdClassUndefined = 5,
    kBcdClassError = 240,
};

// Order, equality, zero test and sign flag answers.
enum BcdAnswer : int {
    kBcdEqual = 1,
    kBcdLess = 2,
    kBcdGreater = 4,
    kBcdDifferent = 6,
    kBcdYes = 1,
    kBcdNo = 6,
    kBcdSignZero = 1,
    kBcdSignNegative = 2,
    kBcdSignPositive = 4,
    kBcdNotComparable = 240,
};

// Error codes carried inside values.
enum BcdError : int {
    kBcdErrNotFinite = 8,
    kBcdErrDomain = 16,
    kBcdErrNonReal = 17,
    kBcdErrNoFraction = 18,
    kBcdErrDoubleRange = 28,
    kBcdErrErrorToken = 31,
    kBcdErrLogical = 32,
};

// Angle units as the trigonometric slots take them.
enum BcdAngleUnit : int { kBcdDegrees = 0, kBcdRadians = 1, kBcdGrads = 2 };

// The 67 entry points of an arithmetic back-end, in slot order. Entries that
// answer return their result in the low 16 bits of an int.
struct BcdOps {
    void (*unpack)(const BcdReal* x, BcdWork* out);        // 0
    void (*pack)(const BcdWork* w, BcdReal* out);          // 1
    void (*tidy)(BcdReal* x);                              // 2
    int (*errorCode)(const BcdReal* x);                    // 3
    int (*workErrorCode)(const BcdWork* w);                // 4
    int (*classify)(const BcdReal* x);                     // 5
    int (*workClassify)(const BcdWork* w);                 // 6
    void (*add)(BcdWork* a, const BcdWork* b);             // 7
    void (*sub)(BcdWork* a, BcdWork* b);                   // 8
    void (*mul)(BcdWork* a, const BcdWork* b);             // 9
    void (*div)(BcdWork* a, const BcdWork* b);             // 10
    void (*sqrt)(BcdWork* w);                              // 11
    void (*absWord)(std::uint16_t* word);                  // 12
    void (*signInt)(BcdReal* x);                           // 13
    void (*intPart)(BcdWork* w);                           // 14
    void (*fracPart)(BcdWork* w);                          // 15
    int (*compare)(BcdReal* a, const BcdReal* b);          // 16
    int (*signFlags)(const BcdReal* x);                    // 17
    int (*workSignFlags)(const BcdWork* w);                // 18
    int (*equalTest)(BcdReal* a, const BcdReal* b);        // 19
    int (*zeroTest)(const BcdReal* x);                     // 20
    int (*zeroTest2)(const BcdReal* x);                    // 21
    void (*negateWord)(std::uint16_t* word);               // 22
    void (*floor)(BcdWork* w);                             // 23
    void (*roundInt)(BcdWork* w);                          // 24
    void (*roundDigits)(BcdWork* w, int n);                // 25
    void (*roundUpDigits)(BcdWork* w, int n);              // 26
    void (*finish)(BcdWork* w);                            // 27
    int (*exponentOfWord)(const std::uint16_t* word);      // 28
    void (*exponentAsNumber)(BcdReal* x);                  // 29
    int (*scaleReal)(BcdReal* x, int n);                   // 30
    int (*scaleWork)(BcdWork* w, int n);                   // 31
    void (*fromShort)(int n, BcdReal* out);                // 32
    void (*toShort)(const BcdReal* x, std::int16_t* out);  // 33
    void (*fromInt)(std::int32_t n, BcdReal* out);         // 34
    void (*toInt)(const BcdReal* x, std::int32_t* out);    // 35
    void (*fallingProduct)(BcdWork* a, BcdWork* b);        // 36
    void (*binomial)(BcdWork* a, BcdWork* b);              // 37
    void (*log10)(BcdWork* w);                             // 38
    void (*ln)(BcdWork* w);                                // 39
    void (*log10OnePlus)(BcdWork* w);                      // 40
    void (*lnOnePlus)(BcdWork* w);                         // 41
    void (*pow10)(BcdWork* w);                             // 42
    void (*pow10MinusOne)(BcdWork* w);                     // 43
    void (*exp)(BcdWork* w);                               // 44
    void (*pow)(BcdWork* a, const BcdWork* b);             // 45
    void (*root)(BcdWork* a, const BcdWork* b);            // 46
    void (*sin)(BcdWork* w, int unit);                     // 47
    void (*cos)(BcdWork* w, int unit);                     // 48
    void (*tan)(BcdWork* w, int unit);                     // 49
    void (*asin)(BcdWork* w);                              // 50
    void (*acos)(BcdWork* w);                              // 51
    void (*atan)(BcdWork* w);                              // 52
    void (*sinh)(BcdWork* w);                              // 53
    void (*cosh)(BcdWork* w);                              // 54
    void (*tanh)(BcdWork* w);                              // 55
    void (*asinh)(BcdWork* w);                             // 56
    void (*acosh)(BcdWork* w);                             // 57
    void (*atanh)(BcdWork* w);                             // 58
    void (*sinhSmall)(BcdWork* w);                         // 59
    void (*tanhSmall)(BcdWork* w);                         // 60
    void (*asinhSmall)(BcdWork* w);                        // 61
    void (*atanhSmall)(BcdWork* w);                        // 62
    int (*binaryToBcd)(int v);                             // 63
    int (*bcdToBinary)(int v);                             // 64
    void (*addExact)(BcdWork* a, const BcdWork* b);        // 65
    void (*subExact)(BcdWork* a, BcdWork* b);              // 66
};
inline constexpr int kBcdSlotCount = 67;
static_assert(sizeof(BcdOps) == kBcdSlotCount * sizeof(void (*)()));

// The table of back-end 1: the handheld's own arithmetic routines.
extern const BcdOps ShBackendTable;

}  // namespace tl
