#include "apps/graph/shared/controller/grf_real_ops.h"

#include <cstring>

#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"

namespace tl {

BcdReal GrfReal(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

BcdReal GrfRealInt(std::int32_t n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

BcdReal GrfLog10(BcdReal a) {
    BcdLog10(a);
    return a;
}

BcdReal GrfPow10(BcdReal a) {
    BcdPow10(a);
    return a;
}

BcdReal GrfChecked(BcdReal a) {
    BcdCheck(a);
    return a;
}

bool GrfIsFinite(const BcdReal& a) {
    return BcdClassify(a) == kBcdClassFinite;
}

bool GrfIsPositive(const BcdReal& a) {
    if (!GrfIsFinite(a)) return false;
    BcdReal copy = a;
    return BcdSignFlags(copy) == kBcdSignPositive;
}

bool GrfIsNegative(const BcdReal& a) {
    if (!GrfIsFinite(a)) return false;
    BcdReal copy = a;
    return BcdSignFlags(copy) == kBcdSignNegative;
}

bool GrfIsZero(const BcdReal& a) {
    if (!GrfIsFinite(a)) return false;
    BcdReal copy = a;
    return BcdSignFlags(copy) == kBcdSignZero;
}

bool GrfLess(const BcdReal& a, const BcdReal& b) {
    BcdReal copy = a;
    return BcdCompare(copy, b) == kBcdLess;
}

bool GrfGreater(const BcdReal& a, const BcdReal& b) {
    BcdReal copy = a;
    return BcdCompare(copy, b) == kBcdGreater;
}

bool GrfEqual(const BcdReal& a, const BcdReal& b) {
    BcdReal copy = a;
    return BcdCompare(copy, b) == kBcdEqual;
}

bool GrfSameBytes(const BcdReal& a, const BcdReal& b) {
    return std::memcmp(a.b, b.b, sizeof a.b) == 0 && a.exp == b.exp;
}

int GrfReadCodeNumber(std::uint16_t code, BcdReal* out) {
    char name[3] = {};
    OsCodeName(code, name);
    std::uint8_t bytes[kOsRealBytes] = {};
    const int r = OsReadSystemNumber(name, bytes);
    if (r != 0) {
        BcdSetUndefined(*out);
        return r;
    }
    *out = OsRealFromBytes(bytes);
    return 0;
}

int GrfWriteCodeNumber(std::uint16_t code, const BcdReal& value) {
    char name[3] = {};
    OsCodeName(code, name);
    std::uint8_t bytes[kOsRealBytes] = {};
    OsRealToBytes(value, bytes);
    // The system initialisation makes these variables; one that went missing
    // is made again.
    if (OsWriteSystemNumber(name, bytes) == 0) return 0;
    return OsStoreSystemNumber(name, bytes);
}

int GrfReadResultCell(const char* folder, const char* name, int row, int column, BcdReal* out) {
    constexpr int kMissing = 4;
    std::uint32_t size = 0;
    McsAddr at = 0;
    int kind = 0;
    if (row < 1 || column < 1 ||
        OsGetMatrixElement(folder, name, row - 1, column - 1, &size, &at, &kind) != 0)
        return kMissing;
    const std::uint8_t* p = McsPtr(at, size);
    if (kind == kMcsKindReal && p && size >= kOsRealBytes)
        *out = OsRealFromBytes(p);
    else
        BcdSetUndefined(*out);
    return 0;
}

}  // namespace tl
