// One-bit pictures drawn by hand as rows of text ('#' ink, anything else
// paper), for the small icons of the dialogs: the record points into the
// picture's own rows, so a picture must outlive whatever shows it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/gui_bitmap.h"

namespace tl {

// Inks the '#' of `height` text rows, `width` characters each, into one-bit
// rows of (width + 7) / 8 bytes at data, which starts as paper.
void GuiInkRows(const char* const* rows, int width, int height, std::uint8_t* data);

class GuiRowPicture {
public:
    GuiRowPicture(int width, std::initializer_list<std::string_view> rows);
    GuiRowPicture(const GuiRowPicture&) = delete;
    GuiRowPicture& operator=(const GuiRowPicture&) = delete;

    const GuiBitmap* Bitmap() const { return &bitmap_; }
    int Width() const { return bitmap_.width; }
    int Height() const { return bitmap_.height; }

private:
    std::vector<std::uint8_t> data_;
    GuiBitmap bitmap_;
};

}  // namespace tl
