#include "gui/gui_free_memory.h"

#include <algorithm>

#include "base/base_state.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_os_services.h"

namespace tl {

namespace {

bool HasFreeMemory(std::uint32_t bytes) {
    const auto check = BaseGlobals().os.checkFreeMemory;
    return !check || check(bytes) != 0;
}

}  // namespace

bool GuiCheckFreeMemory(std::uint32_t bytes, int) {
    if (HasFreeMemory(bytes)) return true;
    GuiOsCloseAllModals();
    return false;
}

bool GuiCheckFreeMemoryOne(std::uint32_t bytes) {
    return GuiCheckFreeMemory(bytes, 1);
}

bool GuiCheckFreeMemoryCancel(std::uint32_t bytes) {
    if (GuiCheckFreeMemory(bytes, 1)) return true;
    GuiOsCancelAppInput();
    return false;
}

bool GuiCheckFreeForBitmap(int width, int height, int box) {
    const std::uint64_t rows = std::uint64_t(std::max(height, 0)) * ((std::max(width, 0) + 7) >> 3);
    const std::uint64_t bytes = rows + kGuiBitmapSpareBytes;
    return GuiCheckFreeMemory(std::uint32_t(std::min<std::uint64_t>(bytes, UINT32_MAX)), box);
}

GuiBitmap* GuiCreateBitmapChecked(int width, int height) {
    if (!GuiCheckFreeForBitmap(width, height, 0)) return nullptr;
    return GuiNewBitmap(width, height, 1, 0);
}

}  // namespace tl
