// The pictures of the DiffEq graph window's tool-bar buttons.
#pragma once

#include <cstdint>

namespace tl {

struct GuiBitmap;

// The command's picture (19 x 13 for a plain tool-bar button, 21 x 15 for
// a picker's face); never null.
const GuiBitmap* DeqToolPicture(std::uint16_t command);

struct GuiIconChoice;
// The choices of the graph window's two tool pickers: Select, Pan, Zoom In
// and Zoom Out; the cursor, the field point and Trace.
const GuiIconChoice* DeqViewToolChoices();
const GuiIconChoice* DeqPointToolChoices();
// The editor's order types: first order, phase plane, N equations.
const GuiIconChoice* DeqOrderChoices();
// The editor's line styles 1 and 2, signalled as command 2265, and graph
// types 17 and 20, signalled as command 2256; the signal carries the value.
inline constexpr std::uint16_t kDeqSetTypeCommand = 2256;
inline constexpr std::uint16_t kDeqSetStyleCommand = 2265;
const GuiIconChoice* DeqLineStyleChoices();
const GuiIconChoice* DeqGraphTypeChoices();

}  // namespace tl
