// A queue of byte strings between exactly one producer thread and one
// consumer thread, without locks: a list of nodes with first, divider and
// last. Only the producer moves last and frees nodes (those before divider);
// only the consumer moves divider. The queue is empty when divider equals
// last; the front string is in the node after divider.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

class CByteStringQueue {
public:
    using Bytes = std::vector<std::uint8_t>;

    CByteStringQueue();
    ~CByteStringQueue();
    CByteStringQueue(const CByteStringQueue&) = delete;
    CByteStringQueue& operator=(const CByteStringQueue&) = delete;

    // Producer: appends a copy of the bytes.
    void Push(const std::uint8_t* data, std::size_t n);

    // Consumer.
    bool Empty() const;
    // Takes the front string; false when the queue is empty.
    bool Pop(Bytes& out);
    // The bytes of the front string that are left (the queue must not be
    // empty), and removing n of them from its start; a string left empty is
    // dropped.
    const std::uint8_t* FrontData() const;
    std::size_t FrontSize() const;
    void ShortenFront(std::size_t n);

private:
    struct Node {
        Bytes bytes;
        std::size_t start = 0;  // bytes before it were taken by the consumer
        Node* next = nullptr;
    };
    Node* Front() const;

    Node* first_;                 // the producer's, up to divider
    std::atomic<Node*> divider_;  // the consumer's
    std::atomic<Node*> last_;     // the producer's
};

}  // namespace tl
