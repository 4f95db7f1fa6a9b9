#include "stats/stat_fit_common.h"

#include <cstddef>
#include <cstdint>

#include "base/mcs_list.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_list_input.h"
#include "stats/stat_normal_solver.h"
#include "stats/stat_work_var.h"

namespace tl {

namespace {

using namespace stat_code;

int StoreMatrix(StatWorkVar& var, int rows, int columns, const BcdReal* values) {
    StatVarName& names = var.Names();
    if (OsCreateMatrix(names.folder, names.name, kOsRealBytes, rows, columns, kMcsKindReal) != 0)
        return kMemory;
    if (!values) return 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            std::uint8_t bytes[kOsRealBytes] = {};
            OsRealToBytes(values[r * columns + c], bytes);
            if (OsSetMatrixElement(names.folder, names.name, kOsRealBytes, r, c, kMcsKindReal,
                                   bytes) != 0)
                return kMemory;
        }
    return 0;
}

}  // namespace

int StatFitReadXY(const StatListRef& xl, const StatListRef& yl, int minPoints,
                  std::vector<BcdReal>& x, std::vector<BcdReal>& y) {
    if (int code = StatCheckDataKinds(xl)) return code;
    if (int code = StatCheckDataKinds(yl)) return code;
    int n = 0, m = 0;
    if (StatListCount(xl, n) != 0) return kMemory;
    if (n < 1 || n > kStatMaxListCount) return kDimension;
    if (n < minPoints) return kStatCalc;
    if (StatListCount(yl, m) != 0) return kMemory;
    if (m != n) return kDimension;
    if (StatLoadReals(xl, n, x, false) != 0) return kMemory;
    if (StatLoadReals(yl, n, y, false) != 0) return kMemory;
    return 0;
}

int StatFitSolve(int n, const std::vector<BcdReal>& a, const std::vector<BcdReal>& b,
                 std::vector<BcdReal>& x) {
    StatWorkVar ma("sim_mata"), mb("sim_matb"), rs("sim_rslt");
    if (int code = StoreMatrix(ma, n, n, a.data())) return code;
    if (int code = StoreMatrix(mb, n, 1, b.data())) return code;
    if (int code = StoreMatrix(rs, n, 1, nullptr)) return code;
    const int code =
        StatSolveNormalEquations(n, kStatWorkFolder, "sim_mata", "sim_matb", "sim_rslt");
    if (code == kIncorrect || code == 18 || code == 27) return kStatCalc;
    if (code) return code;
    x.assign(static_cast<std::size_t>(n), BcdReal{});
    for (int i = 0; i < n; ++i) {
        std::uint32_t size = 0;
        McsAddr address = 0;
        int kind = 0;
        if (OsGetMatrixElement(kStatWorkFolder, "sim_rslt", i, 0, &size, &address, &kind) != 0 ||
            kind != kMcsKindReal)
            return kStatCalc;
        x[static_cast<std::size_t>(i)] = OsRealFromBytes(McsPtr(address, kOsRealBytes));
    }
    return 0;
}

int StatFitFinal(BcdReal* values, int count) {
    for (int i = 0; i < count; ++i) {
        const int code = StatFinal(values[i]);
        if (code == 0) continue;
        return code == kOverflow || code == kDivByZero || code == kStatCalc ? code : kStatCalc;
    }
    return 0;
}

bool StatBelowScaled(const BcdReal& x, const BcdReal& limit, const BcdReal& reference) {
    BcdReal ax = x, bound = reference;
    BcdAbs(ax);
    BcdAbs(bound);
    BcdMul(bound, limit);
    return StatBcdCompare(ax, bound) == kBcdLess;
}

}  // namespace tl
