// Whether a picture is seen whole on a tool-bar button: the button (22 x 15,
// one-pixel outline) centres a 19 x 13 picture on its face, and its edge
// covers the picture's last row, which must therefore stay blank.
#pragma once

#include <gtest/gtest.h>

#include "base/gui_bitmap.h"

namespace tl::test {

inline ::testing::AssertionResult FitsToolButtonFace(const GuiBitmap* picture) {
    if (!picture || !picture->data) return ::testing::AssertionFailure() << "no picture";
    if (picture->width != 19 || picture->height != 13)
        return ::testing::AssertionFailure() << picture->width << " x " << picture->height;
    const int rowBytes = (picture->width + 7) / 8;
    for (int b = 0; b < rowBytes; ++b)
        if (picture->data[12 * rowBytes + b] != 0)
            return ::testing::AssertionFailure() << "ink in the row under the edge";
    return ::testing::AssertionSuccess();
}

}  // namespace tl::test
