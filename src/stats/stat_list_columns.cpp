#include "stats/stat_list_columns.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_element.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_sys_vars.h"
#include "stats/stat_var_bytes.h"

namespace tl {

namespace {

const char* const kSys = kStatSystemFolder;
constexpr std::uint32_t kColumnBytes = 16;
constexpr int kNotNumber = 32;
constexpr int kNotReplaced = 23;

std::uint32_t ColumnOffset(int c) {
    return 4 + kColumnBytes * static_cast<std::uint32_t>(c - 1);
}

bool ValidColumn(int c) {
    return c >= 1 && c <= kStatColumnCount;
}

// "LISTSYS" as the lookups want it: present, whole, with a count in range.
bool ListSysSound() {
    std::uint32_t size = 0;
    if (McsFindVar(kSys, kStatListSysName, nullptr, nullptr, nullptr, &size) != 0 ||
        size != kStatListSysBytes)
        return false;
    std::uint32_t count = 0;
    StatReadWord(kSys, kStatListSysName, 0, 4, count);
    return static_cast<std::int32_t>(count) <= kStatColumnCount;
}

struct ColumnRef {
    char folder[9] = {};
    char name[9] = {};
    bool valid = false;
    explicit ColumnRef(int c) { valid = StatGetColumnList(c, folder, name); }
    StatListRef Ref() const { return {folder, name}; }
};

}  // namespace

bool StatEnsureListSys() {
    std::uint32_t size = 0;
    if (McsFindVar(kSys, kStatListSysName, nullptr, nullptr, nullptr, &size) == 0 &&
        size == kStatListSysBytes)
        return true;
    std::vector<std::uint8_t> data(kStatListSysBytes, 0);
    StatPutLe(data.data(), kStatDefaultListCount, 4);
    for (int c = 1; c <= kStatDefaultListCount; ++c) {
        char name[9];
        StatDefaultListName(c, name);
        StatPutNameField(data.data() + ColumnOffset(c), kSys);
        StatPutNameField(data.data() + ColumnOffset(c) + 8, name);
    }
    // Application data cannot be stored over in place.
    McsDeleteVar(kSys, kStatListSysName);
    return McsStoreVar(kSys, kStatListSysName, kStatTypeAppData, kStatListSysBytes, data.data()) ==
           0;
}

bool ListSysReset() {
    McsDeleteVar(kSys, kStatListSysName);
    return StatEnsureListSys();
}

int StatColumnCount() {
    std::uint32_t count = 0;
    StatReadWord(kSys, kStatListSysName, 0, 4, count);
    return static_cast<std::int32_t>(count);
}

bool StatGetColumnList(int c, char folder[9], char name[9], bool* readOnly) {
    std::memset(folder, 0, 9);
    std::memset(name, 0, 9);
    if (readOnly) *readOnly = false;
    if (!ValidColumn(c)) return false;
    if (!ListSysSound() && !StatEnsureListSys()) {
        if (c > kStatDefaultListCount) return false;
        std::strncpy(folder, kSys, 8);
        StatDefaultListName(c, name);
        return true;
    }
    std::uint8_t field[kColumnBytes];
    if (McsReadBytes(kSys, kStatListSysName, ColumnOffset(c), kColumnBytes, field) != 0)
        return false;
    StatGetNameField(field, folder);
    StatGetNameField(field + 8, name);
    if (!folder[0] || !name[0]) return false;
    if (McsFindFolder(folder, nullptr, nullptr) != 0) return false;
    if (!readOnly) return true;
    std::uint8_t flags = 0;
    if (McsGetVarFlags(folder, name, &flags) != 0) return false;
    *readOnly = (flags & kMcsFlagLocked) != 0;
    if (!*readOnly) *readOnly = StatListIsReadOnly(folder, name) != 0;
    return true;
}

int StatListIsReadOnly(const char* folder, const char* name) {
    if (StatIsSystemFolder(folder)) return StatIsDefaultListName(name) ? 0 : 1;
    return OsIsVarLocked(folder, name);
}

bool StatListIsReadOnlyFlag(const char* folder, const char* name) {
    return StatListIsReadOnly(folder, name) != 0;
}

bool StatColumnIsReadOnly(int c) {
    char folder[9], name[9];
    bool readOnly = false;
    return StatGetColumnList(c, folder, name, &readOnly) && readOnly;
}

bool StatSetColumnList(int c, const char* folder, const char* name) {
    if (!ValidColumn(c)) return false;
    if (McsFindVar(kSys, kStatListSysName, nullptr, nullptr, nullptr, nullptr) != 0) return false;
    std::uint32_t count = 0;
    if (StatReadWord(kSys, kStatListSysName, 0, 4, count) != 0) return false;
    if (static_cast<std::int32_t>(count) < c &&
        StatWriteWord(kSys, kStatListSysName, 0, 4, static_cast<std::uint32_t>(c)) != 0)
        return false;
    std::uint8_t field[kColumnBytes];
    StatPutNameField(field, folder);
    StatPutNameField(field + 8, name);
    return McsWriteBytes(kSys, kStatListSysName, ColumnOffset(c), kColumnBytes, field) == 0;
}

int StatCloseColumn(int c) {
    if (int r = McsFindVar(kSys, kStatListSysName, nullptr, nullptr, nullptr, nullptr)) return r;
    std::uint32_t word = 0;
    if (int r = StatReadWord(kSys, kStatListSysName, 0, 4, word)) return r;
    const auto count = static_cast<std::int32_t>(word);
    if (!ValidColumn(c) || c > count) return 0;
    const std::uint8_t empty[kColumnBytes] = {};
    int status = McsWriteBytes(kSys, kStatListSysName, ColumnOffset(c), kColumnBytes, empty);
    if (c != count) return status;
    int last = c - 1;
    char folder[9], name[9];
    while (last > 0 && !StatGetColumnList(last, folder, name)) --last;
    status = StatWriteWord(kSys, kStatListSysName, 0, 4, static_cast<std::uint32_t>(last));
    return status;
}

bool StatCloseDeadColumns() {
    bool closed = false;
    for (int c = 1; c <= kStatColumnCount; ++c) {
        char folder[9], name[9];
        if (!StatGetColumnList(c, folder, name) || StatIsListVar(folder, name)) continue;
        StatCloseColumn(c);
        closed = true;
    }
    return closed;
}

int StatColumnLength(int c) {
    const ColumnRef column(c);
    return column.valid ? StatListLength(column.folder, column.name) : 0;
}

bool StatReadColumnCell(int c, int r, StatCellValue& value) {
    const ColumnRef column(c);
    return column.valid && StatReadCellValue(column.folder, column.name, r, value);
}

bool StatWriteColumnCell(int c, int r, const StatCellValue& value) {
    const ColumnRef column(c);
    return column.valid && StatWriteListValue(column.folder, column.name, r, value);
}

int StatClearColumnList(int c) {
    const ColumnRef column(c);
    if (!column.valid) return kCasInsufficientMemory;
    return StatClearListVar(column.folder, column.name);
}

int StatDeleteColumnList(int c) {
    const ColumnRef column(c);
    if (!column.valid) return kCasInsufficientMemory;
    const int code = StatDeleteListVar(column.folder, column.name);
    if (code == 0) StatCloseColumn(c);
    return code;
}

int StatEvaluateColumnCell(int c, int r) {
    const ColumnRef column(c);
    StatElement e;
    if (!column.valid || r < 1 || StatCopyElement(column.Ref(), r - 1, e) != 0)
        return kCasInsufficientMemory;
    if (e.kind != kMcsKindStoredExpr) return 0;
    BcdComplex z{};
    if (int code = StatEvalElement(e, z)) return code;
    if (int code = BcdGetErrorCode(z.re)) return code;
    const int real = BcdComplexIsReal(z);
    if (real == 1) return StatSetElementReal(column.Ref(), r - 1, z.re) == 0 ? 0 : kNotReplaced;
    if (real != 2) return kNotNumber;
    std::uint8_t bytes[kOsComplexBytes];
    StatRealToBytes(z.re, bytes);
    StatRealToBytes(z.im, bytes + kOsRealBytes);
    return OsSetListElement(column.folder, column.name, kOsComplexBytes, r - 1, kMcsKindComplex,
                            bytes) == 0
               ? 0
               : kNotReplaced;
}

// ---- "LISTCAL" ----

bool StatSetColumnFormula(int c, const char* text) {
    if (!ValidColumn(c)) return false;
    constexpr std::uint32_t kEmptyText = 4;
    int count = 0;
    if (StatListCount({kSys, kStatListCalName}, count) != 0) {
        if (McsFindVar(kSys, kStatListCalName, nullptr, nullptr, nullptr, nullptr) != kMcsErrNoVar)
            return false;
        StatVarName names(kSys, kStatListCalName);
        if (OsCreateList(names.folder, names.name, kEmptyText, 1, kMcsKindString) != 0)
            return false;
        count = 1;
    }
    for (; count < c; ++count)
        if (OsInsertListElement(kSys, kStatListCalName, kEmptyText, count, kMcsKindString) != 0)
            return false;
    const std::size_t length = text ? std::strlen(text) : 0;
    std::vector<std::uint8_t> bytes((length / 4 + 1) * 4, 0);
    if (length) std::memcpy(bytes.data(), text, length);
    return OsSetListElement(kSys, kStatListCalName, static_cast<std::uint32_t>(bytes.size()), c - 1,
                            kMcsKindString, bytes.data()) == 0;
}

std::optional<std::string> StatGetColumnFormula(int c) {
    StatElement e;
    if (!ValidColumn(c) || StatCopyElement({kSys, kStatListCalName}, c - 1, e) != 0 ||
        e.kind != kMcsKindString)
        return std::nullopt;
    if (e.bytes.empty()) return std::string();
    const auto* text = reinterpret_cast<const char*>(e.bytes.data());
    return std::string(text, strnlen(text, e.bytes.size()));
}

int StatDeleteListCal() {
    return McsDeleteVar(kSys, kStatListCalName);
}

}  // namespace tl
