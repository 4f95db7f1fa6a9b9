// Big integers for tests: built from signed hexadecimal straight into a
// record, shown as signed hexadecimal (or as what is wrong with the record),
// and a count of the kernel memory blocks in use, to show that operations
// free exactly what they consume.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_state.h"

namespace tl::test {

// "-1fe" is -510; the record is normalised as the kernel keeps it.
inline BigInt* BigFromHex(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    std::vector<std::uint8_t> bytes;
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t start = end >= 2 ? end - 2 : 0;
        bytes.push_back(static_cast<std::uint8_t>(
            std::stoi(std::string(text.substr(start, end - start)), nullptr, 16)));
        end = start;
    }
    while (bytes.size() > 1 && bytes.back() == 0) bytes.pop_back();
    if (bytes.empty()) bytes.push_back(0);
    BigInt* b = CasBigAlloc(static_cast<int>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) b->magnitude[i] = bytes[i];
    if (negative && !(bytes.size() == 1 && bytes[0] == 0)) b->flags = kBigSignBit;
    return b;
}

inline BigInt* Big(long long v) {
    const unsigned long long m = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v;
    char text[24];
    std::snprintf(text, sizeof text, "%s%llx", v < 0 ? "-" : "", m);
    return BigFromHex(text);
}

// Signed hexadecimal; "OVF" for the overflow class; a broken record says so.
inline std::string Hex(const BigInt* b) {
    if (b->flags & 0xF0) return "bad flags";
    if (CasBigClass(b) == kBigClassOverflow) return "OVF";
    if (CasBigIsSpecial(b)) return "class " + std::to_string(CasBigClass(b));
    if (b->length == 0 || b->length > kBigMaxBytes) return "bad length";
    if (b->length > 1 && b->magnitude[b->length - 1] == 0) return "top zero byte";
    const bool zero = b->length == 1 && b->magnitude[0] == 0;
    if (zero && CasBigIsNegative(b)) return "negative zero";
    std::string text = CasBigIsNegative(b) ? "-" : "";
    static const char kDigits[] = "0123456789abcdef";
    bool leading = true;
    for (int i = b->length - 1; i >= 0; --i) {
        for (int shift : {4, 0}) {
            const int d = (b->magnitude[i] >> shift) & 0xF;
            if (leading && d == 0 && !(i == 0 && shift == 0)) continue;
            leading = false;
            text += kDigits[d];
        }
    }
    return text;
}

// Hex, then frees the record: for results the test no longer needs.
inline std::string Take(BigInt* b) {
    std::string text = Hex(b);
    CasBigFree(b);
    return text;
}

// The decimal text of b, written into a buffer of its own.
inline std::string Decimal(const BigInt* b) {
    std::string buffer(kBigMaxDigits + 2, '\0');
    char* end = CasBigToTextOwnCount(b, buffer.data());
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    return buffer;
}

// Kernel memory blocks in use: heap chunks (the pools' own blocks among them)
// and pool cells handed out.
inline int LiveKernelBlocks() {
    CasState& s = CasGlobals();
    int live = 0;
    if (s.heap.Exists()) {
        const std::uint32_t top = s.heap.TopChunk();
        for (std::uint32_t c = s.heap.FirstChunk(); c != top;) {
            const std::uint32_t size = s.heap.WordAt(c) & ~1u;
            if (s.heap.WordAt(c + size) & 1u) ++live;
            c += size;
        }
    }
    for (const CasPool* pool : {&s.argPool, &s.nodePool}) {
        if (!pool->blockStart) continue;
        const std::uint8_t* handedOutEnd = pool->fresh ? pool->fresh : pool->blockEnd;
        int cells =
            static_cast<int>((handedOutEnd - pool->blockStart) / static_cast<long>(pool->cellSize));
        for (void* cell = pool->freeList; cell && cells >= 0; --cells)
            std::memcpy(&cell, cell, sizeof cell);
        live += cells;
    }
    return live;
}

}  // namespace tl::test
