// The Exchange document: what the window's items and views share for the
// document's whole life. It owns the two glyph caches that draw handheld
// names (basic and bold) and publishes the basic one as the default cache.
#pragma once

#include "exchange/xch_glyph_cache.h"

namespace tl {

class CSelectionTracker;

class CQExchangeDocument {
public:
    CQExchangeDocument();
    ~CQExchangeDocument();
    CQExchangeDocument(const CQExchangeDocument&) = delete;
    CQExchangeDocument& operator=(const CQExchangeDocument&) = delete;

    CGlyphCache* BasicGlyphs() { return &basicGlyphs_; }
    CGlyphCache* BoldGlyphs() { return &boldGlyphs_; }

    // The tracker that commands use in place of the focused pane's while a
    // context menu is open; null otherwise.
    CSelectionTracker* OverrideTracker() const { return overrideTracker_; }
    void SetOverrideTracker(CSelectionTracker* tracker) { overrideTracker_ = tracker; }

private:
    CGlyphCache basicGlyphs_;
    CGlyphCache boldGlyphs_;
    CSelectionTracker* overrideTracker_ = nullptr;
};

}  // namespace tl
