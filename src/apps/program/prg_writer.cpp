#include "apps/program/prg_writer.h"

#include <cstring>
#include <vector>

#include "algebra/text/txt_program_store.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_program.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "os/os_status.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

constexpr std::uint8_t kFill = 0x11;
constexpr std::uint8_t kSourceEnd = 0xFF;

std::uint32_t RoundUp4(std::uint32_t n) {
    return (n + 3u) & ~3u;
}

void PutWord(std::vector<std::uint8_t>& v, std::uint32_t at, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<std::uint8_t>(w >> (8 * i));
}

std::uint32_t GetWord(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The variable's bytes and its source length, for a program or function.
int ReadSourceVar(const char* folder, const char* name, std::vector<std::uint8_t>& bytes,
                  std::uint32_t* sourceLength) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (int status = McsFindVar(folder, name, &type, nullptr, &data, &size)) return status;
    if (type != kPrgProgramType && type != kPrgFunctionType) return kPrgErrBadSourceType;
    const std::uint8_t* p = McsPtr(data, size);
    if (!p || size < kPrgHeaderBytes) return kPrgErrBadSourceType;
    bytes.assign(p, p + size);
    *sourceLength = GetWord(p);
    if (*sourceLength > size - kPrgHeaderBytes) return kPrgErrBadSourceType;
    return 0;
}

// Replaces the variable's data by `bytes` (padded with 0x11 to whole words)
// through the byte primitives, so that its record and flags stay.
int Rewrite(const char* folder, const char* name, std::vector<std::uint8_t> bytes,
            std::uint32_t oldSize) {
    bytes.resize(RoundUp4(static_cast<std::uint32_t>(bytes.size())), kFill);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    if (size > oldSize) {
        if (int status = McsInsertFill(folder, name, oldSize, size - oldSize, kFill)) return status;
    } else if (size < oldSize) {
        if (int status = McsDeleteBytes(folder, name, size, oldSize - size)) return status;
    }
    return McsWriteBytes(folder, name, 0, size, bytes.data());
}

bool VarExists(const char* folder, const char* name, std::uint32_t* size = nullptr) {
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, size) == 0;
}

// One write of the variable: checked memory, the old one deleted, the body
// with its terminator, the parameters in front, compiled unless a text, and
// the source dropped for a compressed program.
int WriteOnce(const char* folder, const char* name, int mode, std::uint8_t type,
              std::uint32_t kind, const char* body, const char* params, std::uint32_t bodyLength,
              std::uint32_t paramLength, int* errorPosition) {
    std::uint32_t total = 0, used = 0, free = 0;
    McsGetMemoryStatus(&total, &used, &free);
    std::uint32_t oldSize = 0;
    const bool exists = VarExists(folder, name, &oldSize);
    const std::uint64_t room = std::uint64_t{free} + (exists ? oldSize + 20u : 0u);
    if (room < ((std::uint64_t{bodyLength} + paramLength + 26u) & ~std::uint64_t{3}))
        return kPrgErrMemory;
    if (exists)
        if (int rc = PrgStatusToError(McsDeleteVar(folder, name))) return rc;

    // The body text and its terminator, or one zero byte for an empty body.
    const std::uint32_t bodyText = bodyLength ? bodyLength - 1 : 0;
    std::vector<std::uint8_t> bytes(kPrgHeaderBytes, 0);
    if (bodyText) {
        bytes.insert(bytes.end(), body, body + bodyText);
        bytes.push_back(kSourceEnd);
    } else {
        bytes.push_back(0);
    }
    const auto sourceLength = static_cast<std::uint32_t>(bytes.size()) - kPrgHeaderBytes;
    PutWord(bytes, 0, sourceLength);
    PutWord(bytes, 8, kind);
    bytes.resize(RoundUp4(static_cast<std::uint32_t>(bytes.size())), kFill);
    if (int status = McsStoreVar(folder, name, type, static_cast<std::uint32_t>(bytes.size()),
                                 bytes.data()))
        return PrgStatusToError(status);

    // The parameter text with its zero byte (one zero byte when empty).
    const std::uint32_t paramText = paramLength ? paramLength - 1 : 0;
    std::vector<std::uint8_t> head(params, params + paramText);
    head.push_back(0);
    int rc = PrgInsertSourceText(folder, name, kPrgHeaderBytes, head.data(),
                                 static_cast<std::uint32_t>(head.size()));
    if (!rc && mode != kPrgModeText) {
        int position = 0;
        rc = TxtWriteTextVar(folder, name, &position);
        if (errorPosition) *errorPosition = position;
    }
    if (!rc && mode == kPrgModeCompressed) {
        std::uint32_t s = 0;
        std::vector<std::uint8_t> all;
        rc = ReadSourceVar(folder, name, all, &s);
        if (!rc) rc = PrgRemoveSourceText(folder, name, kPrgHeaderBytes, s);
    }
    return rc;
}

// An expression function goes through the algebra's definition; the old
// variable is kept aside meanwhile (so that a body naming the function
// refers to itself rather than to the old definition) and put back when the
// definition fails.
int DefineExpression(const char* folder, const char* name, const char* body, const char* params,
                     int* errorPosition) {
    const bool kept = VarExists(folder, name) && McsCopyVar(folder, name, kPrgWorkFolder, name) == 0;
    if (kept)
        if (int rc = PrgStatusToError(McsDeleteVar(folder, name))) {
            McsDeleteVar(kPrgWorkFolder, name);
            return rc;
        }
    int position = 0;
    const int rc = TxtStoreFunctionText(folder, name, body, params, 0, &position);
    if (errorPosition) *errorPosition = position;
    if (rc && kept) McsCopyVar(kPrgWorkFolder, name, folder, name);
    if (kept) McsDeleteVar(kPrgWorkFolder, name);
    return rc;
}

}  // namespace

std::uint32_t PrgBodyKind(const char* body) {
    for (const auto* p = reinterpret_cast<const unsigned char*>(body); *p; ++p) {
        if (*p == '\r' || *p == '\n' || *p == ':') return kPrgKindFunction;
        // A two-byte character's second byte is no separator.
        if (*p >= 0x80 && *p != 0xFF && p[1]) ++p;
    }
    return kPrgKindDefinition;
}

int PrgWriteProgramText(const char* folder, const char* name, int mode, const char* body,
                        const char* params, int* errorPosition) {
    if (!body) body = "";
    if (!params) params = "";
    const auto bodyLength = static_cast<std::uint32_t>(std::strlen(body) + 1);
    const auto paramLength = static_cast<std::uint32_t>(std::strlen(params) + 1);
    return PrgWriteProgramVar(folder, name, mode, body, params, bodyLength, paramLength,
                              errorPosition);
}

int PrgWriteProgramVar(const char* folder, const char* name, int mode, const char* body,
                       const char* params, std::uint32_t bodyLength, std::uint32_t paramLength,
                       int* errorPosition) {
    if (errorPosition) *errorPosition = 0;
    if (!body) body = "";
    if (!params) params = "";
    // The lengths are the caller's; the texts end where their zero is.
    bodyLength = std::min<std::uint32_t>(bodyLength, static_cast<std::uint32_t>(std::strlen(body) + 1));
    paramLength =
        std::min<std::uint32_t>(paramLength, static_cast<std::uint32_t>(std::strlen(params) + 1));
    std::uint8_t type = kPrgProgramType;
    std::uint32_t kind = kPrgKindProgram;
    if (mode == kPrgModeText) {
        kind = kPrgKindText;
    } else if (mode == kPrgModeFunctionBody || mode == kPrgModeFunctionExpr) {
        if (bodyLength <= 1) return kPrgErrSyntax;
        type = kPrgFunctionType;
        kind = PrgBodyKind(body);
        if (kind == kPrgKindDefinition) return DefineExpression(folder, name, body, params, errorPosition);
        if (!OsIsDebugMode()) return kPrgErrInFunction;
    }
    const int trial = WriteOnce(kPrgWorkFolder, name, mode, type, kind, body, params, bodyLength,
                                paramLength, errorPosition);
    McsDeleteVar(kPrgWorkFolder, name);
    if (trial) return trial;
    return WriteOnce(folder, name, mode, type, kind, body, params, bodyLength, paramLength,
                     errorPosition);
}

int PrgInsertSourceText(const char* folder, const char* name, std::uint32_t offset,
                        const std::uint8_t* bytes, std::uint32_t count) {
    std::vector<std::uint8_t> data;
    std::uint32_t s = 0;
    if (int rc = ReadSourceVar(folder, name, data, &s)) return rc;
    if (offset < kPrgHeaderBytes || offset >= kPrgHeaderBytes + s) return kPrgErrSourceOffset;
    const auto oldSize = static_cast<std::uint32_t>(data.size());
    // The tail of the old variable past its areas is fill, not content.
    std::uint32_t c = GetWord(data.data() + 4);
    if (c > oldSize - kPrgHeaderBytes - s) c = oldSize - kPrgHeaderBytes - s;
    data.resize(kPrgHeaderBytes + s + c);
    data.insert(data.begin() + offset, bytes, bytes + count);
    PutWord(data, 0, s + count);
    return Rewrite(folder, name, std::move(data), oldSize);
}

int PrgRemoveSourceText(const char* folder, const char* name, std::uint32_t offset,
                        std::uint32_t count) {
    std::vector<std::uint8_t> data;
    std::uint32_t s = 0;
    if (int rc = ReadSourceVar(folder, name, data, &s)) return rc;
    if (offset < kPrgHeaderBytes || offset >= kPrgHeaderBytes + s) return kPrgErrSourceOffset;
    if (count > kPrgHeaderBytes + s - offset) return kPrgErrSourceRange;
    const auto oldSize = static_cast<std::uint32_t>(data.size());
    std::uint32_t c = GetWord(data.data() + 4);
    if (c > oldSize - kPrgHeaderBytes - s) c = oldSize - kPrgHeaderBytes - s;
    data.resize(kPrgHeaderBytes + s + c);
    data.erase(data.begin() + offset, data.begin() + offset + count);
    PutWord(data, 0, s - count);
    return Rewrite(folder, name, std::move(data), oldSize);
}

int PrgListProgramNames(const char* folder, std::uint32_t kind, char* names, bool copy) {
    McsAddr entry = 0;
    int index = 0;
    std::uint16_t records = 0;
    std::uint32_t regionBytes = 0;
    if (McsFindFolder(folder, &entry, &index) || McsCheckFolder(index, &records, &regionBytes))
        return 0;
    const McsFolderEntry e = McsReadFolderEntry(entry);
    int count = 0;
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const McsVarRecord r = McsReadVarRecord(e.region + k * kMcsRecordBytes);
        if (r.type != kPrgProgramType) continue;
        char name[kPrgNameSlotBytes] = {};
        std::memcpy(name, r.name, kMcsNameBytes);
        std::uint8_t header[kPrgHeaderBytes] = {};
        if (McsReadBytes(folder, name, 0, kPrgHeaderBytes, header) || GetWord(header + 8) != kind)
            continue;
        if (count == kPrgMaxListedPrograms) return kPrgMaxListedPrograms;
        if (copy && names) std::memcpy(names + count * kPrgNameSlotBytes, name, kPrgNameSlotBytes);
        ++count;
    }
    return count;
}

}  // namespace tl
