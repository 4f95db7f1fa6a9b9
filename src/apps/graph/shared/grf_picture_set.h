// Pictures of the graph-family windows: records over constant bits, and sets
// of pictures drawn once at run time and kept by command.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "base/gui_bitmap.h"

namespace tl {

// A record over constant rows of bits, which it never frees.
GuiBitmap GrfPictureOver(int width, int height, std::uint8_t* bits);

class GrfPictureSet {
public:
    // Whether the pixel at x, y is ink.
    using Ink = std::function<bool(int x, int y)>;

    GrfPictureSet(int width, int height) : width_(width), height_(height) {}

    // Draws the command's picture (again, when it has one).
    void Add(std::uint16_t command, const Ink& ink);
    // Draws text art: '#' is ink; a row may be shorter than the width.
    template <class Rows>
    void AddRows(std::uint16_t command, const Rows& rows) {
        Add(command, [&rows](int x, int y) {
            const std::string_view row = rows[std::size_t(y)];
            return std::size_t(x) < row.size() && row[std::size_t(x)] == '#';
        });
    }
    // The command's picture, or null.
    const GuiBitmap* Find(std::uint16_t command) const;

private:
    struct Made {
        std::vector<std::uint8_t> data;
        GuiBitmap bitmap;
    };
    int width_;
    int height_;
    std::map<std::uint16_t, Made> made_;
};

}  // namespace tl
