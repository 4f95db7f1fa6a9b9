// plotTest(x, y) and pxlTest(column, row): whether the graph window shows
// ink at a world point or at a pixel of its drawing area (rows counted from
// 1), answered by the program language's graph services: 1 set, 0 clear,
// -2 outside the view, -1 without a graph window.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The node kinds of these commands.
inline constexpr std::uint8_t kExprPlotTestKind = 207;
inline constexpr std::uint8_t kExprPxlTestKind = 208;

ExprNode* CasFnPlotTest(ExprNode* node);
ExprNode* CasFnPxlTest(ExprNode* node);

}  // namespace tl
