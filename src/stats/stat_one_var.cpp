#include "stats/stat_one_var.h"

#include <cstdint>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_heap_sort.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_input.h"
#include "stats/stat_result_vars.h"

namespace tl {

namespace {

using namespace stat_code;
using Values = std::vector<BcdReal>;

int Fill(StatOneVarRecord& r, int code) {
    for (BcdReal& v : r.v) v = StatErrorValue(code);
    return 1;
}

int FailValue(BcdReal& out, int code) {
    out = StatErrorValue(code);
    return 1;
}

bool IsError(const BcdReal& x) {
    return BcdGetErrorCode(x) != 0;
}

// The deviations from the sum of squares SS about the mean over the total
// N; `weighted` applies the rules of fractional totals.
void Deviations(BcdReal ss, const BcdReal& total, bool weighted, BcdReal& sigma, BcdReal& s) {
    const int sign = StatCompare(ss, StatSmallInt(0));
    if (sign == kBcdNotComparable) {
        sigma = s = StatErrorValue(kStatCalc);
        return;
    }
    if (sign == kBcdLess) BcdMakeZero(ss);
    sigma = ss;
    StatBcdDiv(sigma, total);
    StatBcdSqrt(sigma);
    StatCheckResult(sigma);
    const int totalVsOne = StatCompare(total, StatSmallInt(1));
    if (totalVsOne == kBcdEqual) {
        s = StatErrorValue(kStatCalc);
        return;
    }
    if (weighted && totalVsOne == kBcdLess && sign == kBcdGreater) {
        s = StatErrorValue(kNonReal);
        return;
    }
    BcdReal less = total;
    StatBcdSub(less, StatSmallInt(1));
    s = ss;
    StatBcdDiv(s, less);
    StatBcdSqrt(s);
    StatCheckResult(s);
}

// Fills the record from the weighted or plain data: 0, or the break code.
int Summarise(const Values& x, const Values* w, const BcdReal& total, StatOneVarRecord& r) {
    BcdReal sum{}, sum2{};
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (int code = HostPollBreak()) return code;
        BcdReal term = x[i];
        if (w) StatBcdMul(term, (*w)[i]);
        BcdReal square = term;
        StatBcdMul(square, x[i]);
        StatBcdAdd(sum, term);
        StatBcdAdd(sum2, square);
    }
    StatFinal(sum);
    StatFinal(sum2);
    r.v[0] = total;
    r.v[2] = sum;
    r.v[3] = sum2;
    if (int code = BcdGetErrorCode(IsError(sum) ? sum : sum2)) {
        r.v[1] = r.v[4] = r.v[5] = StatErrorValue(code);
        return 0;
    }
    BcdReal mean = sum;
    StatBcdDiv(mean, total);
    r.v[1] = mean;
    if (int code = StatFinal(r.v[1])) {
        r.v[4] = r.v[5] = StatErrorValue(code);
        return 0;
    }
    // A second pass about the mean keeps the digits that x squared loses.
    BcdReal ss{};
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (int code = HostPollBreak()) return code;
        BcdReal d = x[i];
        StatBcdSub(d, mean);
        BcdReal term = d;
        StatBcdMul(term, d);
        if (w) StatBcdMul(term, (*w)[i]);
        StatBcdAdd(ss, term);
    }
    Deviations(ss, total, w != nullptr, r.v[4], r.v[5]);
    return 0;
}

// A data list checked and read: 0 or the code.
int ReadData(const StatListRef& list, Values& x) {
    if (int code = StatCheckDataKinds(list)) return code;
    int n = 0;
    if (int code = StatCheckedCount(list, n)) return code;
    return StatLoadReals(list, n, x, false);
}

int SortedData(const StatListRef& list, Values& x) {
    if (int code = ReadData(list, x)) return code;
    if (int code = HostPollBreak()) return code;
    if (int code = StatHeapSortInWorkLists("sta_cllt", x, nullptr, nullptr, false)) return code;
    return HostPollBreak();
}

// x(i) counted from 1.
const BcdReal& At(const Values& x, int i) {
    return x[static_cast<std::size_t>(i - 1)];
}

BcdReal MedianOfSorted(const Values& x) {
    const int n = static_cast<int>(x.size());
    if (n % 2) return At(x, (n + 1) / 2);
    return StatMeanOfTwo(At(x, n / 2), At(x, n / 2 + 1));
}

// The first (upper false) or third quartile of sorted data.
BcdReal QuartileOfSorted(const Values& x, bool upper) {
    const int n = static_cast<int>(x.size());
    if (n <= 3) return upper ? At(x, n) : At(x, 1);
    if (OsGetSetupFlag(kFlagQuartiles) == 1) return upper ? At(x, (3 * n + 3) / 4) : At(x, (n + 3) / 4);
    const int k = n / 4;
    if (n % 4 < 2)
        return upper ? StatMeanOfTwo(At(x, n - k), At(x, n - k + 1))
                     : StatMeanOfTwo(At(x, k), At(x, k + 1));
    return upper ? At(x, n - k) : At(x, k + 1);
}

int ListFigure(const StatListRef& list, BcdReal& out, int which) {
    BaseBusyBegin();
    Values x;
    if (int code = SortedData(list, x)) return FailValue(out, code);
    out = which == 1 ? MedianOfSorted(x) : QuartileOfSorted(x, which == 2);
    return 0;
}

// Work-list names of a sort of values carrying their counts.
struct SortNames {
    const char* values;
    const char* counts;
};
constexpr SortNames kQuartileLists{"sta_clq1", "sta_clq2"};
constexpr SortNames kMedianLists{"sta_cll1", "sta_cll2"};

// The pairs of positive frequency, their counts carried in the frequency
// values, sorted by value: 0 or the code.
int CountedPairs(const StatListRef& list, const StatListRef& freq, bool descending,
                 const SortNames& lists, Values& x, Values& counts, std::int32_t& total) {
    Values f;
    if (int code = StatLoadListPair(list, freq, x, f)) return code;
    Values all(f.size());
    if (int code = StatFreqToCounts(f.data(), all.data(), static_cast<int>(f.size()), total))
        return code;
    Values kept;
    counts.clear();
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (StatCountOf(all[i]) == 0) continue;
        kept.push_back(x[i]);
        counts.push_back(all[i]);
    }
    if (kept.empty()) return kDimension;
    x.swap(kept);
    if (int code = HostPollBreak()) return code;
    return StatHeapSortInWorkLists(lists.values, x, lists.counts, &counts, descending);
}

int WeightedQuartile(const StatListRef& list, const StatListRef& freq, BcdReal& out, bool upper) {
    BaseBusyBegin();
    Values x, counts;
    std::int32_t total = 0;
    if (int code = CountedPairs(list, freq, upper, kQuartileLists, x, counts, total)) return FailValue(out, code);
    if (total == 1) {
        out = x[0];
        return 0;
    }
    const std::int32_t h = total / 2;
    const bool onData = OsGetSetupFlag(kFlagQuartiles) == 1;
    const std::int32_t d = h % 2 ? (h + 1) / 2 : h / 2;
    std::int32_t running = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (int code = HostPollBreak()) return FailValue(out, code);
        running += StatCountOf(counts[i]);
        if (running < d) continue;
        if (h % 2 || running > d) {
            out = x[i];
            return 0;
        }
        // Exactly at the half of the half: the next value decides.
        const BcdReal& next = i + 1 < x.size() ? x[i + 1] : x[i];
        if (!onData)
            out = StatMeanOfTwo(x[i], next);
        else if (upper || total % 2)
            out = next;
        else
            out = x[i];
        return 0;
    }
    out = x.back();
    return 0;
}

// The most negative number of the arithmetic, which sorts after every
// frequency.
BcdReal MostNegative() {
    BcdReal r{};
    r.b[0] = 0x09;
    for (int i = 1; i < 8; ++i) r.b[i] = 0x99;
    r.exp = BcdEncodeExpWord(true, BcdGetBackend() == kBcdBackendHandheld ? 999 : 299);
    return r;
}

int ModeKindCheck(const StatListRef& list) {
    std::uint8_t kinds = 0;
    if (OsGetListKinds(list.folder, list.name, &kinds) != 0) return 65;
    if (kinds & kMcsMaskComplex) return kDomain;
    if ((kinds & (kMcsMaskString | kMcsMaskBytes)) || kinds == 0) return kIncorrect;
    return 0;
}

}  // namespace

int StatOneVarSums(const StatListRef& list, StatOneVarRecord& out) {
    BaseBusyBegin();
    Values x;
    if (int code = ReadData(list, x)) return Fill(out, code);
    if (int code = Summarise(x, nullptr, StatSmallInt(static_cast<int>(x.size())), out))
        return Fill(out, code);
    return 0;
}

int StatOneVarSumsFreq(const StatListRef& list, const StatListRef& freq, StatOneVarRecord& out) {
    BaseBusyBegin();
    Values x, f;
    if (int code = StatLoadListPair(list, freq, x, f)) return Fill(out, code);
    BcdReal total{};
    if (StatListSumChecked(freq, total) != 0) return Fill(out, BcdGetErrorCode(total));
    if (StatIsZero(total)) return Fill(out, kStatCalc);
    BcdReal n{};
    for (const BcdReal& w : f) {
        if (StatCompare(w, StatSmallInt(0)) == kBcdLess) return Fill(out, kDomain);
        StatBcdAdd(n, w);
    }
    if (int code = Summarise(x, &f, n, out)) return Fill(out, code);
    return 0;
}

int StatQuartile1List(const StatListRef& list, BcdReal& out) {
    return ListFigure(list, out, 0);
}

int StatMedianList(const StatListRef& list, BcdReal& out) {
    return ListFigure(list, out, 1);
}

int StatQuartilesList(const StatListRef& list, BcdReal out[3]) {
    BaseBusyBegin();
    Values x;
    if (int code = SortedData(list, x)) {
        for (int i = 0; i < 3; ++i) FailValue(out[i], code);
        return 1;
    }
    out[0] = QuartileOfSorted(x, false);
    out[1] = MedianOfSorted(x);
    out[2] = QuartileOfSorted(x, true);
    return 0;
}

int StatQuartile1(const StatListRef& list, const StatListRef& freq, BcdReal& out) {
    return WeightedQuartile(list, freq, out, false);
}

int StatQuartile3(const StatListRef& list, const StatListRef& freq, BcdReal& out) {
    return WeightedQuartile(list, freq, out, true);
}

int StatMedian(const StatListRef& list, const StatListRef& freq, BcdReal& out) {
    Values x, counts;
    std::int32_t total = 0;
    if (int code = CountedPairs(list, freq, false, kMedianLists, x, counts, total)) return FailValue(out, code);
    std::int32_t g = total / 2;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (int code = HostPollBreak()) return FailValue(out, code);
        g -= StatCountOf(counts[i]);
        if (g > 0) continue;
        const BcdReal& next = i + 1 < x.size() ? x[i + 1] : x[i];
        if (g < 0)
            out = x[i];
        else
            out = total % 2 ? next : StatMeanOfTwo(x[i], next);
        return 0;
    }
    out = x.back();
    return 0;
}

int StatMode(const StatListRef& list, const StatListRef& freq, bool weighted,
             const StatListRef& modes, BcdReal& number, BcdReal& frequency) {
    BaseBusyBegin();
    if (int code = ModeKindCheck(list)) return code;
    int n = 0;
    if (StatListCount(list, n) != 0) return kMemory;
    if (n < 1 || n > kStatMaxListCount) return kDimension;
    Values x, f;
    if (weighted) {
        if (int code = ModeKindCheck(freq)) return code;
        int m = 0;
        if (StatListCount(freq, m) != 0) return kMemory;
        if (m != n) return kDimension;
        if (int code = StatLoadReals(freq, n, f, true)) return code;
        bool nonZero = false;
        BcdReal total{};
        for (const BcdReal& w : f) {
            nonZero = nonZero || !StatIsZero(w);
            StatBcdAdd(total, w);
        }
        if (!nonZero) return kDimension;
        if (StatIsZero(total)) return kStatCalc;
    } else {
        f.assign(static_cast<std::size_t>(n), StatSmallInt(1));
    }
    if (int code = StatLoadReals(list, n, x, true)) return code;
    if (int code = StatHeapSortInWorkLists("sta_clmx", x, "sta_clmf", &f, false)) return code;
    // Equal values pool their frequencies in the first of them.
    const BcdReal spent = MostNegative();
    for (int i = n - 1; i >= 1; --i) {
        const auto k = static_cast<std::size_t>(i);
        if (StatCompare(x[k], x[k - 1]) != kBcdEqual) continue;
        StatBcdAdd(f[k - 1], f[k]);
        f[k] = spent;
        if (int code = HostPollBreak()) return code;
    }
    if (int code = StatHeapSortInWorkLists("sta_clmf", f, "sta_clmx", &x, true)) return code;
    frequency = f[0];
    StatCheckResult(frequency);
    int m = 1;
    if (n < 2) m = n;
    while (m < n && StatCompare(f[static_cast<std::size_t>(m)], f[0]) == kBcdEqual)
        ++m;
    // The modes are put in order in the result list itself.
    StatVarName names(modes);
    McsDeleteVar(names.folder, names.name);
    if (OsCreateList(names.folder, names.name, 12, m, kMcsKindReal) != 0) return kMemory;
    for (int i = 0; i < m; ++i)
        if (StatSetElementReal(modes, i, x[static_cast<std::size_t>(i)]) != 0) return kMemory;
    if (int code = StatHeapSortList(m, modes)) return code;
    number = StatSmallInt(m);
    return 0;
}

int StatCalcSetup::RunOneVariable(bool tolerant) {
    kind = kStatKindOneVar;
    const bool weighted = Weighted();
    auto end = [this](int code) {
        if (code != 0) valid = 0;
        return code;
    };
    StatOneVarRecord record;
    if (weighted ? StatOneVarSumsFreq(xRef, freqRef, record) : StatOneVarSums(xRef, record))
        return end(BcdGetErrorCode(record.n()));
    BcdReal figures[3] = {};
    // Unweighted, the three come from one sort: each would sort the same data.
    const int sorted = weighted ? 0 : StatQuartilesList(xRef, figures);
    for (int i = 0; i < 3; ++i) {
        const int failed = weighted ? (i == 0   ? StatQuartile1(xRef, freqRef, figures[i])
                                       : i == 1 ? StatMedian(xRef, freqRef, figures[i])
                                                : StatQuartile3(xRef, freqRef, figures[i]))
                                    : sorted;
        int code = 0;
        if (failed && StatCalcSetup::IsFatalError(figures[i], code)) return end(code);
        if (code != 0 && !tolerant) return end(code);
    }
    BcdReal minX{}, maxX{};
    const int extremes = weighted ? StatReadListWithFreq(xRef, freqRef, minX, maxX)
                                  : StatReadListData(xRef, minX, maxX);
    if (extremes == kBreak) return end(kBreak);
    values.Set(6, minX);
    values.Set(10, maxX);
    const std::uint16_t modeCode = StatResultCode(StatResult::kModeList);
    const char modeName[3] = {static_cast<char>(modeCode >> 8), static_cast<char>(modeCode), 0};
    BcdReal number{}, frequency{};
    const int mode = StatMode(xRef, freqRef, weighted, {kStatSystemFolder, modeName}, number,
                              frequency);
    if (mode == kBreak) return end(kBreak);
    if (mode != 0) number = frequency = StatErrorValue(mode);
    values.Set(11, number);
    values.Set(12, frequency);
    for (int i = 0; i < 6; ++i) values.Set(i, record.v[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i) values.Set(7 + i, figures[i]);
    valid = 1;
    return 0;
}

int StatCalcSetup::RunBoxStats(bool modified) {
    BaseBusyBegin();
    const bool weighted = Weighted();
    auto end = [this](int code) {
        valid = 0;
        return code;
    };
    BcdReal minX{}, maxX{}, q1{}, med{}, q3{};
    if (int code = weighted ? StatReadListWithFreq(xRef, freqRef, minX, maxX)
                            : StatReadListData(xRef, minX, maxX))
        return end(code);
    values.Set(1, minX);
    values.Set(7, maxX);
    // Unweighted, the three come from one sort: each would sort the same data.
    BcdReal sorted[3] = {};
    if (!weighted && StatQuartilesList(xRef, sorted)) return end(BcdGetErrorCode(sorted[0]));
    auto figure = [&](int i, BcdReal& out) {
        if (!weighted) {
            out = sorted[i];
            return 0;
        }
        return i == 0 ? StatQuartile1(xRef, freqRef, out)
                      : i == 1 ? StatMedian(xRef, freqRef, out) : StatQuartile3(xRef, freqRef, out);
    };
    if (figure(0, q1)) return end(BcdGetErrorCode(q1));
    values.Set(3, q1);
    if (figure(1, med)) return end(BcdGetErrorCode(med));
    values.Set(4, med);
    if (figure(2, q3)) return end(BcdGetErrorCode(q3));
    values.Set(5, q3);
    std::uint8_t* flagBytes = values.Bytes() + 10 * kStatSlotBytes;
    flagBytes[0] = flagBytes[1] = 0;
    if (!modified) {
        valid = 1;
        return 0;
    }
    // Fences one and a half interquartile ranges beyond the quartiles.
    BcdReal reach = q3;
    StatBcdSub(reach, q1);
    BcdReal factor{};
    BcdFromText("1.5", factor);
    StatBcdMul(reach, factor);
    BcdReal lowerFence = q1, upperFence = q3;
    StatBcdSub(lowerFence, reach);
    StatBcdAdd(upperFence, reach);
    values.Set(8, lowerFence);
    values.Set(9, upperFence);
    int n = 0;
    if (StatListCount(xRef, n) != 0) return end(kMemory);
    // Read once for both sides; an unreadable element gives its own code.
    Values xs;
    int readable = n;
    StatCopyRealElements(xRef, n, xs, &readable);
    // The whisker ends: the data value nearest each fence inside it.
    for (int side = 0; side < 2; ++side) {
        const bool lower = side == 0;
        const BcdReal& fence = lower ? lowerFence : upperFence;
        const BcdReal& extreme = lower ? minX : maxX;
        const int order = StatCompare(fence, extreme);
        BcdReal end2 = extreme;
        std::uint8_t flag = 0;
        if (order == kBcdEqual) {
            flag = 1;
        } else if (order != (lower ? kBcdLess : kBcdGreater)) {
            end2 = lower ? q1 : q3;
            for (int i = 1; i <= n; ++i) {
                BcdReal v{};
                if (i > readable)
                    return end(StatReadListElement(xRef.folder, xRef.name, i, v));
                v = xs[static_cast<std::size_t>(i - 1)];
                if (lower ? StatBcdBetween(fence, end2, v) : StatBcdBetween(end2, fence, v)) {
                    end2 = v;
                    flag = 1;
                }
                if (int code = HostPollBreak()) return end(code);
            }
        }
        values.Set(lower ? 2 : 6, end2);
        flagBytes = values.Bytes() + 10 * kStatSlotBytes;
        flagBytes[side] = flag;
    }
    valid = 1;
    return 0;
}

}  // namespace tl
