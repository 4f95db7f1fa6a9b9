// One entry function per slot of the arithmetic back-end table.
//
// Each calls the installed table's entry with the same arguments or, when no
// table is installed, the fallback body. The core reaches a back-end only
// through these. Answers are read from the low 16 bits of the entry's result:
// codes as unsigned, the exponent of slot 28 as signed.
#pragma once

#include <cstdint>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_types.h"

namespace tl {

// The table the slots below call at this moment: the installed one, or the
// fallback's, which holds the fallback bodies in slot order (slots 2 and 27 do
// nothing there). A caller running several slots of one operation may read it once
// and call its entries directly (the codes then need the same low-16-bit reading).
inline const BcdOps& BcdSlotTable() {
    const BcdOps* t = BcdInstalledOps();
    return t ? *t : BcdFallbackOps;
}
inline int BcdSlotCode(int r) {
    return static_cast<std::uint16_t>(r);
}

void BcdSlotUnpack(const BcdReal* x, BcdWork* out);        // 0
void BcdSlotPack(const BcdWork* w, BcdReal* out);          // 1
void BcdSlotTidy(BcdReal* x);                              // 2
int BcdSlotErrorCode(const BcdReal* x);                    // 3
int BcdSlotWorkErrorCode(const BcdWork* w);                // 4
int BcdSlotClassify(const BcdReal* x);                     // 5
int BcdSlotWorkClassify(const BcdWork* w);                 // 6
void BcdSlotAdd(BcdWork* a, const BcdWork* b);             // 7
void BcdSlotSub(BcdWork* a, BcdWork* b);                   // 8
void BcdSlotMul(BcdWork* a, const BcdWork* b);             // 9
void BcdSlotDiv(BcdWork* a, const BcdWork* b);             // 10
void BcdSlotSqrt(BcdWork* w);                              // 11
void BcdSlotAbsWord(std::uint16_t* word);                  // 12
void BcdSlotSignInt(BcdReal* x);                           // 13
void BcdSlotIntPart(BcdWork* w);                           // 14
void BcdSlotFracPart(BcdWork* w);                          // 15
int BcdSlotCompare(BcdReal* a, const BcdReal* b);          // 16
int BcdSlotSignFlags(const BcdReal* x);                    // 17
int BcdSlotWorkSignFlags(const BcdWork* w);                // 18
int BcdSlotEqualTest(BcdReal* a, const BcdReal* b);        // 19
int BcdSlotZeroTest(const BcdReal* x);                     // 20
int BcdSlotZeroTest2(const BcdReal* x);                    // 21
void BcdSlotNegateWord(std::uint16_t* word);               // 22
void BcdSlotFloor(BcdWork* w);                             // 23
void BcdSlotRoundInt(BcdWork* w);                          // 24
void BcdSlotRoundDigits(BcdWork* w, int n);                // 25
void BcdSlotRoundUpDigits(BcdWork* w, int n);              // 26
void BcdSlotFinish(BcdWork* w);                            // 27
int BcdSlotExponentOfWord(const std::uint16_t* word);      // 28
int BcdSlotScaleReal(BcdReal* x, int n);                   // 30
int BcdSlotScaleWork(BcdWork* w, int n);                   // 31
void BcdSlotFromShort(int n, BcdReal* out);                // 32
void BcdSlotToShort(const BcdReal* x, std::int16_t* out);  // 33
void BcdSlotFromInt(std::int32_t n, BcdReal* out);         // 34
void BcdSlotToInt(const BcdReal* x, std::int32_t* out);    // 35
void BcdSlotLog10(BcdWork* w);                             // 38
void BcdSlotLn(BcdWork* w);                                // 39
void BcdSlotLog10OnePlus(BcdWork* w);                      // 40
void BcdSlotLnOnePlus(BcdWork* w);                         // 41
void BcdSlotPow10(BcdWork* w);                             // 42
void BcdSlotPow10MinusOne(BcdWork* w);                     // 43
void BcdSlotExp(BcdWork* w);                               // 44
void BcdSlotPow(BcdWork* a, const BcdWork* b);             // 45
void BcdSlotSin(BcdWork* w, int unit);                     // 47
void BcdSlotCos(BcdWork* w, int unit);                     // 48
void BcdSlotTan(BcdWork* w, int unit);                     // 49
void BcdSlotAsin(BcdWork* w);                              // 50
void BcdSlotAcos(BcdWork* w);                              // 51
void BcdSlotAtan(BcdWork* w);                              // 52
void BcdSlotSinh(BcdWork* w);                              // 53
void BcdSlotCosh(BcdWork* w);                              // 54
void BcdSlotTanh(BcdWork* w);                              // 55
void BcdSlotAsinh(BcdWork* w);                             // 56
void BcdSlotAcosh(BcdWork* w);                             // 57
void BcdSlotAtanh(BcdWork* w);                             // 58
void BcdSlotSinhSmall(BcdWork* w);                         // 59
void BcdSlotTanhSmall(BcdWork* w);                         // 60
void BcdSlotAsinhSmall(BcdWork* w);                        // 61
void BcdSlotAtanhSmall(BcdWork* w);                        // 62
void BcdSlotAddExact(BcdWork* a, const BcdWork* b);        // 65
void BcdSlotSubExact(BcdWork* a, BcdWork* b);              // 66

}  // namespace tl
