// The toolkit's built-in one-bit glyphs: the check boxes and circles that
// menu entries, check boxes and radio buttons show, the submenu arrow, and
// the icon of a menu bar's icon entry. Their rows are constant data that no
// one owns.
#pragma once

#include "base/gui_bitmap.h"

namespace tl {

// Every mark glyph (check boxes, circles, the arrow) is this many rows high.
inline constexpr int kGuiMarkGlyphHeight = 7;

// 8 x 7: marked or not, dotted when disabled.
const GuiBitmap& GuiCheckBoxGlyph(bool checked, bool enabled);
// 7 x 7: filled or not, dotted when disabled.
const GuiBitmap& GuiCircleGlyph(bool selected, bool enabled);
// 5 x 7: the arrow of an entry that opens a submenu.
const GuiBitmap& GuiSubmenuArrowGlyph();
// 11 x 9: the icon entry (command 55) of a menu bar.
const GuiBitmap& GuiMenuIconGlyph();

}  // namespace tl
