// OwningPtrList: a pointer list that owns its items. Destroying or clearing
// it deletes every item still in it, first to last, through the item's
// virtual destructor; destroying it also frees its extra block. An item taken off the list
// (TakeFirst, Remove) belongs to the caller again.
//
// Items go in as T*, so a derived item is stored as its T part and deleted
// through T's destructor, which must be virtual.
#pragma once

#include <memory>
#include <type_traits>

#include "base/ptr_list.h"

namespace tl {

template <class T>
class OwningPtrList : public PtrList {
    static_assert(std::has_virtual_destructor_v<T>, "items are deleted through T's destructor");

public:
    // Empty, without an extra block.
    OwningPtrList() = default;
    ~OwningPtrList() override { Clear(); }

    void Append(T* item) { PtrList::Append(item); }
    void Prepend(T* item) { PtrList::Prepend(item); }
    T* TakeFirst() { return static_cast<T*>(PtrList::TakeFirst()); }
    T* First() const { return static_cast<T*>(PtrList::First()); }
    T* Last() const { return static_cast<T*>(PtrList::Last()); }
    T* At(int index) const { return static_cast<T*>(PtrList::At(index)); }

    // Deletes every item, first to last.
    void Clear() {
        while (T* item = TakeFirst()) delete item;
    }

protected:
    // A block the list owns beside its items: the cursor of a list that walks
    // itself. Null until a derived list makes one.
    PtrListIter* Extra() const { return extra_.get(); }
    void SetExtra(std::unique_ptr<PtrListIter> block) { extra_ = std::move(block); }

private:
    // Untyped insertion would store a pointer that T's destructor cannot
    // delete; calls through a PtrList reference still reach the list's own.
    void Prepend(void* item) override { PtrList::Prepend(item); }

    std::unique_ptr<PtrListIter> extra_;
};

}  // namespace tl
