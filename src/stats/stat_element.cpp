#include "stats/stat_element.h"

#include <cstring>

#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_list.h"
#include "numbers/bcd_real.h"
#include "os/os_real_bytes.h"

namespace tl {

int StatCopyElement(const StatListRef& list, int index, StatElement& out) {
    out = StatElement{};
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (int r = OsGetListElement(list.folder, list.name, index, &size, &address, &kind)) return r;
    const std::uint8_t* p = McsPtr(address, size);
    if (!p) return kMcsErrElemRange;
    out.kind = kind;
    out.bytes.assign(p, p + size);
    return 0;
}

bool StatElementReal(const StatElement& e, BcdReal& out) {
    if (e.kind != kMcsKindReal || e.bytes.size() < kOsRealBytes) return false;
    out = OsRealFromBytes(e.bytes.data());
    return true;
}

bool StatElementComplex(const StatElement& e, BcdComplex& out) {
    if (e.kind == kMcsKindReal && e.bytes.size() >= kOsRealBytes) {
        out.re = OsRealFromBytes(e.bytes.data());
        BcdMakeZero(out.im);
        return true;
    }
    if (e.kind != kMcsKindComplex || e.bytes.size() < kOsComplexBytes) return false;
    out.re = OsRealFromBytes(e.bytes.data());
    out.im = OsRealFromBytes(e.bytes.data() + kOsRealBytes);
    return true;
}

bool StatElementHoldsExpr(const StatElement& e) {
    if (e.kind != kMcsKindStoredExpr || e.bytes.size() < 2) return false;
    const std::size_t length = CasStoredLength(e.bytes.data());
    return length >= 2 && length <= e.bytes.size();
}

int StatEvalElement(const StatElement& e, BcdComplex& out) {
    // The evaluation reads as far as the length word says.
    if (!StatElementHoldsExpr(e)) return kBcdErrLogical;
    std::vector<std::uint8_t> copy(e.bytes);
    std::uint8_t* stored = copy.data();
    out = BcdComplex{};
    return CasNumberExprConvert(&stored, &out, 0);
}

int StatReadElementAsReal(const StatListRef& list, int index, BcdReal& out) {
    constexpr int kUnreadable = 4;
    StatElement e;
    if (StatCopyElement(list, index, e) != 0) return kUnreadable;
    if (StatElementReal(e, out)) return 0;
    if (e.kind != kMcsKindStoredExpr) return kUnreadable;
    BcdComplex z{};
    if (StatEvalElement(e, z) != 0 || BcdComplexIsReal(z) != 1) return kUnreadable;
    out = z.re;
    return 0;
}

int StatListCount(const StatListRef& list, int& count) {
    count = 0;
    return OsGetListCount(list.folder, list.name, nullptr, nullptr, nullptr, &count);
}

int StatListKindsOrCode(const StatListRef& list, std::uint8_t& kinds) {
    kinds = 0;
    const int r = OsGetListKinds(list.folder, list.name, &kinds);
    if (r == 0) return 0;
    return r == kMcsErrNoVar || r == kMcsErrNoFolder ? 65 : 4;
}

void StatRealToBytes(const BcdReal& value, std::uint8_t out[12]) {
    OsRealToBytes(value, out);
}

int StatSetElementReal(const StatListRef& list, int index, const BcdReal& value) {
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    return OsSetListElement(list.folder, list.name, kOsRealBytes, index, kMcsKindReal, bytes);
}

}  // namespace tl
