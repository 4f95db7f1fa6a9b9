#include "exchange/items/xch_selection.h"

#include <algorithm>

#include "exchange/exchange_document.h"

namespace tl {

int CSelectionTracker::ForEachSelected(CItemVisitor& visitor) {
    for (std::size_t i = 0; i < selected_.size(); ++i) visitor.Visit(selected_[i]);
    return visitor.result;
}

void CSelectionTracker::ForEachSelectedSafe(CItemVisitor& visitor) {
    const std::vector<CExchangeItemRef> items = selected_;
    for (const CExchangeItemRef& item : items) visitor.Visit(item);
}

CExchangeItemRef CSelectionTracker::Container() {
    return container_;
}

CExchangeItemRef CSelectionTracker::Current() {
    if (current_) return current_;
    if (!selected_.empty()) return selected_.front();
    return {};
}

void CSelectionTracker::SetCurrent(CExchangeItemRef item) {
    current_ = std::move(item);
}

void CSelectionTracker::Add(CExchangeItemRef item) {
    // The container became current when the selection emptied; a new
    // selection takes over from it.
    if (current_ && current_.Get() == container_.Get()) current_.Release();
    selected_.push_back(std::move(item));
}

void CSelectionTracker::Remove(CExchangeItemRef item) {
    std::erase_if(selected_, [&](const CExchangeItemRef& entry) { return entry.Get() == item.Get(); });
    if (selected_.empty()) SetCurrent(container_);
}

CSelectionOverride::CSelectionOverride(CQExchangeDocument* document, const CSelectionTracker& pane,
                                       CExchangeItemRef item)
    : CSelectionTracker(pane), document_(document) {
    SetCurrent(std::move(item));
    if (document_) document_->SetOverrideTracker(this);
}

CSelectionOverride::~CSelectionOverride() {
    if (document_ && document_->OverrideTracker() == this) document_->SetOverrideTracker(nullptr);
}

}  // namespace tl
