// Helpers of the stored-expression tests: blocks as hex text, and writing a
// tree in one order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/text/txt_stored_expr.h"

namespace tl::test {

using Block = std::vector<std::uint8_t>;

inline std::string Hex(const std::uint8_t* p, std::size_t n) {
    std::string out;
    char b[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
        out += b;
    }
    return out;
}
inline std::string Hex(const Block& b) {
    return Hex(b.data(), b.size());
}

// The tree's block in PC order (handheld order with `handheld`), padding 0.
inline Block StoreTree(ExprNode* tree, bool handheld = false) {
    const int oldSwap = CasSetSwapBytes(handheld ? 1 : 0);
    const int oldOrder = CasSetFlagOrder(0);
    Block block(CasStoredSize(tree), 0);
    if (!block.empty() && !CasWriteStoredExpr(&tree, block.data(), block.size())) block.clear();
    CasSetSwapBytes(oldSwap);
    CasSetFlagOrder(oldOrder);
    return block;
}

// The block read in PC order under an error level: the raised code, the tree
// in *out.
inline int ReadBlock(const Block& block, ExprNode** out, bool handheld = false) {
    const int oldSwap = CasSetSwapBytes(handheld ? 1 : 0);
    const int oldOrder = CasSetFlagOrder(1);
    *out = nullptr;
    const int code =
        CasWithErrorLevel([&] { *out = CasReadStoredExpr(block.data(), block.size()); });
    CasSetSwapBytes(oldSwap);
    CasSetFlagOrder(oldOrder);
    return code;
}

}  // namespace tl::test
