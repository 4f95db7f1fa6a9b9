#include "stats/stat_anova2_kernel.h"

#include <algorithm>

#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_element.h"
#include "stats/stat_matrix_cells.h"
#include "stats/stat_work_var.h"

namespace tl {

namespace {

using Index = std::vector<std::int32_t>;

constexpr BcdReal kBig = StatLit("1E50");
constexpr BcdReal kSmall = StatLit("1E-50");
constexpr BcdReal kSqrt2 = StatLit("1.41421356237310");

StatListRef Work(const char* name) {
    return {kStatWorkFolder, name};
}

int MatrixRows(const StatListRef& m, int& rows) {
    std::uint32_t size = 0;
    McsAddr data = 0;
    McsAddr record = 0;
    int columns = 0;
    return OsGetMatrixSize(m.folder, m.name, &size, &data, &record, &rows, &columns) != 0
               ? kStatMemory
               : 0;
}

int ReadCell(const StatListRef& m, int row, int column, StatNum& out) {
    BcdReal v{};
    if (int code = StatReadMatrixReal(m, row, column, v)) return code;
    out = StatV(v);
    return 0;
}

int WriteCell(const StatListRef& m, int row, int column, const StatNum& v) {
    return StatWriteMatrixReal(m, row, column, v.Real());
}

// Rows `from`..m-1 of column `column` (from 0).
int ReadColumn(const StatListRef& m, int column, int from, int rows, std::vector<StatNum>& out) {
    out.assign(static_cast<std::size_t>(rows), StatNum());
    for (int r = from; r < rows; ++r) {
        if (int code = HostPollBreak()) return code;
        if (int code = ReadCell(m, r, column, out[static_cast<std::size_t>(r)])) return code;
    }
    return 0;
}

// The reflection I - 2·u·uᵀ of the vector u (rows step-1..m-1 of column
// `step`, from 1) applied to rows step-1..m-1 of the target columns first..last
// (from 1) of the matrix or, with `list` set, of the list.
int Reflect(const StatListRef& m, int step, int rows, const StatListRef& target, int first,
            int last, bool list) {
    if (rows - step + 1 < 0) return kStatBadCount;
    if (first > last) return 0;
    std::vector<StatNum> u;
    if (int code = ReadColumn(m, step - 1, step - 1, rows, u)) return code;
    std::vector<StatNum> x(static_cast<std::size_t>(rows));
    for (int column = first; column <= last; ++column) {
        StatNum s = StatInt(0);
        for (int r = step - 1; r < rows; ++r) {
            if (int code = HostPollBreak()) return code;
            StatNum& v = x[static_cast<std::size_t>(r)];
            if (int code =
                    list ? StatReadListNum(target, r, v) : ReadCell(target, r, column - 1, v))
                return code;
            s = s + u[static_cast<std::size_t>(r)] * v;
        }
        if (int code = BcdGetErrorCode(s.Real())) return code;
        const StatNum f = -2 * s;
        for (int r = step - 1; r < rows; ++r) {
            if (int code = HostPollBreak()) return code;
            const StatNum v = x[static_cast<std::size_t>(r)] + f * u[static_cast<std::size_t>(r)];
            if (int code = BcdGetErrorCode(v.Real())) return code;
            if (int code =
                    list ? StatWriteListNum(target, r, v) : WriteCell(target, r, column - 1, v))
                return code;
        }
    }
    return 0;
}

// Stable bottom-up merge of adjacent runs of `width`.
int MergePass(const StatListRef& list, Index& index, int width) {
    const int n = static_cast<int>(index.size());
    Index scratch(index);
    for (int left = 0; left < n; left += 2 * width) {
        const int mid = std::min(left + width, n);
        const int end = std::min(left + 2 * width, n);
        int i = left;
        int j = mid;
        int k = left;
        while (i < mid && j < end) {
            StatNum a;
            StatNum b;
            if (int code = StatReadListNum(list, scratch[static_cast<std::size_t>(i)], a))
                return code;
            if (int code = StatReadListNum(list, scratch[static_cast<std::size_t>(j)], b))
                return code;
            index[static_cast<std::size_t>(k++)] =
                a <= b ? scratch[static_cast<std::size_t>(i++)] : scratch[static_cast<std::size_t>(j++)];
        }
        while (i < mid) index[static_cast<std::size_t>(k++)] = scratch[static_cast<std::size_t>(i++)];
        while (j < end) index[static_cast<std::size_t>(k++)] = scratch[static_cast<std::size_t>(j++)];
        if (int code = HostPollBreak()) return code;
    }
    return 0;
}

// Level numbers along a sorted order: 1 at the first observation, one more
// at every value that exceeds the one before. `levels` gets the distinct
// values; `numbers[k]` the level of the k-th observation of the order.
int NumberLevels(const StatListRef& factor, const Index& order, std::vector<int>& numbers,
                 std::vector<BcdReal>& levels) {
    numbers.assign(order.size(), 0);
    levels.clear();
    StatNum previous;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (int code = HostPollBreak()) return code;
        StatNum v;
        if (int code = StatReadListNum(factor, order[k], v)) return code;
        if (k == 0 || v > previous) levels.push_back(v.Real());
        numbers[k] = static_cast<int>(levels.size());
        previous = v;
    }
    return 0;
}

int CreateWorkList(const char* name, int count) {
    StatVarName names(kStatWorkFolder, name);
    McsDeleteVar(names.folder, names.name);
    return OsCreateList(names.folder, names.name, 12, count, kMcsKindReal) != 0 ? kStatMemory : 0;
}

int FillLevels(const StatAnova2Data& data, const StatAnova2LevelNames& names, int count) {
    const StatListRef aNumbers = Work(names.aNumbers);
    const StatListRef bNumbers = Work(names.bNumbers);
    const StatListRef sorted = Work(names.data);
    Index order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    if (int code = StatSortIndexByList(data.factorB, order)) return code;
    std::vector<int> numbers;
    std::vector<BcdReal> levels;
    if (int code = NumberLevels(data.factorB, order, numbers, levels)) return code;
    // The A-number list holds each observation's B number for the moment.
    for (std::size_t k = 0; k < order.size(); ++k)
        if (int code = StatWriteListNum(aNumbers, order[k], StatInt(numbers[k]))) return code;
    const int b = static_cast<int>(levels.size());
    if (StatStoreWorkList(names.bValues, levels) != 0) return kStatMemory;
    if (int code = StatSortIndexByList(data.factorA, order)) return code;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (int code = HostPollBreak()) return code;
        StatNum v;
        if (int code = StatReadListNum(aNumbers, order[k], v)) return code;
        if (int code = StatWriteListNum(bNumbers, static_cast<int>(k), v)) return code;
        if (int code = StatReadListNum(data.values, order[k], v)) return code;
        if (int code = StatWriteListNum(sorted, static_cast<int>(k), v)) return code;
    }
    if (int code = NumberLevels(data.factorA, order, numbers, levels)) return code;
    for (std::size_t k = 0; k < order.size(); ++k)
        if (int code = StatWriteListNum(aNumbers, static_cast<int>(k), StatInt(numbers[k])))
            return code;
    const int a = static_cast<int>(levels.size());
    if (StatStoreWorkList(names.aValues, levels) != 0) return kStatMemory;
    int cells = 0;
    StatNum lastA = StatInt(0);
    StatNum lastB = StatInt(0);
    for (int k = 0; k < count; ++k) {
        StatNum i;
        StatNum j;
        if (int code = StatReadListNum(aNumbers, k, i)) return code;
        if (int code = StatReadListNum(bNumbers, k, j)) return code;
        if (i != lastA || j != lastB) ++cells;
        lastA = i;
        lastB = j;
    }
    if (cells != a * b || a < 2 || b < 2 || count < a * b) return kStatCalcError;
    return 0;
}

}  // namespace

int StatReadListNum(const StatListRef& list, int index, StatNum& out) {
    BcdReal v{};
    if (StatReadListReal(list, index, v) != 0) return kStatMemory;
    out = StatV(v);
    return 0;
}

int StatWriteListNum(const StatListRef& list, int index, const StatNum& v) {
    return StatSetElementReal(list, index, v.Real()) != 0 ? kStatMemory : 0;
}

int StatAnova2Levels(const StatAnova2Data& data, const StatAnova2LevelNames& names) {
    int counts[3] = {};
    const StatListRef* lists[3] = {&data.factorA, &data.factorB, &data.values};
    for (int k = 0; k < 3; ++k)
        if (StatListCount(*lists[k], counts[k]) != 0) return kStatMemory;
    if (counts[0] != counts[1] || counts[0] != counts[2] || counts[0] == 0) return kStatBadCount;
    const int count = counts[0];
    int code = 0;
    for (const char* name : {names.aNumbers, names.bNumbers, names.data})
        if (code == 0) code = CreateWorkList(name, count);
    if (code == 0) code = FillLevels(data, names, count);
    if (code != 0) {
        for (const char* name :
             {names.aValues, names.bValues, names.aNumbers, names.bNumbers, names.data}) {
            StatVarName n(kStatWorkFolder, name);
            McsDeleteVar(n.folder, n.name);
        }
    }
    return code;
}

int StatAnova2DesignRow(int i, int j, int a, int b, std::int32_t* row) {
    const int c = (a - 1) * (b - 1);
    std::fill(row, row + a * b, 0);
    row[0] = 1;
    for (int l = 1; l < a; ++l) row[c + l] = i < a ? (l == i ? 1 : 0) : -1;
    for (int k = 1; k < b; ++k) row[c + a - 1 + k] = j < b ? (k == j ? 1 : 0) : -1;
    for (int k = 0; k < b - 1; ++k)
        for (int l = 0; l < a - 1; ++l)
            row[1 + k * (a - 1) + l] = row[c + a + k] * row[c + 1 + l];
    return 0;
}

int StatHouseholderQR(const char* matrix, const char* diagonal, int first, int last) {
    const StatListRef m = Work(matrix);
    const StatListRef d = Work(diagonal);
    int rows = 0;
    if (int code = MatrixRows(m, rows)) return code;
    if (last <= 0 || rows < last || first < 1) return kStatBadCount;
    for (int i = 1; i < first; ++i)
        if (int code = Reflect(m, i, rows, m, first, last, false)) return code;
    const StatNum sqrt2 = StatV(kSqrt2);
    for (int k = first; k <= last; ++k) {
        const int p = k - 1;
        BcdReal normReal{};
        if (int code = StatScaledNorm(kStatWorkFolder, matrix, p, p, rows - k + 1, normReal))
            return code;
        const StatNum norm = StatV(normReal);
        StatNum q;
        if (int code = ReadCell(m, p, p, q)) return code;
        // The sign that avoids cancellation in the first element of u.
        const StatNum diag = q < 0 ? norm : -norm;
        q = q < 0 ? q - norm : q + norm;
        if (int code = StatWriteListNum(d, p, diag)) return code;
        if (int code = WriteCell(m, p, p, q)) return code;
        const StatNum scale = 1 / (sqrt2 * BcdValSqrt(norm) * BcdValSqrt(BcdValAbs(q)));
        if (int code = BcdGetErrorCode(scale.Real())) return code;
        for (int r = p; r < rows; ++r) {
            if (int code = HostPollBreak()) return code;
            StatNum v;
            if (int code = ReadCell(m, r, p, v)) return code;
            if (int code = WriteCell(m, r, p, v * scale)) return code;
        }
        if (int code = Reflect(m, k, rows, m, k + 1, last, false)) return code;
    }
    return 0;
}

int StatLeastSquaresApply(const char* matrix, const char* diagonal, const char* values, int first,
                          int last, StatLeastSquaresWork work) {
    const StatListRef m = Work(matrix);
    int rows = 0;
    if (int code = MatrixRows(m, rows)) return code;
    if (last <= 0 || rows < last || first < 1) return kStatBadCount;
    StatWorkVar clap("sta_clap");
    const StatListRef y = clap.Ref();
    const StatListRef source = Work(values);
    if (OsCreateList(clap.Names().folder, clap.Names().name, 12, rows, kMcsKindReal) != 0)
        return kStatMemory;
    for (int r = 0; r < rows; ++r) {
        StatNum v;
        if (int code = StatReadListNum(source, r, v)) return code;
        if (int code = StatWriteListNum(y, r, v)) return code;
    }
    for (int j = first; j <= last; ++j)
        if (int code = Reflect(m, j, rows, y, 1, 1, true)) return code;
    if (work.copyBack) {
        for (int r = 0; r < rows; ++r) {
            StatNum v;
            if (int code = StatReadListNum(y, r, v)) return code;
            if (int code = StatWriteListNum(source, r, v)) return code;
        }
    }
    if (work.solve) {
        const StatListRef d = Work(diagonal);
        for (int f = last - 1; f >= 0; --f) {
            if (int code = HostPollBreak()) return code;
            StatNum yf;
            StatNum df;
            if (int code = StatReadListNum(y, f, yf)) return code;
            if (int code = StatReadListNum(d, f, df)) return code;
            yf = yf / df;
            if (int code = BcdGetErrorCode(yf.Real())) return code;
            if (int code = StatWriteListNum(y, f, yf)) return code;
            for (int i = 0; i < f; ++i) {
                StatNum yi;
                StatNum aif;
                if (int code = StatReadListNum(y, i, yi)) return code;
                if (int code = ReadCell(m, i, f, aif)) return code;
                if (int code = StatWriteListNum(y, i, yi - aif * yf)) return code;
            }
        }
        const StatListRef x = Work(work.solution);
        for (int i = 0; i < last; ++i) {
            StatNum v;
            if (int code = StatReadListNum(y, i, v)) return code;
            if (int code = StatWriteListNum(x, i, v)) return code;
        }
    }
    if (work.wantRss && work.rss) {
        StatNum sum = StatInt(0);
        for (int r = last; r < rows; ++r) {
            if (int code = HostPollBreak()) return code;
            StatNum v;
            if (int code = StatReadListNum(y, r, v)) return code;
            sum = sum + v * v;
        }
        return StatStore(sum, *work.rss);
    }
    return 0;
}

int StatScaledNorm(const char* folder, const char* matrix, int firstRow, int column, int count,
                   BcdReal& result) {
    const StatListRef m{folder, matrix};
    if (count < 0) {
        result = StatErrorValue(kStatBadCount);
        return kStatBadCount;
    }
    if (count == 0) {
        result = StatInt(0).Real();
        return 0;
    }
    if (count == 1) {
        StatNum v;
        if (int code = ReadCell(m, firstRow, column, v)) return code;
        result = BcdValAbs(v).Real();
        return 0;
    }
    const StatNum big = StatV(kBig);
    const StatNum small = StatV(kSmall);
    StatNum sB = StatInt(0);
    StatNum sM = StatInt(0);
    StatNum sS = StatInt(0);
    for (int r = firstRow; r < firstRow + count; ++r) {
        if (int code = HostPollBreak()) {
            result = StatErrorValue(code);
            return code;
        }
        StatNum v;
        if (int code = ReadCell(m, r, column, v)) return code;
        v = BcdValAbs(v);
        if (v >= big) {
            const StatNum w = v * small;
            sB = sB + w * w;
        } else if (v > small) {
            sM = sM + v * v;
        } else if (sB == 0 && v != 0) {
            const StatNum w = v * big;
            sS = sS + w * w;
        }
    }
    StatNum norm;
    if (sB != 0)
        norm = big * BcdValSqrt(sB + small * sM * small);
    else if (sM != 0)
        norm = BcdValSqrt(sM + sS * small * small);
    else
        norm = BcdValSqrt(sS) * small;
    return StatStore(norm, result);
}

int StatSortIndexByList(const StatListRef& list, std::vector<std::int32_t>& index) {
    const int n = static_cast<int>(index.size());
    for (int width = 1; width < n; width *= 2)
        if (int code = MergePass(list, index, width)) return code;
    return 0;
}

}  // namespace tl
