// The picture font of the "2D" page's template keys, codes 0x21 to 0x3D.
#pragma once

#include <cstdint>

namespace tl {

struct GuiFont;

inline constexpr std::uint16_t kOsKbdFirstTemplatePicture = 0x21;
inline constexpr std::uint16_t kOsKbdLastTemplatePicture = 0x3D;

// Made on first use.
const GuiFont* OsKbdTemplateFont();

}  // namespace tl
