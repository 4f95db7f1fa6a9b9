#include "stats/stat_heap_sort.h"

#include <optional>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_work_var.h"

namespace tl {

namespace {

bool Greater(const BcdReal& a, const BcdReal& b) {
    return StatBcdCompare(a, b) == kBcdGreater;
}

bool Less(const BcdReal& a, const BcdReal& b) {
    return StatBcdCompare(a, b) == kBcdLess;
}

int Load(int n, const StatListRef& list, std::vector<BcdReal>& out) {
    return StatCopyRealElements(list, n < 0 ? 0 : n, out) != 0 ? kCasInsufficientMemory : 0;
}

int Store(const StatListRef& list, const std::vector<BcdReal>& values) {
    return StatSetElementReals(list, values) != 0 ? kCasInsufficientMemory : 0;
}

// The heap sort counting positions from 1 (a[0] is unused); the companion,
// when given, moves with its key. The break code, or 0.
int HeapSort(std::vector<BcdReal>& a, std::vector<BcdReal>* companion, bool descending) {
    const int n = static_cast<int>(a.size()) - 1;
    if (n < 2) return 0;
    // "Comes later" in the order being built.
    auto later = [descending](const BcdReal& x, const BcdReal& y) {
        return descending ? Less(x, y) : Greater(x, y);
    };
    int l = n / 2 + 1;
    int r = n;
    for (;;) {
        BcdReal taken{}, takenCompanion{};
        if (l > 1) {
            --l;
            taken = a[l];
            if (companion) takenCompanion = (*companion)[l];
        } else {
            taken = a[r];
            a[r] = a[1];
            if (companion) {
                takenCompanion = (*companion)[r];
                (*companion)[r] = (*companion)[1];
            }
            if (--r == 1) {
                a[1] = taken;
                if (companion) (*companion)[1] = takenCompanion;
                return 0;
            }
        }
        int i = l;
        int j = l + l;
        while (j <= r) {
            // Ascending the right child wins unless it is smaller, descending
            // only when it is smaller.
            if (j < r && (descending ? Less(a[j + 1], a[j]) : !Less(a[j + 1], a[j]))) ++j;
            if (!later(a[j], taken)) break;
            a[i] = a[j];
            if (companion) (*companion)[i] = (*companion)[j];
            i = j;
            j += j;
        }
        a[i] = taken;
        if (companion) (*companion)[i] = takenCompanion;
        if (int code = HostPollBreak()) return code;
    }
}

}  // namespace

int StatHeapSortValues(std::vector<BcdReal>& keys, std::vector<BcdReal>* companion,
                       bool descending) {
    // Keys already strictly in order have one sorted order, the one they are
    // in: one pass of comparisons instead of the sort's n log n.
    bool ordered = true;
    for (std::size_t i = 1; ordered && i < keys.size(); ++i)
        ordered = descending ? Less(keys[i], keys[i - 1]) : Less(keys[i - 1], keys[i]);
    if (ordered) return 0;
    keys.insert(keys.begin(), BcdReal{});
    if (companion) companion->insert(companion->begin(), BcdReal{});
    const int code = HeapSort(keys, companion, descending);
    keys.erase(keys.begin());
    if (companion) companion->erase(companion->begin());
    return code;
}

int StatHeapSortList(int n, const StatListRef& list) {
    std::vector<BcdReal> values;
    if (Load(n, list, values) != 0) return kCasInsufficientMemory;
    values.insert(values.begin(), BcdReal{});
    if (int code = HeapSort(values, nullptr, false)) return code;
    values.erase(values.begin());
    return Store(list, values);
}

int StatHeapSortPair(int n, const StatListRef& key, const StatListRef& companion, int mode) {
    std::vector<BcdReal> keys, others;
    if (Load(n, key, keys) != 0 || Load(n, companion, others) != 0) return kCasInsufficientMemory;
    keys.insert(keys.begin(), BcdReal{});
    others.insert(others.begin(), BcdReal{});
    if (int code = HeapSort(keys, &others, mode == 1)) return code;
    keys.erase(keys.begin());
    others.erase(others.begin());
    if (int code = Store(key, keys)) return code;
    return Store(companion, others);
}

int StatHeapSortInWorkLists(const char* keyName, std::vector<BcdReal>& keys,
                            const char* companionName, std::vector<BcdReal>* companion,
                            bool descending) {
    StatWorkVar key(keyName);
    std::optional<StatWorkVar> other;
    if (int code = StatStoreWorkList(keyName, keys)) return code;
    if (companion) {
        other.emplace(companionName);
        if (int code = StatStoreWorkList(companionName, *companion)) return code;
    }
    // The sort runs on the values already read (the lists' reads and writes
    // by index would cost more than the sort); the sorted values go back.
    if (int code = StatHeapSortValues(keys, companion, companion && descending)) return code;
    if (int code = Store(key.Ref(), keys)) return code;
    return companion ? Store(other->Ref(), *companion) : 0;
}

}  // namespace tl
