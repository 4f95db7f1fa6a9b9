#include "algebra/kernel/cas_stored_swap.h"

#include <cstddef>
#include <utility>

#include "algebra/kernel/cas_state.h"
#include "base/mcs_stored_expr_swap.h"

namespace tl {

int CasSetSwapBytes(int on) {
    const int old = CasGlobals().swapBytes;
    CasGlobals().swapBytes = on;
    return old;
}

int CasGetSwapBytes() {
    return CasGlobals().swapBytes;
}

int CasSetFlagOrder(int direction) {
    const int old = CasGlobals().flagOrder;
    CasGlobals().flagOrder = direction;
    return old;
}

int CasGetFlagOrder() {
    return CasGlobals().flagOrder;
}

void CasSwapFlagByte(std::uint8_t* byte) {
    *byte = McsStoredFlagByte(*byte, CasGlobals().flagOrder == 1 ? 1 : 0);
}

std::uint8_t* CasCopyStoredHeader(const ExprNode* node, std::uint8_t* dst) {
    if (!node) return dst;
    const auto high = static_cast<std::uint8_t>(node->argc >> 8);
    const auto low = static_cast<std::uint8_t>(node->argc & 0xFF);
    const bool bigEndian = CasGetSwapBytes() != 0;
    dst[0] = node->kind;
    dst[1] = bigEndian ? high : low;
    dst[2] = bigEndian ? low : high;
    return dst + 3;
}

std::uint16_t CasSwapWord16(std::uint16_t* value) {
    const std::uint16_t old = *value;
    *value = static_cast<std::uint16_t>((old >> 8) | (old << 8));
    return old;
}

void CasSwapWord32(std::uint32_t* value) {
    const std::uint32_t v = *value;
    *value = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

void CasSwapRealExponent(BcdReal* real) {
    CasSwapWord16(&real->exp);
}

void CasSwapBySize(void* value, std::size_t size) {
    // Byte by byte: stored values need not be aligned.
    auto* b = static_cast<std::uint8_t*>(value);
    switch (size) {
        case 2:
            std::swap(b[0], b[1]);
            break;
        case 4:
            std::swap(b[0], b[3]);
            std::swap(b[1], b[2]);
            break;
        case sizeof(BcdReal):
            std::swap(b[offsetof(BcdReal, exp)], b[offsetof(BcdReal, exp) + 1]);
            break;
        default:
            break;
    }
}

void CasNoSwap() {}

}  // namespace tl
