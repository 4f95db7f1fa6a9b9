#include "algebra/kernel/big_int.h"

#include <cstring>

#include "algebra/kernel/cas_memory.h"

namespace tl {

BigInt* CasBigAlloc(int n) {
    auto* b = static_cast<BigInt*>(CasAlloc(static_cast<std::size_t>(CasBigRecordBytes(n))));
    b->flags = 0;
    b->length = static_cast<std::uint8_t>(n);
    return b;
}

void CasBigFree(BigInt* b) { CasFree(b); }

BigInt* CasBigCopy(const BigInt* b) {
    BigInt* copy = CasBigAlloc(b->length);
    std::memcpy(copy, b, static_cast<std::size_t>(CasBigRecordBytes(b->length)));
    return copy;
}

}  // namespace tl
