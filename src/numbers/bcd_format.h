// Number texts fitted to a width, texts chosen by the caller's mode and width,
// and the text of the current number-format setting.
//
// A width counts characters (a two-byte character is one). A text that cannot
// fit is cut: its first w - 1 characters, then the ellipsis.
#pragma once

#include "numbers/bcd_text.h"

namespace tl {

// Styles of BcdToTextFull and modes of BcdFormatByMode.
enum BcdFormatMode : int {
    kBcdModeFix = 0,
    kBcdModeSci = 1,
    kBcdModeNormal1 = 2,
    kBcdModeNormal2 = 3,
};

// x in at most w characters in style f (0 Fix with g decimals, 1 Sci with g
// digits, 0 meaning 10, 2 Normal 1, 3 Normal 2). Returns 1; a style other than
// 0 to 3 writes nothing and returns the class of x.
int BcdToTextFull(const BcdReal& x, char* out, int w, int f, int g, int plus);
// The same without a plus sign; the text is empty when nothing was written.
void BcdToTextFullZ(const BcdReal& x, char* out, int w, int f, int g);

// Mode 0 writes Fix with g decimals whatever the width; the other modes let
// the width adjust mode and digits (BcdTextHooks::fitToWidth). Returns 0.
int BcdFormatByMode(const BcdReal& x, char* out, int w, int mode, int g);

// x in the current number-format setting (setup flags 0 and 1).
void TxtNumberToText(const BcdReal& x, char* out);

}  // namespace tl
