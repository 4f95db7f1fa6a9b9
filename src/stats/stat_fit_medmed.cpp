#include "stats/stat_fit_medmed.h"

#include <cstdint>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_heap_sort.h"
#include "stats/stat_list_input.h"

namespace tl {

namespace {

using namespace stat_code;
using Values = std::vector<BcdReal>;

struct Points {
    Values x, y;
    std::vector<std::int32_t> count;
    std::int32_t total = 0;
};

// Equal as stored numbers: digits and exponent word.
bool SameX(const BcdReal& a, const BcdReal& b) {
    for (int i = 0; i < 8; ++i)
        if (a.b[i] != b.b[i]) return false;
    return a.exp == b.exp;
}

int ReadPoints(const StatListRef& xl, const StatListRef& yl, const StatListRef& fl, int mode,
               Points& p) {
    if (int code = StatCheckDataKinds(xl)) return code;
    if (int code = StatCheckDataKinds(yl)) return code;
    if (mode == 1)
        if (int code = StatCheckDataKinds(fl)) return code;
    int n = 0, m = 0;
    if (StatListCount(xl, n) != 0) return kMemory;
    if (n < 1 || n > kStatMaxListCount) return kDimension;
    if (StatListCount(yl, m) != 0 || m != n) return kDimension;
    if (mode == 1 && (StatListCount(fl, m) != 0 || m != n)) return kDimension;
    if (n < 3) return kStatCalc;
    Values xs, ys, fs;
    if (StatLoadReals(xl, n, xs, true) != 0 || StatLoadReals(yl, n, ys, true) != 0)
        return kMemory;
    if (mode != 1) {
        p.x = xs;
        p.y = ys;
        p.count.assign(static_cast<std::size_t>(n), 1);
        p.total = n;
        return 0;
    }
    if (StatLoadReals(fl, n, fs, true) != 0) return kMemory;
    Values kept;
    for (int i = 0; i < n; ++i) {
        const BcdReal& f = fs[static_cast<std::size_t>(i)];
        if (BcdClassify(f) != kBcdClassFinite) return kStatCalc;
        if (BcdHasFraction(f)) return kDomain;
        if (StatIsZero(f)) continue;
        p.x.push_back(xs[static_cast<std::size_t>(i)]);
        p.y.push_back(ys[static_cast<std::size_t>(i)]);
        kept.push_back(f);
    }
    if (kept.empty()) return kDimension;
    if (kept.size() < 3) return kStatCalc;
    Values counts(kept.size());
    if (int code =
            StatFreqToCounts(kept.data(), counts.data(), static_cast<int>(kept.size()), p.total))
        return code;
    for (const BcdReal& c : counts) p.count.push_back(StatCountOf(c));
    return 0;
}

// The points sorted by x, y and counts carried along: the sort carries each
// point's position, which then brings its y and count.
int SortByX(Points& p) {
    Values order(p.x.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = StatSmallInt(static_cast<int>(i));
    if (int code = StatHeapSortInWorkLists("sta_calx", p.x, "sta_caly", &order, false))
        return code;
    Values y(p.y.size());
    std::vector<std::int32_t> count(p.count.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::int32_t from = 0;
        BcdToIntChecked(order[i], from);
        y[i] = p.y[static_cast<std::size_t>(from)];
        count[i] = p.count[static_cast<std::size_t>(from)];
    }
    p.y.swap(y);
    p.count.swap(count);
    return 0;
}

// The run of equal x holding repeated position `at`: points [r, q) and the
// counts before r and before q.
struct Run {
    int r = 0, q = 0;
    std::int32_t before = 0, through = 0;
};

Run RunAt(const Points& p, std::int32_t at) {
    const int n = static_cast<int>(p.x.size());
    std::int32_t sum = 0;
    int i = 0;
    while (i < n - 1 && sum + p.count[static_cast<std::size_t>(i)] <= at)
        sum += p.count[static_cast<std::size_t>(i++)];
    Run run;
    run.r = run.q = i;
    run.before = sum;
    while (run.r > 0 && SameX(p.x[static_cast<std::size_t>(run.r - 1)], p.x[static_cast<std::size_t>(i)]))
        run.before -= p.count[static_cast<std::size_t>(--run.r)];
    run.through = sum;
    while (run.q < n && SameX(p.x[static_cast<std::size_t>(run.q)], p.x[static_cast<std::size_t>(i)]))
        run.through += p.count[static_cast<std::size_t>(run.q++)];
    return run;
}

// The median of values with counts: the value at which the running count
// passes half the total; exactly at the half, an odd total takes the next
// value and an even one the mean of the two.
BcdReal MedianOf(const Values& v, const std::vector<std::int32_t>& count) {
    std::int32_t total = 0;
    for (std::int32_t c : count) total += c;
    const std::int32_t half = total / 2;
    std::int32_t running = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        running += count[i];
        if (running < half) continue;
        if (running > half) return v[i];
        const BcdReal& next = i + 1 < v.size() ? v[i + 1] : v[i];
        if (total % 2) return next;
        BcdReal sum = v[i];
        StatBcdAdd(sum, next);
        BcdReal halfValue{};
        BcdMakeHalf(halfValue);
        StatBcdMul(sum, halfValue);
        return sum;
    }
    return v.back();
}

int GroupMedians(const Points& p, int from, int to, BcdReal& mx, BcdReal& my) {
    Values xs(p.x.begin() + from, p.x.begin() + to);
    std::vector<std::int32_t> counts(p.count.begin() + from, p.count.begin() + to);
    mx = MedianOf(xs, counts);
    Values ys(p.y.begin() + from, p.y.begin() + to);
    Values carried(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) carried[i] = StatSmallInt(counts[i]);
    if (int code = StatHeapSortInWorkLists("sta_casy", ys, "sta_casf", &carried, false))
        return code;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        std::int32_t c = 0;
        BcdToIntChecked(carried[i], c);
        counts[i] = c;
    }
    my = MedianOf(ys, counts);
    return HostPollBreak();
}

}  // namespace

int StatFitMedMed(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                  BcdReal values[8]) {
    BaseBusyBegin();
    Points p;
    if (int code = ReadPoints(x, y, freq, mode, p)) return code;
    if (int code = SortByX(p)) return code;
    const std::int32_t n = p.total;
    const std::int32_t outer = n / 3 + (n % 3 == 2 ? 1 : 0);
    const bool evenSplit = n % 3 != 2;
    const int points = static_cast<int>(p.x.size());
    // A run straddling a boundary goes wholly to the side holding more of it.
    const Run first = RunAt(p, outer);
    if (first.q >= points) return kStatCalc;
    const std::int32_t in1 = outer - first.before, out1 = first.through - outer;
    const int b1 = in1 > out1 || (in1 == out1 && evenSplit) ? first.q : first.r;
    const Run last = RunAt(p, n - outer);
    if (last.r == 0) return kStatCalc;
    const std::int32_t in3 = n - outer - last.before, out3 = last.through - (n - outer);
    const int b2 = in3 < out3 || (in3 == out3 && evenSplit) ? last.r : last.q;
    if (b1 < 1 || b2 <= b1 || b2 >= points) return kStatCalc;
    BcdReal mx[3], my[3];
    const int bounds[4] = {0, b1, b2, points};
    for (int g = 0; g < 3; ++g)
        if (int code = GroupMedians(p, bounds[g], bounds[g + 1], mx[g], my[g])) return code;
    BcdReal a = my[2], dx = mx[2];
    StatBcdSub(a, my[0]);
    StatBcdSub(dx, mx[0]);
    if (int code = StatBcdDiv(a, dx)) return code;
    // b = (2 (a x2 + (y1 - a x1)) + y2) / 3 - a x2
    BcdReal ax1 = a, ax2 = a;
    StatBcdMul(ax1, mx[0]);
    StatBcdMul(ax2, mx[1]);
    BcdReal b = my[0];
    StatBcdSub(b, ax1);
    StatBcdAdd(b, ax2);
    StatBcdMul(b, StatSmallInt(2));
    StatBcdAdd(b, my[1]);
    StatBcdDiv(b, StatSmallInt(3));
    if (int code = StatBcdSub(b, ax2)) return code;
    const BcdReal out[8] = {a, b, mx[0], my[0], mx[1], my[1], mx[2], my[2]};
    for (int i = 0; i < 8; ++i) {
        values[i] = out[i];
        const int code = StatFinal(values[i]);
        if (code == 0) continue;
        return code == kOverflow || code == kDivByZero || code == kStatCalc ? code : kStatCalc;
    }
    return 0;
}

}  // namespace tl
