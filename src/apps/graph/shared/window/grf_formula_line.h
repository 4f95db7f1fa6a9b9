// The line along the bottom of the graph-family windows where a formula or
// a cell's value is typed, and the client area left above it for the view.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

class GuiFormulaLine;

inline constexpr int kGrfFormulaLineHeight = 16;
inline constexpr int kGrfFormulaMaxLength = 255;

// The line's place: the frame's bottom rows.
GuiRect GrfFormulaLineRect(const GuiRect& frame);
// The client area above the line.
GuiRect GrfAboveFormulaLine(const GuiRect& client);
// An empty line in its place under the frame.
GuiFormulaLine* GrfNewFormulaLine(const GuiRect& frame, std::uint16_t id,
                                  int maxLength = kGrfFormulaMaxLength);

}  // namespace tl
