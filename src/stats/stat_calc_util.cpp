#include "stats/stat_calc_util.h"

#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "stats/stat_bcd.h"
#include "stats/stat_element.h"
#include "stats/stat_list_input.h"

namespace tl {

BcdReal StatErrorValue(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return r;
}

BcdReal StatSmallInt(int n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

int StatCheckedCount(const StatListRef& list, int& count) {
    count = 0;
    if (StatListCount(list, count) != 0) return stat_code::kMemory;
    if (count < 1 || count > kStatMaxListCount) return stat_code::kDimension;
    return 0;
}

int StatLoadReals(const StatListRef& list, int n, std::vector<BcdReal>& out, bool poll) {
    int failed = n;
    const int code = StatReadElementsAsReal(list, n, out, &failed);
    // The break is polled after each element read, so a failure after i
    // reads has polled i times.
    if (poll)
        for (int i = 0; i < failed; ++i)
            if (int breakCode = HostPollBreak()) return breakCode;
    return code != 0 ? stat_code::kMemory : 0;
}

int StatLoadListPair(const StatListRef& a, const StatListRef& b, std::vector<BcdReal>& as,
                     std::vector<BcdReal>& bs) {
    if (int code = StatCheckDataKinds(a)) return code;
    if (int code = StatCheckDataKinds(b)) return code;
    int n = 0, m = 0;
    if (StatListCount(a, n) != 0 || StatListCount(b, m) != 0) return stat_code::kMemory;
    if (n != m || n < 1 || n > kStatMaxListCount) return stat_code::kDimension;
    if (int code = StatLoadReals(a, n, as, false)) return code;
    return StatLoadReals(b, n, bs, false);
}

int StatStoreWorkList(const char* name, const std::vector<BcdReal>& values) {
    StatVarName names(kStatWorkFolder, name);
    McsDeleteVar(names.folder, names.name);
    const int n = static_cast<int>(values.size());
    if (OsCreateList(names.folder, names.name, 12, n, kMcsKindReal) != 0) return stat_code::kMemory;
    const StatListRef ref{kStatWorkFolder, name};
    return StatSetElementReals(ref, values) != 0 ? stat_code::kMemory : 0;
}

BcdReal StatMeanOfTwo(const BcdReal& a, const BcdReal& b) {
    BcdReal sum = a;
    StatBcdAdd(sum, b);
    StatBcdDiv(sum, StatSmallInt(2));
    StatCheckResult(sum);
    return sum;
}

int StatCompare(const BcdReal& a, const BcdReal& b) {
    return StatBcdCompare(a, b);
}

bool StatIsZero(const BcdReal& x) {
    BcdReal copy = x;
    return BcdIsZeroTest(copy) == kBcdYes;
}

int StatFinal(BcdReal& x) {
    BcdCheck(x);
    return StatCheckResult(x);
}

}  // namespace tl
