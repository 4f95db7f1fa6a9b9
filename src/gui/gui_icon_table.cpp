#include "gui/gui_icon_table.h"

namespace tl {

const GuiBitmap* GuiIconTableFind(const GuiIconTableEntry* table, GuiBitmap* slots, std::size_t count,
                                  std::uint16_t command, std::uint8_t variant, int width, int height) {
    std::size_t found = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].command != command) continue;
        if (table[i].variant == variant) {
            found = i;
            break;
        }
        if (found == count) found = i;
    }
    if (found == count) return nullptr;
    GuiBitmap& b = slots[found];
    if (b.data == nullptr) {
        b = GuiPictureOver(table[found].rows, width, height);
    }
    return &b;
}

}  // namespace tl
