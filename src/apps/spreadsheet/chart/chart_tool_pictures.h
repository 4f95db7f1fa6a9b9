// The pictures of the chart window's View and Calc icon menus and its
// Toggle Axes button, by the command they stand for; null for any other.
#pragma once

#include <cstdint>

namespace tl {

struct GuiBitmap;

const GuiBitmap* ChartToolPicture(std::uint16_t command);

}  // namespace tl
