#include "numbers/bcd_complex_mode.h"

#include "numbers/bcd_engine_state.h"

namespace tl {

using detail::g_bcdEngine;

void BcdSetComplexFormatHook(BcdComplexFormatHook hook) {
    g_bcdEngine.complexFormat = hook;
}

int BcdComplexFormat() {
    const BcdComplexFormatHook hook = g_bcdEngine.complexFormat;
    return hook ? hook() : kBcdComplexFormatReal;
}

int BcdComplexRealModeFlag() {
    return BcdComplexFormat() == kBcdComplexFormatComplex ? 0 : 1;
}

int BcdComplexAllowedFlag() {
    return BcdComplexFormat() == kBcdComplexFormatComplex ? 1 : 0;
}

void BcdResetComplexMode() {
    g_bcdEngine.complexFormat = nullptr;
}

}  // namespace tl
