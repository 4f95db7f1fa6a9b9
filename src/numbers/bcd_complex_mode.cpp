#include "numbers/bcd_complex_mode.h"

namespace tl {

namespace {
BcdComplexFormatHook gFormatHook = nullptr;
}

void BcdSetComplexFormatHook(BcdComplexFormatHook hook) {
    gFormatHook = hook;
}

int BcdComplexFormat() {
    return gFormatHook ? gFormatHook() : kBcdComplexFormatReal;
}

int BcdComplexRealModeFlag() {
    return BcdComplexFormat() == kBcdComplexFormatComplex ? 0 : 1;
}

int BcdComplexAllowedFlag() {
    return BcdComplexFormat() == kBcdComplexFormatComplex ? 1 : 0;
}

void BcdResetComplexMode() {
    gFormatHook = nullptr;
}

}  // namespace tl
