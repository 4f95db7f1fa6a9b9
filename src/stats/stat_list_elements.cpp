#include "stats/stat_list_elements.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "stats/stat_element.h"

namespace tl {

namespace {

constexpr int kCodeComplexElement = 17;
constexpr int kCodeWrongKind = 32;
constexpr int kCodeUnreadable = 33;
constexpr int kCodeMemory = 4;
constexpr int kCodeLocked = 47;

// The element bytes of a cell value, padded with zeros to whole words.
std::vector<std::uint8_t> ElementBytes(const StatCellValue& cell) {
    std::vector<std::uint8_t> bytes((cell.StoredSize() + 3) / 4 * 4, 0);
    switch (cell.Kind()) {
        case StatCellValue::kReal:
            StatRealToBytes(cell.Real(), bytes.data());
            break;
        case StatCellValue::kComplex:
            StatRealToBytes(cell.Complex().re, bytes.data());
            StatRealToBytes(cell.Complex().im, bytes.data() + 12);
            break;
        default: {
            const std::vector<std::uint8_t>& text = cell.TextBytes();
            if (!text.empty())
                std::memcpy(bytes.data(), text.data(), std::min(text.size(), bytes.size()));
            break;
        }
    }
    return bytes;
}

int Count(const char* folder, const char* name) {
    int count = -1;
    return StatListCount({folder, name}, count) == 0 ? count : -1;
}

}  // namespace

int StatListLength(const char* folder, const char* name) {
    return Count(folder, name);
}

int StatReadListElement(const char* folder, const char* name, int n, BcdReal& out) {
    StatElement e;
    if (n < 1 || StatCopyElement({folder, name}, n - 1, e) != 0) return kCodeUnreadable;
    if (StatElementReal(e, out)) return 0;
    if (e.kind == kMcsKindReal) return kCodeUnreadable;
    return e.kind == kMcsKindComplex ? kCodeComplexElement : kCodeWrongKind;
}

bool StatIsListVar(const char* folder, const char* name) {
    std::uint8_t type = 0;
    return McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) == 0 && type == kMcsTypeList;
}

bool StatReadCellValue(const char* folder, const char* name, int n, StatCellValue& cell) {
    StatElement e;
    if (n < 1 || StatCopyElement({folder, name}, n - 1, e) != 0) return false;
    switch (e.kind) {
        case kMcsKindReal: {
            BcdReal value{};
            if (!StatElementReal(e, value)) return false;
            cell.SetReal(value);
            return true;
        }
        case kMcsKindComplex: {
            BcdComplex value{};
            if (!StatElementComplex(e, value)) return false;
            cell.SetComplex(value);
            return true;
        }
        case kMcsKindString:
            return cell.SetText(e.bytes.data(), false, e.bytes.size());
        case kMcsKindStoredExpr:
            return cell.SetText(e.bytes.data(), true, e.bytes.size());
        default:
            return false;
    }
}

bool StatWriteListValue(const char* folder, const char* name, int n, const StatCellValue& cell) {
    int count = Count(folder, name);
    if (count < 0 || n < 1 || n > kStatMaxListCount) return false;
    const int kind = cell.Kind();
    if (kind == 0) return false;
    BcdReal undefined{};
    BcdSetUndefined(undefined);
    for (; count < n; ++count) {
        if (OsInsertListElement(folder, name, 12, count, kMcsKindReal) != 0) return false;
        if (StatSetElementReal({folder, name}, count, undefined) != 0) return false;
    }
    const std::vector<std::uint8_t> bytes = ElementBytes(cell);
    return OsSetListElement(folder, name, static_cast<std::uint32_t>(bytes.size()), n - 1, kind,
                            bytes.data()) == 0;
}

bool StatWriteListReal(const char* folder, const char* name, int n, const BcdReal& value) {
    if (McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsErrNoVar) {
        // A new list is not extended: only its one element can be written.
        StatVarName names(folder, name);
        if (OsCreateList(names.folder, names.name, 12, 1, kMcsKindReal) != 0) return false;
        return n >= 1 && StatSetElementReal({folder, name}, n - 1, value) == 0;
    }
    StatCellValue cell;
    cell.SetReal(value);
    return StatWriteListValue(folder, name, n, cell);
}

bool StatInsertListReal(const char* folder, const char* name, int n, const BcdReal& value) {
    if (n < 1) return false;
    if (OsInsertListElement(folder, name, 12, n - 1, kMcsKindReal) != 0) {
        // Only a missing list is made anew: a full or locked one keeps its
        // elements.
        if (n != 1 || McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) != kMcsErrNoVar)
            return false;
        StatVarName names(folder, name);
        if (OsCreateList(names.folder, names.name, 12, 1, kMcsKindReal) != 0) return false;
    }
    return StatSetElementReal({folder, name}, n - 1, value) == 0;
}

bool StatDeleteListElement(const char* folder, const char* name, int n) {
    return n >= 1 && OsDeleteListElement(folder, name, n - 1) == 0;
}

bool StatCreateEmptyList(const char* folder, const char* name) {
    if (StatIsSystemFolder(folder)) return false;
    StatVarName names(folder, name);
    return OsCreateList(names.folder, names.name, 12, 0, kMcsKindReal) == 0;
}

int StatClearListVar(const char* folder, const char* name) {
    StatVarName names(folder, name);
    const int r = OsCreateList(names.folder, names.name, 12, 0, kMcsKindReal);
    if (r == 0) return 0;
    return r == kMcsErrLocked ? kCodeLocked : kCodeMemory;
}

int StatDeleteListVar(const char* folder, const char* name) {
    if (StatIsSystemFolder(folder)) return kCodeLocked;
    const int r = McsDeleteVar(folder, name);
    if (r == 0) return 0;
    return r == kMcsErrLocked ? kCodeLocked : kCodeMemory;
}

}  // namespace tl
