#include "stats/stat_norm_prob.h"

#include "algebra/kernel/cas_result_codes.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "stats/stat_element.h"
#include "stats/stat_heap_sort.h"

namespace tl {

namespace {

constexpr int kIncorrect = 8;
constexpr int kStatCalc = 53;

// A real from its significant digits (as an integer) and the decimal
// exponent of the first one.
BcdReal Constant(bool negative, std::uint64_t digits, int exponent) {
    BcdReal r{};
    int count = 0;
    for (std::uint64_t d = digits; d; d /= 10) ++count;
    // Digit k (from 0) sits in the low nibble of byte 0 for k = 0, then two
    // to a byte, the higher one first.
    for (int k = count - 1; k >= 0; --k, digits /= 10) {
        const auto digit = static_cast<std::uint8_t>(digits % 10);
        if (k == 0)
            r.b[0] = static_cast<std::uint8_t>(r.b[0] | digit);
        else if (k % 2)
            r.b[(k + 1) / 2] = static_cast<std::uint8_t>(r.b[(k + 1) / 2] | digit << 4);
        else
            r.b[k / 2] = static_cast<std::uint8_t>(r.b[k / 2] | digit);
    }
    r.exp = BcdEncodeExpWord(negative, exponent);
    return r;
}

struct SeriesTerm {
    bool negative;
    std::uint64_t digits;
    int exponent;
};

constexpr SeriesTerm kSeries[11] = {
    {false, 1570796288, 0},   {false, 3706987906, -2},  {true, 8364353589, -4},
    {true, 2250947176, -4},   {false, 6841218299, -6},  {false, 5824238515, -6},
    {true, 104527497, -6},    {false, 8360937017, -8},  {true, 3231081277, -9},
    {false, 3657763036, -11}, {false, 6936233982, -13},
};

BcdReal Int(std::int32_t n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

int Compare(const BcdReal& a, const BcdReal& b) {
    BcdReal copy = a;
    return BcdCompare(copy, b);
}

// The data list's elements as reals in the sorted list: 0 or a code.
int CopySorted(const StatListRef& data, const StatListRef& sorted, int n) {
    McsDeleteVar(sorted.folder, sorted.name);
    StatVarName names(sorted);
    if (OsCreateList(names.folder, names.name, 12, n, kMcsKindReal) != 0)
        return kCasInsufficientMemory;
    for (int i = 0; i < n; ++i) {
        BcdReal value{};
        if (StatReadElementAsReal(data, i, value) != 0) return kCasInsufficientMemory;
        if (StatSetElementReal(sorted, i, value) != 0) return kCasInsufficientMemory;
        if (int code = HostPollBreak()) return code;
    }
    return StatHeapSortList(n, sorted);
}

}  // namespace

int StatNormProbData(const StatListRef& data, const StatListRef& sorted, const StatListRef& score) {
    BaseBusyBegin();
    std::uint8_t kinds = 0;
    if (OsGetListKinds(data.folder, data.name, &kinds) != 0) return 65;
    if (kinds & kMcsMaskComplex) return kCasDomain;
    if ((kinds & (kMcsMaskString | kMcsMaskBytes)) || kinds == 0) return kIncorrect;
    int n = 0;
    if (StatListCount(data, n) != 0) return kCasInsufficientMemory;
    if (int code = CopySorted(data, sorted, n)) return code;
    McsDeleteVar(score.folder, score.name);
    StatVarName names(score);
    if (OsCreateList(names.folder, names.name, 12, n, kMcsKindReal) != 0)
        return kCasInsufficientMemory;
    for (int i = 1; i <= n; ++i) {
        BcdReal p{}, z{};
        if (int code = StatPlotPosition(n, i, p)) return code;
        if (int code = StatInvNormClamped(p, z)) return code;
        if (StatSetElementReal(score, i - 1, z) != 0) return kCasInsufficientMemory;
        if (int code = HostPollBreak()) return code;
    }
    return 0;
}

int StatPlotPosition(int n, int i, BcdReal& out) {
    out = Int(2 * i - 1);
    BcdDiv(out, Int(2 * n));
    const int code = BcdCheck(out);
    if (int k = HostPollBreak()) return k;
    return code;
}

int StatInvNormClamped(const BcdReal& p, BcdReal& z) {
    const BcdReal zero = Int(0);
    const BcdReal one = Int(1);
    if (Compare(p, zero) == kBcdLess || Compare(p, one) == kBcdGreater) {
        BcdMakeError(kStatCalc, z);
        return kStatCalc;
    }
    BcdReal q = one;
    BcdSub(q, p);
    if (Compare(q, Constant(false, 5, -13)) == kBcdLess) {
        z = Constant(false, 1, 99);
        return 0;
    }
    if (Compare(q, one) == kBcdEqual) {
        z = Constant(true, 1, 99);
        return 0;
    }
    if (int code = BcdGetErrorCode(p)) return code;
    if (int code = HostPollBreak()) return code;
    return StatInvNormApprox(q, p, z);
}

int StatInvNormApprox(const BcdReal& q, const BcdReal& p, BcdReal& z) {
    if (int code = HostPollBreak()) return code;
    BcdReal t = Int(4);
    BcdMul(t, p);
    BcdMul(t, q);
    BcdLn(t);
    BcdNegate(t);
    BcdReal v = Constant(kSeries[10].negative, kSeries[10].digits, kSeries[10].exponent);
    BcdMul(v, t);
    for (int k = 9; k >= 0; --k) {
        BcdAdd(v, Constant(kSeries[k].negative, kSeries[k].digits, kSeries[k].exponent));
        BcdMul(v, t);
    }
    BcdSqrt(v);
    if (Compare(q, Constant(false, 5, -1)) != kBcdLess) BcdNegate(v);
    z = v;
    return 0;
}

}  // namespace tl
