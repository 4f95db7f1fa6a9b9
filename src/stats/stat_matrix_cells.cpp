#include "stats/stat_matrix_cells.h"

#include <cstdint>

#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "numbers/os_real_bytes.h"
#include "stats/stat_element.h"

namespace tl {

namespace {
constexpr int kUnreadable = 4;
}

int StatReadMatrixReal(const StatListRef& m, int row, int column, BcdReal& out) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (OsGetMatrixElement(m.folder, m.name, row, column, &size, &address, &kind) != 0)
        return kUnreadable;
    const std::uint8_t* p = McsPtr(address, size);
    if (!p || kind != kMcsKindReal || size < kOsRealBytes) return kUnreadable;
    out = OsRealFromBytes(p);
    return 0;
}

int StatWriteMatrixReal(const StatListRef& m, int row, int column, const BcdReal& value) {
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    return OsSetMatrixElement(m.folder, m.name, kOsRealBytes, row, column, kMcsKindReal, bytes) != 0
               ? kUnreadable
               : 0;
}

int StatReadListReal(const StatListRef& list, int index, BcdReal& out) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (OsGetListElement(list.folder, list.name, index, &size, &address, &kind) != 0)
        return kUnreadable;
    const std::uint8_t* p = McsPtr(address, size);
    if (p && kind == kMcsKindReal && size >= kOsRealBytes) {
        out = OsRealFromBytes(p);
        return 0;
    }
    // Expressions go the long way, through a copy and the algebra.
    return StatReadElementAsReal(list, index, out) != 0 ? kUnreadable : 0;
}

}  // namespace tl
