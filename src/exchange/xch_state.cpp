#include "exchange/xch_state.h"

#include "exchange/xch_glyph_cache.h"

namespace tl {

XchState& XchGlobals() {
    static XchState state;
    return state;
}

CGlyphCache* XchDefaultGlyphs() {
    return XchGlobals().defaultGlyphs;
}

void XchSetDefaultGlyphs(CGlyphCache* cache) {
    XchGlobals().defaultGlyphs = cache;
}

void XchResetState() {
    XchGlobals() = XchState{};
}

}  // namespace tl
