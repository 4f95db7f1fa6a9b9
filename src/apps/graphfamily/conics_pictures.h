// The Conics application's pictures, drawn by tools/gen_conics_pictures.py:
// the tool bar buttons (19 x 13) and the form dialog's list of the ten
// standard forms (142 x 159).
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"

namespace tl {

// Commands 211, 3098, 3099 and 3100; another command gets the draw button.
const GuiBitmap& ConicsToolPicture(std::uint16_t command);
const GuiBitmap& ConicsFormPicture();

}  // namespace tl
