// Listeners of item events, the lists their owners keep them in, and the
// per-event lists a root delivers from. A broadcast goes on safely while
// listeners are added or removed, the one being called included.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "exchange/items/xch_events.h"
#include "exchange/items/xch_item.h"

namespace tl {

// Registered at the root of the item given at construction for one event,
// until destroyed.
class CExchangeListener {
public:
    CExchangeListener(CExchangeItemRef item, int event);
    virtual ~CExchangeListener();
    CExchangeListener(const CExchangeListener&) = delete;
    CExchangeListener& operator=(const CExchangeListener&) = delete;

    virtual void Fire(CExchangeItemRef item) = 0;

    const CExchangeItemRef& Root() const { return root_; }
    int Event() const { return event_; }

private:
    CExchangeItemRef root_;
    int event_;
};

// Calls a member function of its owner with the item.
template <class Owner>
class CMemberListener final : public CExchangeListener {
public:
    using Method = void (Owner::*)(CExchangeItemRef);
    CMemberListener(CExchangeItemRef item, int event, Owner* owner, Method method)
        : CExchangeListener(std::move(item), event), owner_(owner), method_(method) {}
    void Fire(CExchangeItemRef item) override { (owner_->*method_)(std::move(item)); }

private:
    Owner* owner_;
    Method method_;
};

// The listeners an owner keeps; they go with the list.
template <class Owner>
class CListenerList {
public:
    using Method = typename CMemberListener<Owner>::Method;

    explicit CListenerList(Owner* owner) : owner_(owner) {}
    CListenerList(const CListenerList&) = delete;
    CListenerList& operator=(const CListenerList&) = delete;

    void Subscribe(CExchangeItemRef item, int event, Method method) {
        listeners_.push_back(MakeListener(std::move(item), event, method));
    }
    // A listener for the caller to keep.
    std::unique_ptr<CExchangeListener> MakeListener(CExchangeItemRef item, int event, Method method) {
        return std::make_unique<CMemberListener<Owner>>(std::move(item), event, owner_, method);
    }
    std::size_t Size() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    Owner* owner_;
    std::vector<std::unique_ptr<CExchangeListener>> listeners_;
};

// A root's listeners, one ordered list per event, with the broadcasts that
// are running through each list.
class CListenerTable {
public:
    void Add(int event, CExchangeListener* listener);
    void Remove(int event, CExchangeListener* listener);
    void Broadcast(int event, const CExchangeItemRef& item);
    int Count(int event) const;

private:
    struct List {
        std::vector<CExchangeListener*> entries;
        // The next entry of every running broadcast, kept up to date when an
        // entry goes.
        std::vector<std::size_t*> running;
    };
    List* ListOf(int event);

    std::array<List, kXchEventCount> lists_;
};

}  // namespace tl
