// Trees of this library's tests written as the display shows them.
#pragma once

#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_tree_text.h"
#include "integration_check.h"

namespace tl::test {

// The tree prepared for output and written (consumed).
inline std::string ShownText(ExprNode* tree) {
    static char written[kCasTextBufferSize + 1];
    tree = CasPrepareForOutput(tree, 1);
    const char* end = CasNodeText(tree, written);
    std::string text(written, static_cast<std::size_t>(end - written));
    CasFreeTree(tree);
    return text;
}

}  // namespace tl::test
