#include "stats/stat_sort_lists.h"

#include "algebra/kernel/cas_result_codes.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_element.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_sort_keys.h"
#include "stats/stat_var_bytes.h"
#include "stats/stat_work_var.h"

namespace tl {

namespace {

constexpr int kIncorrect = 8;
constexpr int kLocked = 47;
constexpr int kInsertionRun = 7;
constexpr std::uint32_t kStackEntry = 4;

// The checks every sorted list passes: it is a list, readable, writable.
int CheckList(const StatListRef& list, int& count) {
    std::uint8_t type = 0;
    const int found = McsFindVar(list.folder, list.name, &type, nullptr, nullptr, nullptr);
    if (found == kMcsErrNoVar || found == kMcsErrNoFolder) return kCasUndefinedVariable;
    if (found != 0) return kCasInsufficientMemory;
    if (type != kMcsTypeList) return kCasWrongArgumentType;
    return StatListCount(list, count) == 0 ? 0 : kCasInsufficientMemory;
}

bool Guarded(const StatListRef& list) {
    return OsIsVarLocked(list.folder, list.name) || StatListIsReadOnlyFlag(list.folder, list.name);
}

int CheckKey(const StatListRef& key, int& count) {
    if (int code = CheckList(key, count)) return code;
    if (count == 0) return kIncorrect;
    StatElement e;
    if (StatCopyElement(key, 0, e) != 0) return kCasInsufficientMemory;
    BcdComplex first{};
    if (StatElementComplex(e, first))
        if (int code = BcdGetErrorCode(first.re)) return code;
    return Guarded(key) ? kLocked : 0;
}

// The stack of pending ranges: one 4-byte element per range, the two
// positions as 16-bit words.
class RangeStack {
public:
    explicit RangeStack(int capacity) : work_("sta_stck"), capacity_(capacity) {}

    int Create() {
        StatVarName& names = work_.Names();
        return OsCreateList(names.folder, names.name, kStackEntry, capacity_, kMcsKindBytes) == 0
                   ? 0
                   : kCasInsufficientMemory;
    }
    bool Empty() const { return top_ == 0; }
    int Push(int l, int r) {
        if (top_ >= capacity_) return kCasInvalidDimension;
        std::uint8_t entry[kStackEntry];
        StatPutLe(entry, static_cast<std::uint32_t>(l), 2);
        StatPutLe(entry + 2, static_cast<std::uint32_t>(r), 2);
        const StatListRef ref = work_.Ref();
        if (OsSetListElement(ref.folder, ref.name, kStackEntry, top_, kMcsKindBytes, entry) != 0)
            return kCasInsufficientMemory;
        ++top_;
        return 0;
    }
    int Pop(int& l, int& r) {
        std::uint8_t entry[kStackEntry] = {};
        int kind = 0;
        const StatListRef ref = work_.Ref();
        if (OsReadListElement(ref.folder, ref.name, kStackEntry, --top_, &kind, entry) != 0)
            return kCasInsufficientMemory;
        l = static_cast<int>(StatGetLe(entry, 2));
        r = static_cast<int>(StatGetLe(entry + 2, 2));
        return 0;
    }

private:
    StatWorkVar work_;
    int capacity_;
    int top_ = 0;
};

// The index quicksort over positions 1..n of idx (idx[0] unused), with
// straight insertion for short ranges.
class IndexSort {
public:
    IndexSort(const std::vector<StatSortKey>& keys, std::vector<std::uint16_t>& idx,
              bool descending)
        : keys_(keys), idx_(idx), descending_(descending) {}

    int Run(RangeStack& stack) {
        int l = 1;
        int r = static_cast<int>(idx_.size()) - 1;
        for (;;) {
            if (r - l < kInsertionRun) {
                if (int code = Insertion(l, r)) return code;
                if (stack.Empty()) return 0;
                if (int code = stack.Pop(l, r)) return code;
                continue;
            }
            int j = 0, i = 0;
            if (int code = Partition(l, r, i, j)) return code;
            // The larger range waits on the stack.
            if (r - i + 1 >= j - l) {
                if (int code = stack.Push(i, r)) return code;
                r = j - 1;
            } else {
                if (int code = stack.Push(l, j - 1)) return code;
                l = i;
            }
        }
    }

private:
    // Where the element of index a stands against the one of index b in the
    // order being built: -1 earlier, 0 level, 1 later. Elements that cannot
    // be ordered end the sort: 0 with failed_ and code_ set.
    int Order(std::uint16_t a, std::uint16_t b) {
        const int order = StatCompareElements(keys_[a], keys_[b], code_);
        if (order == kBcdNotComparable) {
            failed_ = true;
            return 0;
        }
        const int ascending = order == kBcdLess ? -1 : order == kBcdGreater ? 1 : 0;
        return descending_ ? -ascending : ascending;
    }
    bool After(std::uint16_t a, std::uint16_t b) { return Order(a, b) > 0; }
    bool Before(std::uint16_t a, std::uint16_t b) { return Order(a, b) < 0; }
    void OrderPair(int a, int b) {
        if (!failed_ && After(idx_[a], idx_[b])) std::swap(idx_[a], idx_[b]);
    }

    int Insertion(int l, int r) {
        for (int j = l + 1; j <= r; ++j) {
            const std::uint16_t taken = idx_[j];
            int i = j - 1;
            while (i >= l && After(idx_[i], taken)) {
                idx_[i + 1] = idx_[i];
                --i;
            }
            idx_[i + 1] = taken;
            if (failed_) return code_;
        }
        return 0;
    }

    int Partition(int l, int r, int& i, int& j) {
        std::swap(idx_[(l + r) / 2], idx_[l + 1]);
        OrderPair(l, r);
        OrderPair(l + 1, r);
        OrderPair(l, l + 1);
        if (failed_) return code_;
        const std::uint16_t pivot = idx_[l + 1];
        i = l + 1;
        j = r;
        // Moduli and signed values together are no strict order (-5 < 3 < 4i
        // < -5), so the outer elements are no sure stop: i stays within r.
        // j always stops at the pivot itself.
        for (;;) {
            do ++i;
            while (i < r && !failed_ && Before(idx_[i], pivot));
            do --j;
            while (!failed_ && After(idx_[j], pivot));
            if (failed_) return code_;
            if (j < i) break;
            std::swap(idx_[i], idx_[j]);
        }
        idx_[l + 1] = idx_[j];
        idx_[j] = pivot;
        return 0;
    }

    const std::vector<StatSortKey>& keys_;
    std::vector<std::uint16_t>& idx_;
    bool descending_;
    bool failed_ = false;
    int code_ = 0;
};

}  // namespace

int StatSortIndex(const StatListRef& key, std::vector<std::uint16_t>& permutation, int mode) {
    int n = 0;
    if (StatListCount(key, n) != 0) return kCasInsufficientMemory;
    RangeStack stack(n + 1);
    if (stack.Create() != 0) return kCasInsufficientMemory;
    std::vector<StatSortKey> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) keys.push_back(StatReadSortKey(key, i));
    std::vector<std::uint16_t> idx(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        idx[static_cast<std::size_t>(i) + 1] = static_cast<std::uint16_t>(i);
    if (int code = IndexSort(keys, idx, mode == kStatSortDescending).Run(stack)) return code;
    permutation.assign(idx.begin() + 1, idx.end());
    return 0;
}

int StatPermuteList(const StatListRef& list, const std::vector<std::uint16_t>& permutation) {
    StatWorkVar copy("sta_clso");
    const StatListRef old = copy.Ref();
    if (McsCopyVar(list.folder, list.name, old.folder, old.name) != 0)
        return kCasInsufficientMemory;
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        StatElement e;
        if (StatCopyElement(old, permutation[i], e) != 0) return kCasInsufficientMemory;
        if (OsSetListElement(list.folder, list.name, static_cast<std::uint32_t>(e.bytes.size()),
                             static_cast<int>(i), e.kind, e.bytes.data()) != 0)
            return kCasInsufficientMemory;
    }
    return 0;
}

int StatSortLists(int count, const StatListRef& key, const StatListRef* others, int mode) {
    int n = 0;
    if (int code = CheckKey(key, n)) return code;
    BaseBusyBegin();
    for (int k = 0; k < count; ++k) {
        const StatListRef& list = others[k];
        if (StatSameVar(list, key)) return kIncorrect;
        for (int earlier = 0; earlier < k; ++earlier)
            if (StatSameVar(list, others[earlier])) return kIncorrect;
        int length = 0;
        if (int code = CheckList(list, length)) return code;
        if (length != n) return kCasInvalidDimension;
        if (Guarded(list)) return kLocked;
    }
    if (int code = HostPollBreak()) return code;
    std::vector<std::uint16_t> permutation;
    if (int code = StatSortIndex(key, permutation, mode)) return code;
    // A single key was never compared: check it like the others.
    if (n == 1)
        if (int code = StatCheckSortList(key, n)) return code;
    for (int k = 0; k < count; ++k)
        if (int code = StatCheckSortList(others[k], n)) return code;
    if (int code = StatPermuteList(key, permutation)) return code;
    for (int k = 0; k < count; ++k)
        if (int code = StatPermuteList(others[k], permutation)) return code;
    return 0;
}

int StatSortListsAscending(int count, const StatListRef& key, const StatListRef* others) {
    return StatSortLists(count, key, others, kStatSortAscending);
}

int StatSortListsDescending(int count, const StatListRef& key, const StatListRef* others) {
    return StatSortLists(count, key, others, kStatSortDescending);
}

}  // namespace tl
