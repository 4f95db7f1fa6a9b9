// The five-number summary of one series of a box-whisker chart, with its
// fences and outliers, and the small ordered map the histogram keeps its
// bins in.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_value.h"

namespace tl {

class ChartData;

class BoxSummary {
public:
    void Build(const ChartData& data, int series);
    // The data's point count; the series' values in point order.
    int Load(const ChartData& data, int series);
    // Ascending bubble sort (a column of a sheet holds at most 999 values).
    void Sort();
    void Compute();
    BcdValue Median(int first, int last) const;
    // Low outliers first, then the high ones.
    BcdValue Outlier(int i) const;

    BcdValue minimum;
    BcdValue maximum;
    BcdValue lowWhisker;
    BcdValue highWhisker;
    BcdValue q1;
    BcdValue q3;
    BcdValue median;
    BcdValue upperInner;
    BcdValue lowerInner;
    BcdValue upperOuter;
    BcdValue lowerOuter;
    std::vector<BcdValue> values;
    std::int32_t lowOutliers = 0;
    std::int32_t highOutliers = 0;
    std::int32_t count = 0;
};

struct ChartIndexEntry {
    std::int32_t key = 0;
    std::int32_t value = 0;
};

// (key, value) pairs kept in ascending key order.
class ChartIndexMap {
public:
    ChartIndexMap() = default;
    ChartIndexMap(int capacity, int count) { Init(capacity, count); }

    void Init(int capacity, int count);
    void Insert(std::int32_t key, std::int32_t value);
    // Starts where the key would sit in a map of every key and walks from
    // there; null when the key is absent.
    ChartIndexEntry* Find(std::int32_t key);
    const ChartIndexEntry& At(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(entries_.size()); }

private:
    void Grow();

    std::vector<ChartIndexEntry> entries_;
    int count_ = 0;
};

}  // namespace tl
