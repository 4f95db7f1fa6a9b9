// Two small helpers of the input hooks: reversing a singly linked list and
// clearing a flag byte.
#pragma once

#include <cstdint>

namespace tl {

// Reverses the list of nodes linked through their next field in place; the
// new head (the old last node).
template <typename Node>
Node* GuiReverseList(Node* head) {
    Node* reversed = nullptr;
    while (head) {
        Node* next = head->next;
        head->next = reversed;
        reversed = head;
        head = next;
    }
    return reversed;
}

inline void GuiClearByte(uint8_t& flag) {
    flag = 0;
}

}  // namespace tl
