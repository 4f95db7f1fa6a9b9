// The bitmap editor's own 13 x 9 pictures for its tool bar and palette, by
// command: the tools, widths, colours, fills and the edit commands.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"

namespace tl {

// None for a command without a picture.
const GuiBitmap* BmpIcon(std::uint16_t command);

}  // namespace tl
