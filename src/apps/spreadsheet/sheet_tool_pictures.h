// The pictures of the Spreadsheet's tool bar, by the command or value they
// stand for (the chart-kind picker's by chart kind); null for any other.
#pragma once

#include <cstdint>

namespace tl {

struct GuiBitmap;

const GuiBitmap* SheetToolPicture(std::uint16_t command);

}  // namespace tl
