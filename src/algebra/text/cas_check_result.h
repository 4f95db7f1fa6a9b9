// The check every algebra service runs on a result before copying it out:
// error nodes, undefined forms and the special result codes become either a
// leaf to show ("Undefined", "No Solution", "Identity", "done", TRUE, FALSE)
// or a status the caller reports.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes the tree over and returns the tree to show (the tree itself, a copy
// of one of its parts or a new leaf); *status is 0 when that tree is to be
// shown, else an error code or one of the result codes 18, 106 and 241.
ExprNode* CasCheckResult(ExprNode* tree, std::uint16_t* status);

}  // namespace tl
