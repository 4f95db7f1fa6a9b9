// PtrList: a circular singly-linked list of non-null item pointers.
//
// The list keeps only its tail; the tail's next node is the head, so both
// ends are reached in one step. The list owns its nodes, never the items.
// Every insertion ignores a null item; a node that cannot be allocated leaves
// the list unchanged.
#pragma once

#include <cstdint>

namespace tl {

struct PtrListNode {
    PtrListNode* next;
    void* item;
};

class PtrList {
public:
    PtrList() = default;
    // A list of one node holding the item.
    explicit PtrList(void* item) { Append(item); }
    PtrList(const PtrList&) = delete;
    PtrList& operator=(const PtrList&) = delete;
    virtual ~PtrList();

    void Append(void* item);
    virtual void Prepend(void* item);
    void InsertBefore(void* position, void* item);
    void InsertAfter(void* position, void* item);
    void InsertAfterNode(PtrListNode* node, void* item);
    int ReplaceItem(void* oldItem, void* newItem);
    void Remove(void* item);
    void* TakeFirst();
    void* PopFront();
    void Clear();

    int Count() const { return count_; }
    void* At(int index) const;
    void* First() const { return tail_ != nullptr ? tail_->next->item : nullptr; }
    void* Last() const { return tail_ != nullptr ? tail_->item : nullptr; }
    int Contains(void* item) const { return FindNode(item, nullptr) != nullptr ? 1 : 0; }

    PtrListNode* TailNode() const { return tail_; }
    PtrListNode* HeadNode() const { return tail_ != nullptr ? tail_->next : nullptr; }

private:
    // The first node from the head holding the item, with its predecessor.
    PtrListNode* FindNode(void* item, PtrListNode** previous) const;
    PtrListNode* LinkAfter(PtrListNode* node, void* item);
    void Unlink(PtrListNode* node, PtrListNode* previous);

    PtrListNode* tail_ = nullptr;
    std::int32_t count_ = 0;
};

// Walks a list: set to {tail, list}, call First, then PtrListCursorNext until
// null. The current item may be removed once the next one has been fetched.
struct PtrListIter {
    explicit PtrListIter(const PtrList& list) : current(list.TailNode()), list(&list) {}

    void* First();

    PtrListNode* current;  // null once ended
    const PtrList* list;
};

void* PtrListCursorNext(PtrListIter& iter);

}  // namespace tl
