// Free-memory checks before the toolkit allocates pictures: the OS's check
// without its low-memory report. A failure closes every modal object, so that
// the user gets back to a state with memory to spare, and answers false.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"

namespace tl {

// Bytes asked for beyond a bitmap's rows, so that drawing it still has room.
inline constexpr std::uint32_t kGuiBitmapSpareBytes = 20496;

// The box argument belongs to the OS's report, which these checks never show.
bool GuiCheckFreeMemory(std::uint32_t bytes, int box);
bool GuiCheckFreeMemoryOne(std::uint32_t bytes);
// A failure also ends the running application's input.
bool GuiCheckFreeMemoryCancel(std::uint32_t bytes);
// Room for a one-bit bitmap of the size and the spare bytes.
bool GuiCheckFreeForBitmap(int width, int height, int box);
// A blank one-bit bitmap after that check; null when it fails, for a zero
// size or when the allocation fails.
GuiBitmap* GuiCreateBitmapChecked(int width, int height);

}  // namespace tl
