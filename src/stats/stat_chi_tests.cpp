#include "stats/stat_chi_tests.h"

#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_element.h"
#include "stats/stat_matrix_cells.h"
#include "stats/stat_summaries.h"
#include "stats/stat_work_var.h"
#include "stats/stat_z_procs.h"

namespace tl {

namespace {

constexpr int kNoVariable = 48;
constexpr int kNoFolder = 64;
constexpr BcdReal kChiTop = StatLit("1E11");
constexpr BcdReal kScale = StatLit("1E50");

// The kinds of the table's elements: every one must be a real.
int CheckTableKinds(const StatListRef& m) {
    std::uint8_t masks = 0;
    if (int r = OsGetMatrixKinds(m.folder, m.name, &masks))
        return r == kNoVariable || r == kNoFolder ? kCasUndefinedVariable : kStatMemory;
    if (masks & (kMcsMaskComplex | kMcsMaskStoredExpr)) return kStatDomain;
    if ((masks & (kMcsMaskString | kMcsMaskBytes)) || masks == 0) return kStatNotFinite;
    return 0;
}

int StoreChecked(const StatNum& v, BcdReal& field) {
    return StatStoreOutput(v.Real(), field);
}

// The independence test of a table of two or more rows, with "sta_camt" as
// the work matrix: row totals in its last column, then every cell's expected
// count.
int ManyRows(const StatListRef& table, const StatListRef& work, int rows, int columns,
             StatChiTestArgs& args) {
    const auto at = [columns](int i, int j) { return static_cast<std::size_t>(i * columns + j); };
    std::vector<BcdReal> observed(static_cast<std::size_t>(rows * columns));
    const int last = columns - 1;
    StatNum total = StatInt(0);
    for (int i = 0; i < rows; ++i) {
        StatNum rowSum = StatInt(0);
        for (int j = 0; j < columns; ++j) {
            if (int code = HostPollBreak()) return code;
            BcdReal& o = observed[at(i, j)];
            if (int code = StatReadMatrixReal(table, i, j, o)) return code;
            if (int code = StatCheckCount(o)) return code;
            rowSum = rowSum + StatV(o);
        }
        if (int code = BcdGetErrorCode(rowSum.Real())) return code;
        if (rowSum == 0) return kStatCalcError;
        if (int code = StatWriteMatrixReal(work, i, last, rowSum.Real())) return code;
        total = total + rowSum;
    }
    const StatNum h = StatV(StatTestHuge());
    const StatNum scale = StatV(kScale);
    StatNum chi2 = StatInt(0);
    for (int j = 0; j < columns; ++j) {
        StatNum col = StatInt(0);
        for (int i = 0; i < rows; ++i) {
            if (int code = HostPollBreak()) return code;
            col = col + StatV(observed[at(i, j)]);
        }
        if (col == 0) return kStatCalcError;
        for (int l = 0; l < rows; ++l) {
            if (int code = HostPollBreak()) return code;
            BcdReal rowReal{};
            if (int code = StatReadMatrixReal(work, l, last, rowReal)) return code;
            const StatNum r = StatV(rowReal);
            // Very large margins are scaled down before the product.
            const StatNum e =
                col < h / r ? col * r / total : ((r / scale) * (col / scale) / total) * scale * scale;
            if (int code = StatWriteMatrixReal(work, l, j, e.Real())) return code;
            // (O - E)/sqrt(E) keeps the scale of O/sqrt(E) - sqrt(E) and is
            // exactly 0 where the counts fit the model.
            const StatNum d = (StatV(observed[at(l, j)]) - e) / BcdValSqrt(e);
            chi2 = chi2 + d * d;
            if (int code = BcdGetErrorCode(chi2.Real())) return code;
        }
    }
    const StatNum df = StatInt((rows - 1) * (columns - 1));
    BcdReal p{};
    if (int code = StatChiCDValue(chi2.Real(), kChiTop, df.Real(), p)) return code;
    if (int code = StatStorePValue(p, args.p)) return code;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            BcdReal e{};
            if (int code = StatReadMatrixReal(work, i, j, e)) return code;
            if (int code = StatWriteMatrixReal(table, i, j, e)) return code;
        }
    if (int code = StoreChecked(chi2, args.chi2)) return code;
    if (int code = StoreChecked(df, args.df)) return code;
    if (chi2 <= 0) args.p = StatInt(1).Real();
    return 0;
}

// An observed or expected count: a real, or an expression that evaluates to
// a real; 43 for anything else, 4 when it cannot be read.
int ReadCount(const StatListRef& list, int index, BcdReal& out) {
    StatElement e;
    if (StatCopyElement(list, index, e) != 0) return kStatMemory;
    if (e.kind == kMcsKindReal) return StatElementReal(e, out) ? 0 : kStatMemory;
    if (e.kind != kMcsKindStoredExpr) return kCasWrongArgumentType;
    BcdComplex z{};
    if (StatEvalElement(e, z) != 0 || BcdComplexIsReal(z) != 1) return kCasWrongArgumentType;
    out = z.re;
    return 0;
}

int ListCount(const StatListRef& list, int& count) {
    return StatListCount(list, count) != 0 ? kStatMemory : 0;
}

// The goodness-of-fit sums once the contribution list exists.
int FitContributions(StatChiGOFTestArgs& args, int count) {
    StatNum sum = StatInt(0);
    for (int i = 0; i < count; ++i) {
        if (int code = HostPollBreak()) return code;
        BcdReal o{};
        BcdReal e{};
        if (int code = ReadCount(args.observed, i, o)) return code;
        if (int code = ReadCount(args.expected, i, e)) return code;
        if (int code = StatCheckCount(o)) return code;
        if (int code = StatCheckPositive(e)) return code;
        StatNum c = BcdValAddExact(StatV(o), -StatV(e));
        c = c * c / StatV(e);
        if (int code = BcdGetErrorCode(c.Real())) return code;
        if (StatSetElementReal(args.contrib, i, c.Real()) != 0) return kStatMemory;
        sum = BcdValAddExact(sum, c);
    }
    BcdReal p{};
    if (int code = StatChiCDValue(sum.Real(), StatTestHuge(), args.dfIn, p)) return code;
    if (int code = StatStorePValue(p, args.p)) return code;
    if (int code = StoreChecked(sum, args.chi2)) return code;
    return StoreChecked(StatV(args.dfIn), args.df);
}

}  // namespace

int StatChiTest(std::int16_t, StatChiTestArgs& args) {
    BaseBusyBegin();
    const StatListRef table = args.matrix;
    if (int code = CheckTableKinds(table)) return code;
    std::uint32_t size = 0;
    McsAddr data = 0;
    McsAddr record = 0;
    int rows = 0;
    int columns = 0;
    if (OsGetMatrixSize(table.folder, table.name, &size, &data, &record, &rows, &columns) != 0)
        return kStatMemory;
    if (rows == 0 || columns == 0) return kStatBadCount;
    if (columns == 1) return kStatDomain;
    StatWorkVar work("sta_camt");
    if (OsCreateMatrix(work.Names().folder, work.Names().name, 12, rows, columns, kMcsKindReal) != 0)
        return kStatMemory;
    if (rows == 1) {
        StatChiRowRecord one;
        one.expected = table;
        const int code = StatChiTestOneRow(one, columns);
        args.chi2 = one.chi2;
        args.p = one.p;
        args.df = one.df;
        return code;
    }
    return ManyRows(table, work.Ref(), rows, columns, args);
}

int StatChiGOFTest(std::int16_t, StatChiGOFTestArgs& args) {
    BaseBusyBegin();
    int count = 0;
    int expectedCount = 0;
    if (int code = ListCount(args.observed, count)) return code;
    if (int code = ListCount(args.expected, expectedCount)) return code;
    if (count == 0 || count != expectedCount) return kStatBadCount;
    if (int code = StatClassifyArg(args.dfIn)) return code;
    if (int code = StatCheckPositiveInteger(args.dfIn)) return code;
    StatVarName names(args.contrib);
    McsDeleteVar(names.folder, names.name);
    if (OsCreateList(names.folder, names.name, 12, count, kMcsKindReal) != 0) {
        McsDeleteVar(names.folder, names.name);
        return kStatMemory;
    }
    const int code = FitContributions(args, count);
    if (code != 0) McsDeleteVar(names.folder, names.name);
    return code;
}

}  // namespace tl
