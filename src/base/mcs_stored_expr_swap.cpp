#include "base/mcs_stored_expr_swap.h"

namespace tl {

int McsStoredExprSwapDefault(std::uint8_t*, std::uint32_t, int) {
    return 0;
}

void McsSetStoredExprSwap(McsStoredExprSwapFn fn) {
    OsSetupGlobals().storedExprSwap = fn;
}

int McsSwapStoredExpr(std::uint8_t* data, std::uint32_t size, int direction) {
    McsStoredExprSwapFn fn = OsSetupGlobals().storedExprSwap;
    return (fn ? fn : McsStoredExprSwapDefault)(data, size, direction);
}

std::uint8_t McsStoredFlagByte(std::uint8_t flags, int direction) {
    if (direction == 0) return static_cast<std::uint8_t>(((flags & 0x0E) << 3) | (flags << 7));
    return static_cast<std::uint8_t>(((flags >> 3) & 0x0E) | ((flags >> 7) & 1));
}

}  // namespace tl
