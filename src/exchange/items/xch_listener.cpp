#include "exchange/items/xch_listener.h"

#include <algorithm>

namespace tl {

CExchangeListener::CExchangeListener(CExchangeItemRef item, int event)
    : root_(item ? item->GetRoot() : CExchangeItemRef()), event_(event) {
    if (root_) root_->AddListener(event_, this);
}

CExchangeListener::~CExchangeListener() {
    if (root_) root_->RemoveListener(event_, this);
}

CListenerTable::List* CListenerTable::ListOf(int event) {
    if (event < 0 || event >= kXchEventCount) return nullptr;
    return &lists_[static_cast<std::size_t>(event)];
}

int CListenerTable::Count(int event) const {
    if (event < 0 || event >= kXchEventCount) return 0;
    return static_cast<int>(lists_[static_cast<std::size_t>(event)].entries.size());
}

void CListenerTable::Add(int event, CExchangeListener* listener) {
    if (List* list = ListOf(event); list && listener) list->entries.push_back(listener);
}

void CListenerTable::Remove(int event, CExchangeListener* listener) {
    List* list = ListOf(event);
    if (!list) return;
    const auto it = std::find(list->entries.begin(), list->entries.end(), listener);
    if (it == list->entries.end()) return;
    const auto gone = static_cast<std::size_t>(it - list->entries.begin());
    list->entries.erase(it);
    // A broadcast past the entry, or calling it now, steps back one, so that
    // it goes on with the entry that followed.
    for (std::size_t* next : list->running)
        if (*next > gone) --*next;
}

void CListenerTable::Broadcast(int event, const CExchangeItemRef& item) {
    List* list = ListOf(event);
    if (!list) return;
    std::size_t next = 0;
    list->running.push_back(&next);
    struct Unregister {
        List* list;
        std::size_t* next;
        ~Unregister() { list->running.erase(std::find(list->running.begin(), list->running.end(), next)); }
    } unregister{list, &next};
    while (next < list->entries.size()) {
        CExchangeListener* listener = list->entries[next++];
        listener->Fire(item);
    }
}

}  // namespace tl
