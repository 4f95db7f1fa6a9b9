// The entries through which applications print expressions and show algebra
// result codes to the user. Algebra errors never reach the caller: they come
// back as the result text and a code, unless the caller itself holds an error
// level, which then receives them.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/txt_tree_copy.h"

namespace tl {

// Texts of 15359 bytes or more do not fit the kernel's text buffer.
inline constexpr std::int32_t kCasAppTextLimit = 15359;

// The display text of the borrowed tree in a block from `allocate`; never
// null. `raw` keeps the user's structure (the held display form); otherwise
// the result is prepared for output, sorted unless Assistant mode is on or
// the display is held. On failure at depth zero the text is the result text
// of the code and *code (when given) the code; inside an enclosing error
// level the code is raised into it. A null tree gives the empty text.
char* CasTreeToText2(const ExprNode* tree, CasAllocFn allocate, int raw, std::int32_t* code);

// Every string leaf's text with `from` replaced by `to`. A longer
// replacement takes a new text from the allocator of the tree being walked
// (the algebra memory by default; the C allocator for copies) and gives the
// old one back to it. Text nodes (kind 213) are not entered.
void CasRenameInStrings(ExprNode** tree, const char* from, const char* to);
void CasRenameInStrings(ExprNode** tree, const char* from, const char* to,
                        CasTreeAllocator allocator);

// Shows a result code: below 150 the OS error box, else the result text
// (after its "ERROR:" prefix) in a message box titled "ERROR!". Returns the
// box's answer (0 while no box is installed).
std::uint16_t CasShowError(int code);
// The two-button "Clear All" / "Are you sure?" question; its answer.
std::uint16_t CasConfirmClearAll();

}  // namespace tl
