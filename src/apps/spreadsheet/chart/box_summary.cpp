#include "apps/spreadsheet/chart/box_summary.h"

#include <utility>

#include "apps/spreadsheet/chart/chart_data.h"
#include "base/setup_flags.h"

namespace tl {

namespace {
constexpr int kFlagQuartileRule = 34;
}

void BoxSummary::Build(const ChartData& data, int series) {
    Load(data, series);
    Sort();
    Compute();
}

int BoxSummary::Load(const ChartData& data, int series) {
    const int points = data.PointCount();
    const int n = data.CountWithValue(series);
    if (static_cast<int>(values.size()) != n) values.assign(static_cast<std::size_t>(n), BcdValue());
    count = 0;
    for (int i = 0; i < points && count < n; ++i)
        if (data.HasValue(i, series)) values[static_cast<std::size_t>(count++)] = data.Value(i, series);
    return points;
}

void BoxSummary::Sort() {
    if (count < 2) return;
    for (int pass = 1; pass < count; ++pass)
        for (int i = 0; i < count - pass; ++i)
            if (BcdValGreater(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i + 1)]))
                std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i + 1)]);
}

BcdValue BoxSummary::Median(int first, int last) const {
    const int k = last - first + 1;
    const int m = first + k / 2;
    if (k % 2 != 0) return values[static_cast<std::size_t>(m)];
    const BcdValue half = BcdValDivByInt(BcdValue::BcdValFromInt(1), 2);
    const BcdValue a = half * values[static_cast<std::size_t>(m)];
    const BcdValue b = half * values[static_cast<std::size_t>(m - 1)];
    return a + b;
}

BcdValue BoxSummary::Outlier(int i) const {
    if (i < lowOutliers) return values[static_cast<std::size_t>(i)];
    return values[static_cast<std::size_t>(i + count - highOutliers - lowOutliers)];
}

void BoxSummary::Compute() {
    lowOutliers = 0;
    highOutliers = 0;
    const int n = count;
    if (n == 0) return;
    const auto at = [this](int i) { return values[static_cast<std::size_t>(i)]; };
    if (n == 1) {
        minimum = maximum = q1 = q3 = median = lowWhisker = highWhisker = at(0);
    } else {
        minimum = at(0);
        maximum = at(n - 1);
        median = Median(0, n - 1);
        const int h = n / 2;
        if (OsGetSetupFlag(kFlagQuartileRule) == 0) {
            q1 = Median(0, h - 1);
            q3 = n % 2 == 0 ? Median(h, n - 1) : Median(h + 1, n - 1);
        } else {
            const int q = h / 2;
            const int r = n % 2;
            if (h % 2 != 0) {
                q1 = at(q);
                q3 = at(h + q + r);
            } else {
                q1 = at(q + r - 1);
                q3 = at(h + q + r - 1);
            }
        }
    }
    const BcdValue d = q3 - q1;
    const BcdValue d3 = d * 3;
    upperOuter = q3 + d3;
    lowerOuter = q1 - d3;
    const BcdValue d15 = d3 * BcdValDivByInt(BcdValue::BcdValFromInt(1), 2);
    upperInner = q3 + d15;
    lowerInner = q1 - d15;
    for (int i = 0; i < n; ++i) {
        if (BcdValLess(at(i), lowerInner)) {
            ++lowOutliers;
            continue;
        }
        lowWhisker = at(i);
        break;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (BcdValGreater(at(i), upperInner)) {
            ++highOutliers;
            continue;
        }
        highWhisker = at(i);
        break;
    }
}

// ---- index map ----

void ChartIndexMap::Init(int capacity, int count) {
    if (capacity < 0) capacity = 0;
    if (count > capacity) count = capacity;
    if (count < 0) count = 0;
    entries_.assign(static_cast<std::size_t>(capacity), ChartIndexEntry());
    for (int i = 0; i < count; ++i) entries_[static_cast<std::size_t>(i)].key = i;
    count_ = count;
}

void ChartIndexMap::Grow() {
    entries_.resize(entries_.size() + 10, ChartIndexEntry());
}

void ChartIndexMap::Insert(std::int32_t key, std::int32_t value) {
    if (count_ >= Capacity()) Grow();
    int at = 0;
    while (at < count_ && entries_[static_cast<std::size_t>(at)].key < key) ++at;
    for (int i = count_; i > at; --i) entries_[static_cast<std::size_t>(i)] = entries_[static_cast<std::size_t>(i - 1)];
    entries_[static_cast<std::size_t>(at)] = {key, value};
    ++count_;
}

ChartIndexEntry* ChartIndexMap::Find(std::int32_t key) {
    if (count_ == 0) return nullptr;
    int i = key < 0 ? 0 : (key > count_ - 1 ? count_ - 1 : static_cast<int>(key));
    const auto keyAt = [this](int j) { return entries_[static_cast<std::size_t>(j)].key; };
    if (keyAt(i) == key) return &entries_[static_cast<std::size_t>(i)];
    if (key < keyAt(i)) {
        while (i > 0 && keyAt(i) > key) --i;
    } else {
        while (i < count_ - 1 && keyAt(i) < key) ++i;
    }
    return keyAt(i) == key ? &entries_[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace tl
