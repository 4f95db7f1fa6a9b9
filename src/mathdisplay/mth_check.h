// Consistency check of a box tree before it is trusted (after reading or
// building one from outside data).
#pragma once

#include "base/ref_counted.h"

namespace tl {

// 1 when the tree is non-empty and every box passes: a kind that may stand in
// a tree, a length that fits its family, a row made of boxes.
int MthCheckTree(const RefHandle& root);

}  // namespace tl
