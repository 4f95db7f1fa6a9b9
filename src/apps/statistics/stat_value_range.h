// What the statistics graphs' range finding shares: the order of two values
// and the smallest range that holds every pair taken.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_bcd.h"

namespace tl {

inline bool StatLess(const BcdReal& a, const BcdReal& b) {
    return StatBcdCompare(a, b) == kBcdLess;
}

struct StatValueRange {
    bool any = false;
    BcdReal min{}, max{};
    void Take(const BcdReal& lo, const BcdReal& hi) {
        if (!any || StatLess(lo, min)) min = lo;
        if (!any || StatLess(max, hi)) max = hi;
        any = true;
    }
};

}  // namespace tl
