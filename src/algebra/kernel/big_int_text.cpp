#include "algebra/kernel/big_int_text.h"

#include "algebra/kernel/big_limbs.h"
#include "algebra/kernel/cas_output.h"
#include "base/scope_exit.h"

namespace tl {

namespace {

// Decimal digits are converted 19 at a time, the most a limb holds.
constexpr int kChunkDigits = 19;
constexpr CasLimb kChunk = 10'000'000'000'000'000'000ULL;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

BigInt* CasBigFromText(const char* digits) {
    while (*digits == '0') ++digits;
    int count = 0;
    while (IsDigit(digits[count])) ++count;
    if (count > kBigMaxDigits) return CasBigNewOverflow(false);
    CasLimb d[kCasMaxLimbs];
    int n = 0;
    // The first chunk takes what is left over, so the others are full.
    int take = count % kChunkDigits == 0 ? kChunkDigits : count % kChunkDigits;
    for (int i = 0; i < count; i += take, take = kChunkDigits) {
        CasLimb chunk = 0;
        for (int j = 0; j < take; ++j)
            chunk = chunk * 10 + static_cast<CasLimb>(digits[i + j] - '0');
        const CasLimb carry = CasLimbsMulAdd(d, n, CasLimbPowerOfTen(take), chunk);
        if (carry != 0) d[n++] = carry;
    }
    return CasLimbsToBig(d, n, false);
}

int CasBigDecimalDigits(const BigInt* b, char* out) {
    CasLimb d[kCasMaxLimbs];
    int n = CasLimbsLoad(b, d);
    CasLimb chunks[kBigMaxDigits / kChunkDigits + 2];
    int count = 0;
    do {
        chunks[count++] = CasLimbsDivSmall(d, n, kChunk);
        n = CasLimbsTrim(d, n);
    } while (n != 0);
    // The top chunk without leading zeros, every other one with all 19 digits.
    int length = 0;
    char top[kChunkDigits];
    int t = 0;
    CasLimb v = chunks[count - 1];
    do {
        top[t++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (t > 0) out[length++] = top[--t];
    for (int c = count - 2; c >= 0; --c) {
        v = chunks[c];
        for (int j = kChunkDigits - 1; j >= 0; --j) {
            out[length + j] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        length += kChunkDigits;
    }
    return length;
}

char* CasBigToText(const BigInt* b, char* position, bool ownCount) {
    char digits[kBigMaxDigits];
    const int count = CasBigDecimalDigits(b, digits);
    const ScopeExit restore([ownCount, saved = CasOutCount()] {
        if (ownCount) CasSetOutCount(saved);
    });
    if (ownCount) CasSetOutCount(0);
    if (CasBigIsNegative(b)) position = CasOutAppendChar(position, '-');
    for (int i = 0; i < count; ++i) position = CasOutAppendChar(position, digits[i]);
    return position;
}

char* CasBigToTextPlain(const BigInt* b, char* position) {
    return CasBigToText(b, position, false);
}

char* CasBigToTextOwnCount(const BigInt* b, char* position) {
    return CasBigToText(b, position, true);
}

int CasBigDigitCount(const BigInt* b) {
    char digits[kBigMaxDigits];
    return CasBigDecimalDigits(b, digits) + (CasBigIsNegative(b) ? 1 : 0);
}

}  // namespace tl
