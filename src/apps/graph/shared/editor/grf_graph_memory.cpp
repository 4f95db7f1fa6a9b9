#include "apps/graph/shared/editor/grf_graph_memory.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "numbers/os_real_bytes.h"
#include "os/os_busy.h"

namespace tl {

namespace {

namespace L = GrfMemoryLayout;

// FStart, FEnd, FStep, then xfact and yfact.
constexpr std::uint16_t kRealCodes[5] = {0xE42C, 0xE42D, 0xE42E, 0xE424, 0xE425};
constexpr const char* kMainPrefixes[5] = {"", "y", "x", "r", "xt"};
// Work names under which a recalled row is made before it replaces the old.
constexpr const char* kWorkMain = "grmwork1";
constexpr const char* kWorkYt = "grmwork2";

constexpr int kInvalidType = 32;
constexpr int kNoMemory = 4;

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::vector<std::uint8_t> VarData(const char* folder, const char* name, std::uint8_t* type) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, type, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* p = McsPtr(data, size);
    if (!p) return {};
    return std::vector<std::uint8_t>(p, p + size);
}

bool Exists(const std::string& name, std::uint8_t* type = nullptr) {
    return McsFindVar(kGrfSystemFolder, name.c_str(), type, nullptr, nullptr, nullptr) == 0;
}

int StoreError(int status) {
    if (status == 50 || status == 53) return 47;
    if (status == 52) return 64;
    return kNoMemory;
}

struct RowData {
    int kind = GrfMemoryKind::kNone;
    std::vector<std::uint8_t> main;
    std::vector<std::uint8_t> yt;
};

RowData ReadRow(int number) {
    RowData row;
    const std::string n = std::to_string(number);
    for (int kind = GrfMemoryKind::kY; kind <= GrfMemoryKind::kXt; ++kind) {
        const std::string name = kMainPrefixes[kind] + n;
        if (!Exists(name)) continue;
        row.kind = kind;
        std::uint8_t type = 0;
        row.main = VarData(kGrfSystemFolder, name.c_str(), &type);
        break;
    }
    const std::string yt = "yt" + n;
    if (Exists(yt)) row.yt = VarData(kGrfSystemFolder, yt.c_str(), nullptr);
    return row;
}

// Puts the row's new variables in place of its old ones: made under work
// names first, so a failed creation leaves the row as it was.
int ReplaceRow(int number, int kind, const std::uint8_t* main, std::uint32_t mainSize,
               const std::uint8_t* yt, std::uint32_t ytSize) {
    McsDeleteVar(kGrfSystemFolder, kWorkMain);
    McsDeleteVar(kGrfSystemFolder, kWorkYt);
    const bool hasMain = mainSize != 0 && kind >= GrfMemoryKind::kY && kind <= GrfMemoryKind::kXt;
    if (hasMain &&
        McsStoreVar(kGrfSystemFolder, kWorkMain, kGrfFunctionVarType, mainSize, main) != 0)
        return kNoMemory;
    if (ytSize != 0 &&
        McsStoreVar(kGrfSystemFolder, kWorkYt, kGrfFunctionVarType, ytSize, yt) != 0) {
        McsDeleteVar(kGrfSystemFolder, kWorkMain);
        return kNoMemory;
    }
    GrfDeleteParametricPair(number);
    const std::string n = std::to_string(number);
    int result = 0;
    if (hasMain &&
        McsRenameVar(kGrfSystemFolder, kWorkMain, (kMainPrefixes[kind] + n).c_str()) != 0)
        result = kNoMemory;
    if (ytSize != 0 && McsRenameVar(kGrfSystemFolder, kWorkYt, ("yt" + n).c_str()) != 0)
        result = kNoMemory;
    McsDeleteVar(kGrfSystemFolder, kWorkMain);
    McsDeleteVar(kGrfSystemFolder, kWorkYt);
    return result;
}

}  // namespace

int GrfStoreGraphMemory(const char* folder, const char* name) {
    // Everything is gathered before the variable is made, so a failed read
    // leaves an older graph memory of the name as it was.
    GrfViewBlock view;
    if (const int code = GrfReadViewVariables(view)) return code;

    std::vector<RowData> rows(kGrfFunctionCount);
    std::uint64_t total = L::kHeader;
    for (int n = 1; n <= kGrfFunctionCount; ++n) {
        rows[n - 1] = ReadRow(n);
        total += rows[n - 1].main.size() + rows[n - 1].yt.size();
    }
    if (total > 0xFFFFFFFFu) return kNoMemory;
    std::vector<std::uint8_t> data(total, 0);

    for (int sheet = 0; sheet < kGrfSheetCount; ++sheet) {
        const std::string stored = GrfSheetName(sheet);
        if (stored == GrfDefaultSheetName(sheet)) continue;
        std::memcpy(&data[L::kNames + kGrfSheetNameBytes * std::uint32_t(sheet)], stored.data(),
                    std::min<std::size_t>(stored.size(), kGrfSheetNameBytes));
    }
    for (int i = 0; i < kGrfViewValues; ++i)
        OsRealToBytes(view[i], &data[L::kView + kOsRealBytes * std::uint32_t(i)]);
    for (int i = 0; i < 5; ++i) {
        BcdReal value{};
        GrfReadCodeNumber(kRealCodes[i], &value);
        OsRealToBytes(value, &data[L::kTableRange + kOsRealBytes * std::uint32_t(i)]);
    }
    Put32(&data[L::kWords], std::uint32_t(GrfGetGraph2DSetting0()));
    Put32(&data[L::kWords + 4], std::uint32_t(GrfGetViewXLog()));
    Put32(&data[L::kWords + 8], std::uint32_t(GrfGetViewYLog()));
    Put32(&data[L::kWords + 12], std::uint32_t(GrfGetViewWindowSetting0()));

    std::size_t at = L::kHeader;
    for (int n = 0; n < kGrfFunctionCount; ++n) {
        std::uint8_t* entry = &data[L::kEntries + L::kEntryBytes * std::uint32_t(n)];
        const RowData& row = rows[std::size_t(n)];
        entry[0] = std::uint8_t(row.kind);
        Put32(entry + 1, std::uint32_t(row.main.size()));
        Put32(entry + 5, std::uint32_t(row.yt.size()));
        for (const auto* block : {&row.main, &row.yt}) {
            if (block->empty()) continue;
            std::memcpy(&data[at], block->data(), block->size());
            at += block->size();
        }
    }
    const int status = McsStoreVar(folder, name, kGrfGraphMemoryType, std::uint32_t(total),
                                   data.data());
    return status == 0 ? 0 : StoreError(status);
}

bool GrfGraphMemoryValid(const std::uint8_t* data, std::uint32_t size) {
    if (!data || size < L::kHeader) return false;
    std::uint64_t sum = L::kHeader;
    for (std::uint32_t n = 0; n < std::uint32_t(kGrfFunctionCount); ++n) {
        const std::uint8_t* entry = data + L::kEntries + L::kEntryBytes * n;
        const int kind = entry[0];
        const std::uint32_t mainSize = Get32(entry + 1);
        if (kind > GrfMemoryKind::kXt) return false;
        if (kind == GrfMemoryKind::kNone && mainSize != 0) return false;
        sum += std::uint64_t(mainSize) + Get32(entry + 5);
    }
    return sum == size;
}

int GrfRecallGraphMemory(const char* folder, const char* name) {
    std::uint8_t type = 0;
    // A copy: creating the row variables moves main memory.
    const std::vector<std::uint8_t> data = VarData(folder, name, &type);
    if (data.empty() || type != kGrfGraphMemoryType ||
        !GrfGraphMemoryValid(data.data(), std::uint32_t(data.size())))
        return kInvalidType;

    for (int sheet = 0; sheet < kGrfSheetCount; ++sheet) {
        const char* stored =
            reinterpret_cast<const char*>(&data[L::kNames + kGrfSheetNameBytes * std::uint32_t(sheet)]);
        std::string text(stored, strnlen(stored, kGrfSheetNameBytes));
        if (text.empty()) text = GrfDefaultSheetName(sheet);
        GrfSetSheetName(sheet, text);
    }
    GrfViewBlock view;
    for (int i = 0; i < kGrfViewValues; ++i)
        view[i] = OsRealFromBytes(&data[L::kView + kOsRealBytes * std::uint32_t(i)]);
    GrfWriteViewVariables(view);
    for (int i = 0; i < 5; ++i)
        GrfWriteCodeNumber(kRealCodes[i],
                           OsRealFromBytes(&data[L::kTableRange + kOsRealBytes * std::uint32_t(i)]));
    GrfSetGraph2DSetting0(int(std::int32_t(Get32(&data[L::kWords]))));
    GrfSetViewXLog(int(std::int32_t(Get32(&data[L::kWords + 4]))));
    GrfSetViewYLog(int(std::int32_t(Get32(&data[L::kWords + 8]))));
    GrfSetViewWindowSetting0(int(std::int32_t(Get32(&data[L::kWords + 12]))));

    OsBusyBegin();
    std::size_t at = L::kHeader;
    for (int n = 1; n <= kGrfFunctionCount; ++n) {
        if (HostPollBreak()) return kCasBreak;
        const std::uint8_t* entry = &data[L::kEntries + L::kEntryBytes * std::uint32_t(n - 1)];
        const std::uint32_t mainSize = Get32(entry + 1);
        const std::uint32_t ytSize = Get32(entry + 5);
        const std::uint8_t* main = data.data() + at;
        const std::uint8_t* yt = main + mainSize;
        at += std::size_t(mainSize) + ytSize;
        if (const int code = ReplaceRow(n, entry[0], main, mainSize, yt, ytSize)) return code;
    }
    return 0;
}

}  // namespace tl
