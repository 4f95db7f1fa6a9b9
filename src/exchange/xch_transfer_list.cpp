#include "exchange/xch_transfer_list.h"

#include <algorithm>

#include "exchange/items/xch_events.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"

namespace tl {

CTransferList::~CTransferList() {
    if (mode_ == kXchTransferMove)
        for (const CExchangeItemRef& item : items_) Uncut(item);
}

void CTransferList::Uncut(const CExchangeItemRef& item) const {
    if (mode_ == kXchTransferMove && item) item->Notify(kXchEventUncut);
}

void CTransferList::Add(CExchangeItemRef item) {
    items_.push_back(std::move(item));
}

void CTransferList::Remove(CExchangeItemRef item) {
    const auto removed = std::erase_if(items_, [&](const CExchangeItemRef& e) { return e.Get() == item.Get(); });
    if (removed) Uncut(item);
}

int CTransferList::Contains(CExchangeItemRef item) const {
    return std::any_of(items_.begin(), items_.end(), [&](const CExchangeItemRef& e) { return e.Get() == item.Get(); })
               ? 1
               : 0;
}

int CTransferList::AllCanMove() const {
    return std::all_of(items_.begin(), items_.end(), [](const CExchangeItemRef& e) { return e->CanMove() != 0; });
}

int CTransferList::AllAcceptedBy(CExchangeItemRef target) const {
    return target && std::all_of(items_.begin(), items_.end(),
                                 [&](const CExchangeItemRef& e) { return target->CanAccept(e) != 0; });
}

int CTransferList::AllNewChildrenOf(CExchangeItemRef target) const {
    return target && std::all_of(items_.begin(), items_.end(),
                                 [&](const CExchangeItemRef& e) { return target->CanAdopt(e) != 0; });
}

int CTransferList::TargetAcceptsAll(CExchangeItemRef target) const {
    return target && std::all_of(items_.begin(), items_.end(),
                                 [&](const CExchangeItemRef& e) { return target->CanPaste(e) != 0; });
}

int CTransferList::AnyInside(CExchangeItemRef folder) const {
    return folder && std::any_of(items_.begin(), items_.end(),
                                 [&](const CExchangeItemRef& e) { return folder->IsAncestorOf(e) != 0; });
}

void CTransferList::RemoveInside(CExchangeItemRef folder) {
    if (!folder) return;
    const std::vector<CExchangeItemRef> items = items_;
    for (const CExchangeItemRef& item : items)
        if (folder->IsAncestorOf(item)) Remove(item);
}

CExchangeSession* CTransferList::SourceSession() const {
    return items_.empty() ? nullptr : items_.front()->GetParentChildSession();
}

int CTransferList::PasteInto(CProgressDialog* job, CExchangeItemRef target) {
    if (!target) return 0;
    // The target's device stays while the items go in.
    const CExchangeItemRef device = target->GetChildDevice();
    AnswerScope answers;
    CJobScope scope(job);
    const std::vector<CExchangeItemRef> items = items_;
    for (const CExchangeItemRef& item : items) {
        // A cancel stops before the next item; what went stays.
        if (XchAbortFlag()) return 0;
        // The target speaks the protocol generation of where the item comes from.
        const CExchangeItemRef source = item->GetChildDevice();
        if ((source ? source : item)->IsVersionCompatible())
            target->SessionModeOn();
        else
            target->SessionModeOff();
        int done = 1;
        if (mode_ == kXchTransferMove) {
            if (item->GetParentChildSession() == target->GetChildSession()) {
                done = target->MoveInto(job, item);
            } else {
                done = target->CopyInto(job, item);
                if (done && target->CanPaste(item)) XchDeleteMovedSource(item);
            }
        } else if (mode_ == kXchTransferCopy || mode_ == kXchTransferLink) {
            done = target->CopyInto(job, item);
        }
        if (!done) return 0;
    }
    scope.Succeed();
    return 1;
}

int XchCanPasteInto(CExchangeItemRef target, const CTransferList& list) {
    return !list.IsEmpty() && list.AllAcceptedBy(target) && list.AllNewChildrenOf(target) ? 1 : 0;
}

void XchDeleteMovedSource(CExchangeItemRef item) {
    if (!item || !item->CanDelete()) return;
    // A source the back-end kept stays in view, so the tree shows what is there.
    if (!item->Delete()) return;
    if (const CExchangeItemRef parent = item->GetParent()) {
        item->DetachFromParent();
        parent->MarkModified();
    }
}

}  // namespace tl
