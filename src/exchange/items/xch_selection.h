// Selection trackers: what a pane shows and which of its items are selected,
// through which commands find the items they work on.
#pragma once

#include <vector>

#include "exchange/items/xch_item.h"

namespace tl {

// Visits items; what a walk returns is the result the visitor leaves.
class CItemVisitor {
public:
    virtual ~CItemVisitor() = default;
    virtual void Visit(CExchangeItemRef item) = 0;
    int result = 0;
};

class CSelectionTracker {
public:
    explicit CSelectionTracker(CExchangeItemRef container = {}) : container_(std::move(container)) {}
    CSelectionTracker(const CSelectionTracker&) = default;
    CSelectionTracker& operator=(const CSelectionTracker&) = default;

    virtual ~CSelectionTracker() = default;
    virtual int ForEachSelected(CItemVisitor& visitor);
    // The same over a copy of the list, so the visitor may change the selection.
    virtual void ForEachSelectedSafe(CItemVisitor& visitor);
    virtual CExchangeItemRef Container();
    // The item set as current, else the first selected item, else none.
    virtual CExchangeItemRef Current();
    virtual void SetCurrent(CExchangeItemRef item);

    void Add(CExchangeItemRef item);
    void Remove(CExchangeItemRef item);
    const std::vector<CExchangeItemRef>& Selected() const { return selected_; }

private:
    CExchangeItemRef container_;
    CExchangeItemRef current_;
    std::vector<CExchangeItemRef> selected_;
};

// A pane's tracker with another current item, which the document uses in
// place of the focused pane's while it exists (a context menu's item).
class CSelectionOverride final : public CSelectionTracker {
public:
    CSelectionOverride(CQExchangeDocument* document, const CSelectionTracker& pane, CExchangeItemRef item);
    ~CSelectionOverride() override;
    CSelectionOverride(const CSelectionOverride&) = delete;
    CSelectionOverride& operator=(const CSelectionOverride&) = delete;

private:
    CQExchangeDocument* document_;
};

}  // namespace tl
