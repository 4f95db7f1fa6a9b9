#include "stats/stat_list_input.h"

#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "numbers/bcd_real.h"
#include "stats/stat_bcd.h"
#include "stats/stat_element.h"

namespace tl {

namespace {

constexpr int kIncorrect = 8;
constexpr int kStatCalc = 53;
constexpr std::int32_t kMaxCount = 65535;

BcdReal ErrorValue(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return r;
}

int Fail(int code, BcdReal& a, BcdReal& b) {
    a = b = ErrorValue(code);
    return code;
}

// The order of two values; the first operand of the comparison is a copy.
int Compare(const BcdReal& a, const BcdReal& b) {
    return StatBcdCompare(a, b);
}

int ReadReal(const StatListRef& list, int i, BcdReal& out) {
    StatElement e;
    return StatCopyElement(list, i, e) == 0 && StatElementReal(e, out) ? 0 : kCasInsufficientMemory;
}

// The integer of a whole number 0 <= x < 100000 from its decimal digits.
std::int32_t WholeDigits(const BcdReal& x) {
    const int e = BcdGetExponent(x);
    std::int32_t v = 0;
    for (int k = 0; k <= e; ++k) {
        const int digit =
            k == 0 ? x.b[0] & 0x0F : (k % 2 ? x.b[(k + 1) / 2] >> 4 : x.b[k / 2] & 0x0F);
        v = v * 10 + digit;
    }
    return v;
}

}  // namespace

int StatCheckDataKinds(const StatListRef& list) {
    std::uint8_t kinds = 0;
    if (int code = StatListKindsOrCode(list, kinds)) return code;
    if (kinds & kMcsMaskComplex) return kCasDomain;
    if ((kinds & (kMcsMaskString | kMcsMaskBytes)) || kinds == 0) return kIncorrect;
    return 0;
}

int StatReadListData(const StatListRef& list, BcdReal& min, BcdReal& max) {
    std::vector<BcdReal> values;
    int readable = 0;
    return StatReadListData(list, min, max, values, readable);
}

int StatReadListData(const StatListRef& list, BcdReal& min, BcdReal& max,
                     std::vector<BcdReal>& values, int& readable) {
    return StatReadListData(list, min, max, values, readable, nullptr);
}

int StatReadListData(const StatListRef& list, BcdReal& min, BcdReal& max,
                     std::vector<BcdReal>& values, int& readable, std::vector<double>* doubles) {
    if (doubles) doubles->clear();
    BaseBusyBegin();
    values.clear();
    readable = 0;
    if (int code = StatCheckDataKinds(list)) return Fail(code, min, max);
    int count = 0;
    if (StatListCount(list, count) != 0) return Fail(kCasInsufficientMemory, min, max);
    if (count == 0 || count > kStatMaxListCount) return Fail(kCasInvalidDimension, min, max);
    // Read in one pass; the scan below stops where a read failed.
    readable = count;
    StatReadElementsAsReal(list, count, values, &readable);
    if (doubles && readable == count &&
        StatReadDoubles(values, static_cast<std::size_t>(count), *doubles))
        return StatListMinMax(values, *doubles, min, max);
    if (doubles) doubles->clear();
    return StatListMinMax(values, readable, min, max);
}

int StatListMinMax(const std::vector<BcdReal>& values, const std::vector<double>& doubles,
                   BcdReal& min, BcdReal& max) {
    if (values.empty()) return Fail(kCasInsufficientMemory, min, max);
    std::size_t low = 0, high = 0;
    for (std::size_t i = 1; i < doubles.size(); ++i) {
        // Below the smallest, so below the largest too.
        if (doubles[i] < doubles[low])
            low = i;
        else if (doubles[i] > doubles[high])
            high = i;
    }
    // The break polled before each element after the first.
    if (int code = StatPollBreakTimes(doubles.size() - 1)) return Fail(code, min, max);
    min = values[low];
    max = values[high];
    return 0;
}

int StatListMinMax(const std::vector<BcdReal>& values, int readable, BcdReal& min, BcdReal& max) {
    const int count = static_cast<int>(values.size());
    if (readable == 0) return Fail(kCasInsufficientMemory, min, max);
    min = max = values[0];
    for (int i = 1; i < count; ++i) {
        if (int code = HostPollBreak()) return Fail(code, min, max);
        if (i == readable) return Fail(kCasInsufficientMemory, min, max);
        const BcdReal& value = values[std::size_t(i)];
        int order = Compare(value, min);
        if (order == kBcdNotComparable) {
            min = max = value;
            return BcdGetErrorCode(value);
        }
        if (order == kBcdLess) {
            // Below the smallest, so below the largest too.
            min = value;
            continue;
        }
        order = Compare(value, max);
        if (order == kBcdNotComparable) {
            max = value;
            return BcdGetErrorCode(value);
        }
        if (order == kBcdGreater) max = value;
    }
    return 0;
}

int StatReadListWithFreq(const StatListRef& list, const StatListRef& freq, BcdReal& min,
                         BcdReal& max) {
    BaseBusyBegin();
    if (int code = StatCheckDataKinds(list)) return Fail(code, min, max);
    int count = 0;
    if (StatListCount(list, count) != 0) return Fail(kCasInsufficientMemory, min, max);
    std::uint8_t kinds = 0;
    if (int code = StatListKindsOrCode(freq, kinds)) return Fail(code, min, max);
    if (kinds & kMcsMaskComplex) return Fail(kCasDomain, min, max);
    if (kinds & kMcsMaskString) return Fail(kIncorrect, min, max);
    int freqCount = 0;
    if (StatListCount(freq, freqCount) != 0) return Fail(kCasInsufficientMemory, min, max);
    const int n = count < freqCount ? count : freqCount;
    if (n == 0 || n > kStatMaxListCount) return Fail(kCasInvalidDimension, min, max);
    bool found = false;
    for (int i = 0; i < n; ++i) {
        if (int code = HostPollBreak()) return Fail(code, min, max);
        BcdReal value{}, f{};
        if (ReadReal(list, i, value) != 0 || ReadReal(freq, i, f) != 0)
            return Fail(kCasInsufficientMemory, min, max);
        const int sign = BcdSignFlags(f);
        if (sign == kBcdSignZero) continue;
        if (sign != kBcdSignPositive) {
            Fail(kCasDomain, min, max);
            return kStatCalc;
        }
        if (!found) {
            min = max = value;
            found = true;
            continue;
        }
        if (Compare(value, min) == kBcdLess) min = value;
        if (Compare(value, max) == kBcdGreater) max = value;
    }
    return found ? 0 : Fail(kStatCalc, min, max);
}

int StatListSumChecked(const StatListRef& list, BcdReal& sum) {
    auto fail = [&sum](int code) {
        sum = ErrorValue(code);
        return 1;
    };
    if (int code = StatCheckDataKinds(list)) return fail(code);
    int count = 0;
    if (StatListCount(list, count) != 0) return fail(kCasInsufficientMemory);
    BaseBusyBegin();
    BcdMakeZero(sum);
    bool nonZero = false;
    for (int i = 0; i < count; ++i) {
        BcdReal value{};
        if (ReadReal(list, i, value) != 0) return fail(kCasInsufficientMemory);
        BcdReal test = value;
        if (BcdIsZeroTest(test) != kBcdYes) nonZero = true;
        BcdAddExact(sum, value);
        if (int code = HostPollBreak()) return fail(code);
    }
    if (!nonZero) return fail(kCasInvalidDimension);
    return BcdGetErrorCode(sum) != 0 ? 1 : 0;
}

int StatFreqToCounts(const BcdReal* freqs, BcdReal* counts, int n, std::int32_t& total) {
    total = 0;
    for (int i = 0; i < n; ++i) {
        if (int code = HostPollBreak()) return code;
        const BcdReal& f = freqs[i];
        BcdReal copy = f;
        const int cls = BcdClassify(f);
        if (cls == kBcdClassError) return BcdGetErrorCode(f);
        if (cls != kBcdClassFinite) return kIncorrect;
        if (BcdIsZeroTest(copy) == kBcdYes) {
            counts[i] = f;
            counts[i].b[7] = counts[i].b[8] = 0;
            continue;
        }
        const int exponent = BcdGetExponent(f);
        // Negative, below 1 or with a fraction: not a count.
        if (BcdExpWordIsNegative(f.exp) || exponent < 0 || BcdHasFraction(f)) return kCasDomain;
        if (exponent >= 5) return kStatCalc;
        const std::int32_t whole = WholeDigits(f);
        if (whole > kMaxCount) return kStatCalc;
        counts[i] = f;
        counts[i].b[7] = static_cast<std::uint8_t>(whole >> 8);
        counts[i].b[8] = static_cast<std::uint8_t>(whole);
        total += whole;
    }
    return 0;
}

int StatCheckResult(BcdReal& value) {
    switch (BcdClassify(value)) {
        case kBcdClassTrue:
        case kBcdClassFalse:
        case kBcdClassUndefined:
            value = ErrorValue(kStatCalc);
            return kStatCalc;
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            value = ErrorValue(kCasOverflow);
            return kCasOverflow;
        case kBcdClassFinite:
            return 0;
        default:
            return BcdGetErrorCode(value);
    }
}

}  // namespace tl
