// The palettes' pictures, drawn from their cell tables with the handheld's
// own fonts, so every cell shows the glyph the LCD shows for it.
#pragma once

#include <QImage>

#include "host/qt/palette_tables.h"

namespace tl {

// The palette as it looks unshifted or shifted: each active cell framed,
// with its text or its key's label; a shifted toggle cell drawn inverted.
QImage HostPalettePicture(const PaletteDef& def, bool shifted);

// A shifted palette's text: the lead byte 0xED of a two-byte character
// becomes 0xEC, its upper-case form; one-byte texts stay.
std::string HostShiftText(const std::string& text);

}  // namespace tl
