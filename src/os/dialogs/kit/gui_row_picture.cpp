#include "os/dialogs/kit/gui_row_picture.h"

namespace tl {

void GuiInkRows(const char* const* rows, int width, int height, std::uint8_t* data) {
    const int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rows[y][x] == '#') data[y * rowBytes + x / 8] |= std::uint8_t(0x80 >> (x % 8));
}

GuiRowPicture::GuiRowPicture(int width, std::initializer_list<std::string_view> rows) {
    const int rowBytes = (width + 7) / 8;
    data_.assign(std::size_t(rowBytes) * rows.size(), 0);
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < width && x < int(row.size()); ++x)
            if (row[std::size_t(x)] == '#')
                data_[std::size_t(y * rowBytes + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        ++y;
    }
    bitmap_.flags = GuiBitmap::kNotOwned;
    bitmap_.width = std::uint16_t(width);
    bitmap_.height = std::uint16_t(rows.size());
    bitmap_.data = data_.data();
}

}  // namespace tl
