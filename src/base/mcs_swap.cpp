#include "base/mcs_swap.h"

#include <utility>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_stored_expr_swap.h"
#include "base/mcs_swap_internal.h"
#include "base/os_busy_guard.h"

namespace tl {

namespace {

constexpr std::uint32_t kRealBytes = 12;
constexpr std::uint32_t kComplexBytes = 24;
constexpr int kCorrupt = kMcsErrSwapCorrupt;

// ---- Variable types ----

int None(std::uint8_t*, std::uint32_t, int) {
    return 0;
}

int RealVar(std::uint8_t* data, std::uint32_t size, int) {
    if (size < kRealBytes) return kCorrupt;
    McsSwapReal(data);
    return 0;
}

int ComplexVar(std::uint8_t* data, std::uint32_t size, int) {
    if (size < kComplexBytes) return kCorrupt;
    McsSwapComplex(data);
    return 0;
}

int StoredExpr(std::uint8_t* data, std::uint32_t size, int direction) {
    return McsSwapStoredExpr(data, size, direction);
}

// Programs, texts and executables start with three 32-bit words.
int Header3(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < 12) return kCorrupt;
    for (std::uint32_t o = 0; o < 12; o += 4) McsSwap32(data + o, nullptr, direction);
    return 0;
}

// A function's third header word is its kind; kind 3 adds a 16-bit word.
int Function(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < 12) return kCorrupt;
    McsSwap32(data, nullptr, direction);
    McsSwap32(data + 4, nullptr, direction);
    std::uint32_t kind = 0;
    McsSwap32(data + 8, &kind, direction);
    if (kind == 3) {
        if (size < 14) return kCorrupt;
        McsSwap16(data + 12, nullptr, direction);
    }
    return 0;
}

int Picture(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < 10) return kCorrupt;
    McsSwap16(data + 2, nullptr, direction);
    McsSwap16(data + 4, nullptr, direction);
    McsSwap32(data + 6, nullptr, direction);
    return 0;
}

// Lists and matrices: the header, each element word, and each element by its
// kind mask. An element runs to the next one's offset, the last to the end.
int Container(std::uint8_t* data, std::uint32_t size, int direction, bool matrix) {
    if (size < 4) return kCorrupt;
    std::uint16_t rows = 0, cols = 1;
    McsSwap16(data, &rows, direction);
    if (matrix) McsSwap16(data + 2, &cols, direction);
    const std::uint32_t n = std::uint32_t{rows} * cols;
    const std::uint64_t areaStart = 4 + 4 * std::uint64_t{n};
    if (areaStart > size) return kCorrupt;
    const auto areaLen = static_cast<std::uint32_t>(size - areaStart);
    std::vector<std::uint32_t> words(n);
    for (std::uint32_t i = 0; i < n; ++i) McsSwap32(data + 4 + 4 * i, &words[i], direction);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t off = words[i] & kMcsElemOffsetMask;
        const std::uint32_t end = i + 1 < n ? (words[i + 1] & kMcsElemOffsetMask) : areaLen;
        if (off > end || end > areaLen) return kCorrupt;
        int status = 0;
        McsSwapLookup(McsSwapKindTable, data + areaStart + off, end - off,
                      static_cast<int>(words[i] >> 24), direction, &status);
        if (status) return status;
    }
    return 0;
}
int List(std::uint8_t* data, std::uint32_t size, int direction) {
    return Container(data, size, direction, false);
}
int Matrix(std::uint8_t* data, std::uint32_t size, int direction) {
    return Container(data, size, direction, true);
}

// Graph memory: settings bytes, 16 reals, four words, 100 function entries
// each with two block lengths, then the blocks, each starting like a function.
constexpr std::uint32_t kGraphReals = 80;
constexpr std::uint32_t kGraphWords = 272;
constexpr std::uint32_t kGraphEntries = 288;
constexpr std::uint32_t kGraphEntryCount = 100;
constexpr std::uint32_t kGraphEntryBytes = 9;
constexpr std::uint32_t kGraphBlocks = kGraphEntries + kGraphEntryCount * kGraphEntryBytes;  // 1188

int GraphMemory(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < kGraphBlocks) return kCorrupt;
    for (std::uint32_t k = 0; k < 16; ++k) McsSwapReal(data + kGraphReals + kRealBytes * k);
    for (std::uint32_t k = 0; k < 4; ++k) McsSwap32(data + kGraphWords + 4 * k, nullptr, direction);
    std::uint32_t lengths[2 * kGraphEntryCount];
    for (std::uint32_t k = 0; k < kGraphEntryCount; ++k) {
        std::uint8_t* entry = data + kGraphEntries + kGraphEntryBytes * k;
        McsSwap32(entry + 1, &lengths[2 * k], direction);
        McsSwap32(entry + 5, &lengths[2 * k + 1], direction);
    }
    std::uint64_t pos = kGraphBlocks;
    for (std::uint32_t len : lengths) {
        if (len == 0) continue;
        if (pos + len > size) return kCorrupt;
        if (int r = Function(data + pos, len, direction)) return r;
        pos += len;
    }
    return 0;
}

}  // namespace

// ---- Words and reals ----

void McsSwap16(std::uint8_t* word, std::uint16_t* value, int direction) {
    if (direction == kMcsSwapToHandheld && value)
        *value = static_cast<std::uint16_t>(word[0] | (word[1] << 8));
    std::swap(word[0], word[1]);
    if (direction != kMcsSwapToHandheld && value)
        *value = static_cast<std::uint16_t>(word[0] | (word[1] << 8));
}

void McsSwap32(std::uint8_t* word, std::uint32_t* value, int direction) {
    auto read = [word] {
        return static_cast<std::uint32_t>(word[0]) | (static_cast<std::uint32_t>(word[1]) << 8) |
               (static_cast<std::uint32_t>(word[2]) << 16) |
               (static_cast<std::uint32_t>(word[3]) << 24);
    };
    if (direction == kMcsSwapToHandheld && value) *value = read();
    std::swap(word[0], word[3]);
    std::swap(word[1], word[2]);
    if (direction != kMcsSwapToHandheld && value) *value = read();
}

void McsSwapReal(std::uint8_t* data) {
    std::swap(data[10], data[11]);
}

void McsSwapComplex(std::uint8_t* data) {
    McsSwapReal(data);
    McsSwapReal(data + kRealBytes);
}

void McsSwapReals11(std::uint8_t* data) {
    for (std::uint32_t k = 0; k < 11; ++k) McsSwapReal(data + kRealBytes * k);
}

std::uint8_t* McsSwapReals3(std::uint8_t* data) {
    for (std::uint32_t k = 0; k < 3; ++k) McsSwapReal(data + kRealBytes * k);
    return data + 3 * kRealBytes;
}

// ---- Tables ----

const McsSwapEntry McsSwapTable[] = {
    {1, RealVar},      {2, ComplexVar}, {3, None},     {4, None},      {5, None},
    {6, None},         {9, None},       {11, None},    {78, None},     {81, None},
    {83, None},        {84, None},      {85, None},    {10, List},     {12, Matrix},
    {18, StoredExpr},  {71, Header3},   {79, Header3}, {72, Function}, {77, Picture},
    {80, GraphMemory}, {0, nullptr},
};

const McsSwapEntry McsSwapKindTable[] = {
    {kMcsMaskReal, RealVar},
    {kMcsMaskComplex, ComplexVar},
    {kMcsMaskString, None},
    {kMcsMaskBytes, None},
    {0x00, None},
    {kMcsMaskStoredExpr, StoredExpr},
    {0, nullptr},
};

int McsSwapLookup(const McsSwapEntry* table, std::uint8_t* data, std::uint32_t size, int code,
                  int direction, int* status) {
    if (status) *status = 0;
    for (const McsSwapEntry* e = table; e->fn; ++e) {
        if (e->code != code) continue;
        const int r = (data || size == 0) ? e->fn(data, size, direction) : kCorrupt;
        if (status) *status = r;
        return 1;
    }
    return 0;
}

int McsSwapByType(std::uint8_t* data, std::uint32_t size, int type, int direction) {
    OsBusyGuard busy;
    return mcs_swap::Undoable(data, size, [&] {
        int status = 0;
        McsSwapLookup(McsSwapTable, data, size, type, direction, &status);
        return status;
    });
}

int McsSwapByTypeB(std::uint8_t* data, std::uint32_t size, int kindMask, int direction) {
    return mcs_swap::Undoable(data, size, [&] {
        int status = 0;
        McsSwapLookup(McsSwapKindTable, data, size, kindMask, direction, &status);
        return status;
    });
}

}  // namespace tl
