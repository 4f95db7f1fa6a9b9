#include "stats/stat_list_ops.h"

#include <cstdint>

#include "algebra/solve/cas_poly_mat.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_list_input.h"
#include "stats/stat_work_var.h"

namespace tl {

namespace {

using namespace stat_code;

int ReadReal(const StatListRef& list, int i, BcdReal& out) {
    std::uint8_t bytes[kOsRealBytes] = {};
    int kind = 0;
    if (OsReadListElement(list.folder, list.name, kOsRealBytes, i, &kind, bytes) != 0 ||
        kind != kMcsKindReal)
        return kMemory;
    out = OsRealFromBytes(bytes);
    return 0;
}

int Count(const StatListRef& list, int& n) {
    return OsGetListCount(list.folder, list.name, nullptr, nullptr, nullptr, &n) == 0 ? 0 : kMemory;
}

enum class Op { kAdd, kSub, kMul, kSquare };

int Elementwise(Op op, const StatListRef& a, const StatListRef* b, const StatListRef& out) {
    int n = 0;
    if (Count(a, n)) return kMemory;
    for (int i = 0; i < n; ++i) {
        BcdReal x{}, y{};
        if (ReadReal(a, i, x)) return kMemory;
        if (b && ReadReal(*b, i, y)) return kMemory;
        switch (op) {
            case Op::kAdd:
                BcdAdd(x, y);
                break;
            case Op::kSub:
                BcdSub(x, y);
                break;
            case Op::kMul:
                BcdMul(x, y);
                break;
            case Op::kSquare:
                BcdMul(x, BcdReal(x));
                break;
        }
        if (int code = BcdGetErrorCode(x)) return code;
        if (StatSetElementReal(out, i, x) != 0) return kMemory;
        if (int code = HostPollBreak()) return code;
    }
    return 0;
}

// The checks of the data-list sums; n is the count.
int CheckedCount(const StatListRef& list, int& n) {
    if (int code = StatCheckDataKinds(list)) return code;
    if (Count(list, n)) return kMemory;
    if (n < 1) return kIncorrect;
    if (n > kStatMaxListCount) return kDimension;
    return 0;
}

int Sum(const StatListRef& list, BcdReal& sum, bool exact, int& n) {
    BcdMakeZero(sum);
    if (int code = CheckedCount(list, n)) return code;
    for (int i = 0; i < n; ++i) {
        BcdReal x{};
        if (ReadReal(list, i, x)) return kMemory;
        if (exact)
            BcdAddExact(sum, x);
        else
            BcdAdd(sum, x);
        if (int code = BcdGetErrorCode(sum)) return code;
        if (int code = HostPollBreak()) return code;
    }
    return 0;
}

int Failed(int code, BcdReal& out) {
    if (code) out = StatErrorValue(code);
    return code;
}

}  // namespace

int StatListAdd(const StatListRef& a, const StatListRef& b, const StatListRef& out) {
    return Elementwise(Op::kAdd, a, &b, out);
}

int StatListSub(const StatListRef& a, const StatListRef& b, const StatListRef& out) {
    return Elementwise(Op::kSub, a, &b, out);
}

int StatListMul(const StatListRef& a, const StatListRef& b, const StatListRef& out) {
    return Elementwise(Op::kMul, a, &b, out);
}

int StatListSquare(const StatListRef& a, const StatListRef& out) {
    return Elementwise(Op::kSquare, a, nullptr, out);
}

int StatListSum(const StatListRef& list, BcdReal& sum) {
    int n = 0;
    return Failed(Sum(list, sum, false, n), sum);
}

int StatListMean(const StatListRef& list, BcdReal& mean) {
    int n = 0;
    if (int code = Sum(list, mean, false, n)) return Failed(code, mean);
    BcdReal count{};
    BcdFromInt(n, count);
    BcdDiv(mean, count);
    return Failed(BcdGetErrorCode(mean), mean);
}

int StatListSumExact(const StatListRef& list, BcdReal& sum) {
    int n = 0;
    return Failed(Sum(list, sum, true, n), sum);
}

int StatSumExact(const std::vector<BcdReal>& values, BcdReal& sum) {
    BcdMakeZero(sum);
    for (const BcdReal& v : values) BcdAddExact(sum, v);
    return BcdGetErrorCode(sum);
}

int StatMatrixProduct(const StatListRef& a, const StatListRef& b, const StatListRef& out) {
    int ar = 0, ac = 0, br = 0, bc = 0;
    if (OsGetMatrixSize(a.folder, a.name, nullptr, nullptr, nullptr, &ar, &ac) != 0 ||
        OsGetMatrixSize(b.folder, b.name, nullptr, nullptr, nullptr, &br, &bc) != 0)
        return kMemory;
    if (ac != br) return kDimension;
    std::uint8_t ka = 0, kb = 0;
    if (OsGetMatrixKinds(a.folder, a.name, &ka) != 0 ||
        OsGetMatrixKinds(b.folder, b.name, &kb) != 0)
        return kMemory;
    const bool complex = ((ka | kb) & kMcsMaskComplex) != 0;
    StatWorkVar product("sta_cmmt");
    StatVarName& names = product.Names();
    if (OsCreateMatrix(names.folder, names.name, complex ? 24 : 12, ar, bc,
                       complex ? kMcsKindComplex : kMcsKindReal) != 0)
        return kMemory;
    for (int r = 0; r < ar; ++r)
        for (int c = 0; c < bc; ++c) {
            BcdComplex sum{};
            for (int k = 0; k < ac; ++k) {
                BcdComplex x{}, y{};
                if (CasMatrixGetComplex(a.folder, a.name, r, k, &x) != 0 ||
                    CasMatrixGetComplex(b.folder, b.name, k, c, &y) != 0)
                    return kMemory;
                if (complex) {
                    BcdComplexMul(x, y);
                    BcdComplexAdd(sum, x);
                } else {
                    BcdMul(x.re, y.re);
                    BcdAdd(sum.re, x.re);
                }
                if (int code = BcdGetErrorCode(sum.re)) return code;
            }
            // A product whose imaginary part cancelled is stored as a real.
            BcdReal im = sum.im;
            const bool real = !complex || BcdIsZeroTest(im) == kBcdYes;
            std::uint8_t bytes[24] = {};
            OsRealToBytes(sum.re, bytes);
            if (!real) OsRealToBytes(sum.im, bytes + 12);
            if (OsSetMatrixElement(names.folder, names.name, real ? 12 : 24, r, c,
                                   real ? kMcsKindReal : kMcsKindComplex, bytes) != 0)
                return kMemory;
            if (int code = HostPollBreak()) return code;
        }
    McsDeleteVar(out.folder, out.name);
    StatVarName target(out);
    if (McsCopyVar(names.folder, names.name, target.folder, target.name) != 0) return kMemory;
    return 0;
}

}  // namespace tl
