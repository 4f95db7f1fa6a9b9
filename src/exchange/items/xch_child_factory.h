// The child factory of one item class: makes the item for a parent, as
// AddChild asks.
#pragma once

#include "exchange/items/xch_item.h"

namespace tl {

template <class Item>
class CChildFactoryOf final : public CChildFactory {
public:
    void Create(CExchangeItemRef& out, CQExchangeDocument* document, CExchangeItemRef parent,
                const std::string& name, CGlyphCache* glyphs) override {
        out.Attach(new Item(document, std::move(parent), name, glyphs));
    }
};

}  // namespace tl
