#include "exchange/exchange_document.h"

#include "exchange/xch_glyph_library.h"

namespace tl {

CQExchangeDocument::CQExchangeDocument() {
    basicGlyphs_.SetFontLibrary(XchOpenGlyphLibrary(kXchBasicFontLibrary));
    boldGlyphs_.SetFontLibrary(XchOpenGlyphLibrary(kXchBoldFontLibrary));
    // The replacement and truncation glyphs were counted before a library was there.
    basicGlyphs_.LoadNeeded();
    boldGlyphs_.LoadNeeded();
    XchSetDefaultGlyphs(&basicGlyphs_);
}

CQExchangeDocument::~CQExchangeDocument() {
    if (XchDefaultGlyphs() == &basicGlyphs_) XchSetDefaultGlyphs(nullptr);
}

}  // namespace tl
