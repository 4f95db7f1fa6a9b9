#include "base/ptr_list.h"

#include <new>

namespace tl {

PtrList::~PtrList() {
    Clear();
}

PtrListNode* PtrList::LinkAfter(PtrListNode* node, void* item) {
    auto* fresh = new (std::nothrow) PtrListNode{nullptr, item};
    if (fresh == nullptr) return nullptr;
    if (node == nullptr) {
        fresh->next = fresh;
        tail_ = fresh;
    } else {
        fresh->next = node->next;
        node->next = fresh;
    }
    ++count_;
    return fresh;
}

void PtrList::Append(void* item) {
    if (item == nullptr) return;
    if (PtrListNode* fresh = LinkAfter(tail_, item)) tail_ = fresh;
}

void PtrList::Prepend(void* item) {
    if (item == nullptr) return;
    LinkAfter(tail_, item);  // after the tail is the head; the tail stays
}

PtrListNode* PtrList::FindNode(void* item, PtrListNode** previous) const {
    if (tail_ == nullptr) return nullptr;
    PtrListNode* prev = tail_;
    do {
        PtrListNode* node = prev->next;
        if (node->item == item) {
            if (previous != nullptr) *previous = prev;
            return node;
        }
        prev = node;
    } while (prev != tail_);
    return nullptr;
}

void PtrList::InsertBefore(void* position, void* item) {
    if (item == nullptr) return;
    if (position == nullptr) {
        Append(item);
        return;
    }
    PtrListNode* previous = nullptr;
    if (FindNode(position, &previous) == nullptr) {
        Prepend(item);
        return;
    }
    LinkAfter(previous, item);  // before the head: after the tail, a new head
}

void PtrList::InsertAfter(void* position, void* item) {
    if (item == nullptr) return;
    if (position == nullptr) {
        Prepend(item);
        return;
    }
    PtrListNode* node = FindNode(position, nullptr);
    if (node == nullptr) {
        Append(item);
        return;
    }
    InsertAfterNode(node, item);
}

void PtrList::InsertAfterNode(PtrListNode* node, void* item) {
    if (item == nullptr) return;
    if (node == nullptr || tail_ == nullptr) {
        Append(item);
        return;
    }
    PtrListNode* fresh = LinkAfter(node, item);
    if (fresh != nullptr && node == tail_) tail_ = fresh;
}

int PtrList::ReplaceItem(void* oldItem, void* newItem) {
    if (oldItem == nullptr || newItem == nullptr) return 0;
    PtrListNode* node = FindNode(oldItem, nullptr);
    if (node == nullptr) return 0;
    node->item = newItem;
    return 1;
}

void PtrList::Unlink(PtrListNode* node, PtrListNode* previous) {
    if (node == previous) {
        tail_ = nullptr;  // the only node
    } else {
        previous->next = node->next;
        if (node == tail_) tail_ = previous;
    }
    --count_;
    delete node;
}

void PtrList::Remove(void* item) {
    PtrListNode* previous = nullptr;
    if (PtrListNode* node = FindNode(item, &previous)) Unlink(node, previous);
}

void* PtrList::TakeFirst() {
    if (tail_ == nullptr) return nullptr;
    void* item = tail_->next->item;
    Unlink(tail_->next, tail_);
    return item;
}

void* PtrList::PopFront() {
    void* item = First();
    if (item != nullptr) Remove(item);
    return item;
}

void PtrList::Clear() {
    if (tail_ != nullptr) {
        PtrListNode* node = tail_->next;
        tail_->next = nullptr;
        while (node != nullptr) {
            PtrListNode* next = node->next;
            delete node;
            node = next;
        }
    }
    tail_ = nullptr;
    count_ = 0;
}

void* PtrList::At(int index) const {
    if (tail_ == nullptr || index >= count_) return nullptr;
    PtrListNode* node = tail_->next;
    for (int i = 0; i < index; ++i) node = node->next;
    return node->item;
}

void* PtrListIter::First() {
    if (current == nullptr || list == nullptr || list->TailNode() == nullptr) return nullptr;
    PtrListNode* tail = list->TailNode();
    current = tail->next;
    if (current == tail) {
        void* item = current->item;
        current = nullptr;
        return item;
    }
    return current->item;
}

void* PtrListCursorNext(PtrListIter& iter) {
    if (iter.current == nullptr) return nullptr;
    iter.current = iter.current->next;
    void* item = iter.current->item;
    if (iter.current == iter.list->TailNode()) iter.current = nullptr;
    return item;
}

}  // namespace tl
