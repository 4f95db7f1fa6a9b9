// Short builders of the one- and two-child boxes for the natural display tests.
#pragma once

#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mth_fixture.h"

namespace tl::test {

template <class Box>
RefHandle Make(const RefHandle& child) {
    return RefHandle(new Box(child));
}

template <class Box>
RefHandle Make(const RefHandle& first, const RefHandle& second) {
    return RefHandle(new Box(first, second));
}

// Lays the tree out and puts its top-left corner at the point.
inline MthBox* Place(const RefHandle& root, GuiPoint at = GuiPoint{0, 0}) {
    MthBox* box = MthBoxOf(root);
    box->Layout(0);
    box->MoveTo(at);
    return box;
}

inline int W(const MthBox* box) {
    return box->Bounds().right - box->Bounds().left;
}
inline int H(const MthBox* box) {
    return box->Bounds().bottom - box->Bounds().top;
}

// The fixture with the fake 6 x 8 font as font 18 too, so that the letter
// sizes the boxes measure with are known.
class MthBoxFixture : public MthFixture {
protected:
    MthBoxFixture() { GuiSetFontEntry(18, &FakeFont()); }
};

}  // namespace tl::test
