#include "stats/stat_element.h"

#include <cstring>

#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_list.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"

namespace tl {

namespace {

std::uint32_t Word32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// A list's data as its header lays it out: the count, one word per element
// (offset and kind mask), then the element area.
class ListData {
public:
    ListData() = default;
    explicit ListData(const StatListRef& list) {
        std::uint32_t size = 0;
        McsAddr data = 0;
        int count = 0;
        if (OsGetListCount(list.folder, list.name, &size, &data, nullptr, &count) != 0) return;
        const std::uint8_t* bytes = McsPtr(data, size);
        if (!bytes || 4 + 4 * std::uint64_t(count) > size) return;
        bytes_ = const_cast<std::uint8_t*>(bytes);
        count_ = std::uint32_t(count);
        area_ = 4 + 4 * count_;
        areaLen_ = size - area_;
    }

    // The bytes of element i when it is a real of exactly 12 bytes.
    std::uint8_t* Real(int index) const {
        if (!bytes_ || index < 0 || std::uint32_t(index) >= count_) return nullptr;
        const std::uint32_t i = std::uint32_t(index);
        const std::uint32_t word = Word32(bytes_ + 4 + 4 * i);
        // The kind of a real is its mask in the top byte (OsMaskToKind).
        if ((word >> 24) != kMcsMaskReal) return nullptr;
        const std::uint32_t off = word & kMcsElemOffsetMask;
        const std::uint32_t end =
            i + 1 < count_ ? Word32(bytes_ + 8 + 4 * i) & kMcsElemOffsetMask : areaLen_;
        if (off > end || end > areaLen_ || end - off != kOsRealBytes) return nullptr;
        return bytes_ + area_ + off;
    }

private:
    std::uint8_t* bytes_ = nullptr;
    std::uint32_t count_ = 0, area_ = 0, areaLen_ = 0;
};

}  // namespace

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

int StatReadElementsAsReal(const StatListRef& list, int n, std::vector<BcdReal>& out,
                           int* failed) {
    out.assign(std::size_t(n < 0 ? 0 : n), BcdReal{});
    ListData data(list);
    for (int i = 0; i < n; ++i) {
        if (const std::uint8_t* p = data.Real(i)) {
            out[std::size_t(i)] = OsRealFromBytes(p);
            continue;
        }
        if (const int code = StatReadElementAsReal(list, i, out[std::size_t(i)])) {
            if (failed) *failed = i;
            return code;
        }
        // An evaluation may have moved the main memory.
        data = ListData(list);
    }
    return 0;
}

int StatCopyRealElements(const StatListRef& list, int n, std::vector<BcdReal>& out,
                         int* failed) {
    constexpr int kUnreadable = 4;
    out.assign(std::size_t(n < 0 ? 0 : n), BcdReal{});
    const ListData data(list);
    for (int i = 0; i < n; ++i) {
        if (const std::uint8_t* p = data.Real(i)) {
            out[std::size_t(i)] = OsRealFromBytes(p);
            continue;
        }
        StatElement e;
        if (StatCopyElement(list, i, e) != 0 || !StatElementReal(e, out[std::size_t(i)])) {
            if (failed) *failed = i;
            return kUnreadable;
        }
    }
    return 0;
}

int StatSetElementReals(const StatListRef& list, const std::vector<BcdReal>& values) {
    // A locked list refuses every write, one at a time as at once.
    const bool locked = OsIsVarLocked(list.folder, list.name) != 0;
    ListData data = locked ? ListData() : ListData(list);
    bool written = false;
    int status = 0;
    for (std::size_t i = 0; i < values.size() && status == 0; ++i) {
        if (std::uint8_t* p = data.Real(int(i))) {
            OsRealToBytes(values[i], p);
            written = true;
            continue;
        }
        status = StatSetElementReal(list, int(i), values[i]);
        data = ListData(list);
    }
    // What a write one at a time marks.
    if (written) McsMarkAllChanged();
    return status;
}

}  // namespace tl
