#include "stats/stat_list_copy.h"

#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "stats/stat_bcd.h"
#include "stats/stat_element.h"

namespace tl {

namespace {

constexpr int kEmpty = 9;
constexpr int kComplexData = 16;
constexpr int kWriteEvaluated = 23;
constexpr int kWrongKind = 32;
constexpr int kNotFinite = 43;

bool IsFinite(const BcdReal& x) {
    return StatIsFiniteReal(x);
}

// One element written into the target as a finite real: 0 or a code.
int CopyOne(const StatListRef& source, const StatListRef& target, int i) {
    StatElement e;
    if (StatCopyElement(source, i, e) != 0) return kCasInsufficientMemory;
    BcdReal value{};
    if (StatElementReal(e, value)) {
        if (!IsFinite(value)) return kNotFinite;
        return StatSetElementReal(target, i, value) == 0 ? 0 : kCasInsufficientMemory;
    }
    if (e.kind == kMcsKindComplex) return kComplexData;
    if (e.kind != kMcsKindStoredExpr) return kWrongKind;
    BcdComplex z{};
    if (int code = StatEvalElement(e, z)) return code;
    if (int code = BcdGetErrorCode(z.re)) return code;
    const int real = BcdComplexIsReal(z);
    if (real == 2) return kComplexData;
    if (real != 1) return kWrongKind;
    if (!IsFinite(z.re)) return kNotFinite;
    return StatSetElementReal(target, i, z.re) == 0 ? 0 : kWriteEvaluated;
}

int CopyEvaluated(const StatListRef& source, const StatListRef& target, int count, int& copied) {
    McsDeleteVar(target.folder, target.name);
    StatVarName names(target);
    if (OsCreateList(names.folder, names.name, 12, count, kMcsKindReal) != 0)
        return kCasInsufficientMemory;
    copied = 1;
    for (int i = 0; i < count; ++i) {
        if (int code = HostPollBreak()) return code;
        if (int code = CopyOne(source, target, i)) return code;
    }
    return 0;
}

int CheckReals(const StatListRef& source, int count) {
    if (count == 0) return kEmpty;
    std::vector<BcdReal> values;
    int readable = count;
    StatCopyRealElements(source, count, values, &readable);
    for (int i = 0; i < count; ++i) {
        if (int code = HostPollBreak()) return code;
        if (i == readable) return kCasInsufficientMemory;
        if (!IsFinite(values[std::size_t(i)])) return kNotFinite;
    }
    return 0;
}

}  // namespace

int StatCopyListVar(const StatListRef& source, const StatListRef& target, int& copied) {
    copied = 0;
    std::uint8_t type = 0;
    const int found = McsFindVar(source.folder, source.name, &type, nullptr, nullptr, nullptr);
    int count = 0;
    if (found != 0) return kCasUndefinedVariable;
    if (type != kMcsTypeList || StatListCount(source, count) != 0) return kNotFinite;
    return StatCopyListElements(source, target, copied, count);
}

int StatCopyListElements(const StatListRef& source, const StatListRef& target, int& copied,
                         int count) {
    BaseBusyBegin();
    copied = 0;
    std::uint8_t kinds = 0;
    int code = 0;
    if (OsGetListKinds(source.folder, source.name, &kinds) != 0)
        code = kCasUndefinedVariable;
    else if (kinds & (kMcsMaskComplex | kMcsMaskString | kMcsMaskBytes))
        code = kWrongKind;
    else if (kinds & kMcsMaskStoredExpr)
        code = CopyEvaluated(source, target, count, copied);
    else
        code = CheckReals(source, count);
    if (code != 0) {
        McsDeleteVar(target.folder, target.name);
        copied = 0;
    }
    return code;
}

}  // namespace tl
