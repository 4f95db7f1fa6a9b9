#include "base/gui_decode_angle_unit.h"

namespace tl {

int GuiDefaultDecodeNumberFormat(int code, int* mode, int* detail) {
    int m = 0, d = 1, outside = 0;
    if (code >= 1 && code <= 2) {
        d = code;
    } else if (code >= 3 && code <= 12) {
        m = 1;
        d = code - 3;
    } else if (code >= 13 && code <= 22) {
        m = 2;
        d = code - 13;
    } else {
        outside = 1;
    }
    if (mode) *mode = m;
    if (detail) *detail = d;
    return outside;
}

int GuiDecodeAngleUnit(int code, int* mode, int* detail) {
    GuiDecodeNumberFormatFn fn = OsSetupGlobals().decodeNumberFormat;
    return (fn ? fn : GuiDefaultDecodeNumberFormat)(code, mode, detail);
}

void GuiSetNumberFormatDecoder(GuiDecodeNumberFormatFn decoder) {
    OsSetupGlobals().decodeNumberFormat = decoder;
}

}  // namespace tl
