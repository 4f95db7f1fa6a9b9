#include "algebra/text/txt_text_var.h"

#include <cstring>
#include <vector>

#include "base/mcs_status.h"
#include "base/mcs_store.h"

namespace tl {

namespace {

std::uint32_t Word(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The length of the zero-terminated text at `offset`, or -1 when it does not
// end inside the variable.
long TextLength(const std::uint8_t* data, std::uint32_t size, std::uint32_t offset) {
    if (offset >= size) return -1;
    const void* end = std::memchr(data + offset, 0, size - offset);
    return end ? static_cast<const std::uint8_t*>(end) - (data + offset) : -1;
}

}  // namespace

int TxtMainMemoryCode(int status) {
    switch (status) {
        case kMcsOk:
            return 0;
        case kMcsErrLocked:
        case kMcsErrProtected:
        case kMcsErrNotReplaceable:
            return kTxtVarNotWritable;
        default:
            return kTxtVarUnreadable;
    }
}

int TxtReadVarHeaderWord(const char* folder, const char* name, std::uint32_t offset,
                         std::uint32_t* word) {
    std::uint8_t bytes[4];
    if (int rc = TxtMainMemoryCode(McsReadBytes(folder, name, offset, 4, bytes))) return rc;
    *word = Word(bytes);
    return 0;
}

int TxtWriteVarHeaderWord(const char* folder, const char* name, std::uint32_t offset,
                          std::uint32_t word) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
        static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
    return TxtMainMemoryCode(McsWriteBytes(folder, name, offset, 4, bytes));
}

int TxtReadVarEditType(const char* folder, const char* name, std::uint32_t* word) {
    return TxtReadVarHeaderWord(folder, name, 8, word);
}

int TxtReadVarWord(const char* folder, const char* name, std::uint32_t* word) {
    return TxtReadVarHeaderWord(folder, name, kTxtVarHeaderBytes, word);
}

int CasWriteVarWord(const char* folder, const char* name, std::uint32_t word) {
    return TxtWriteVarHeaderWord(folder, name, kTxtVarHeaderBytes, word);
}

int TxtReadTextVarInfo(const char* folder, const char* name, std::uint32_t* bodyOffset,
                       std::uint32_t* bodyLength) {
    std::uint32_t size = 0, area = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, nullptr, &size)) return kTxtVarUnreadable;
    if (size <= kTxtDefinitionOffset) return kTxtVarUnreadable;
    if (int rc = TxtReadVarHeaderWord(folder, name, 4, &area)) return rc;
    if (area > size - kTxtDefinitionOffset) return kTxtVarUnreadable;  // runs past the variable
    std::vector<std::uint8_t> bytes(size - kTxtDefinitionOffset);
    const int status = McsReadBytes(folder, name, kTxtDefinitionOffset,
                                    static_cast<std::uint32_t>(bytes.size()), bytes.data());
    if (int rc = TxtMainMemoryCode(status)) return rc;
    const long params = TextLength(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0);
    if (params < 0 || static_cast<std::uint32_t>(params) + 1 > area) return kTxtVarUnreadable;
    *bodyOffset = kTxtDefinitionOffset + 1 + static_cast<std::uint32_t>(params);
    *bodyLength = area - static_cast<std::uint32_t>(params) - 1;
    return 0;
}

int TxtTextVarMode(const std::uint8_t* data, std::uint32_t size, std::uint8_t type,
                   const char** first, const char** second, int* editorType) {
    *first = nullptr;
    *second = nullptr;
    if (type != kTxtProgramVarType && type != kTxtFunctionVarType) return kTxtVarWrongType;
    *editorType = 1;
    if (!data || size < kTxtVarHeaderBytes) return 0;
    std::uint32_t textsAt = kTxtVarHeaderBytes;
    switch (Word(data + 8)) {
        case 0:
            *editorType = 2;
            break;
        case 1:
            if (Word(data) == 0) return 0;
            *editorType = 0;
            break;
        case 2:
            *editorType = 3;
            break;
        case kTxtStoredDefinition:
            *editorType = 4;
            textsAt = kTxtDefinitionOffset;
            break;
        default:
            return 0;
    }
    const long params = TextLength(data, size, textsAt);
    if (params < 0 || textsAt + static_cast<std::uint32_t>(params) + 1 >= size) return 0;
    // The editor reads the body up to its end mark (FF, or the zero byte of a
    // definition): one that does not end inside the variable gives no texts.
    const std::uint32_t bodyAt = textsAt + static_cast<std::uint32_t>(params) + 1;
    if (!std::memchr(data + bodyAt, 0, size - bodyAt) && !std::memchr(data + bodyAt, 0xFF, size - bodyAt))
        return 0;
    *first = reinterpret_cast<const char*>(data + textsAt);
    *second = *first + params + 1;
    return 0;
}

int TxtGetTextVarMode(const char* folder, const char* name, const char** first, const char** second,
                      int* editorType) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, &type, nullptr, &data, &size)) {
        *first = nullptr;
        *second = nullptr;
        return kTxtVarUnreadable;
    }
    return TxtTextVarMode(McsPtr(data, size), size, type, first, second, editorType);
}

}  // namespace tl
