#include "link/byte_string_queue.h"

namespace tl {

CByteStringQueue::CByteStringQueue() : first_(new Node), divider_(first_), last_(first_) {}

CByteStringQueue::~CByteStringQueue() {
    while (first_) {
        Node* next = first_->next;
        delete first_;
        first_ = next;
    }
}

void CByteStringQueue::Push(const std::uint8_t* data, std::size_t n) {
    Node* node = new Node;
    node->bytes.assign(data, data + n);
    Node* last = last_.load(std::memory_order_relaxed);
    last->next = node;
    // Publishes the node with its bytes to the consumer.
    last_.store(node, std::memory_order_release);
    // Nodes the consumer has passed are the producer's to free.
    Node* divider = divider_.load(std::memory_order_acquire);
    while (first_ != divider) {
        Node* next = first_->next;
        delete first_;
        first_ = next;
    }
}

bool CByteStringQueue::Empty() const {
    return divider_.load(std::memory_order_relaxed) == last_.load(std::memory_order_acquire);
}

CByteStringQueue::Node* CByteStringQueue::Front() const {
    return divider_.load(std::memory_order_relaxed)->next;
}

bool CByteStringQueue::Pop(Bytes& out) {
    if (Empty()) return false;
    Node* front = Front();
    out.assign(front->bytes.begin() + static_cast<std::ptrdiff_t>(front->start),
               front->bytes.end());
    // Hands the old divider node back to the producer.
    divider_.store(front, std::memory_order_release);
    return true;
}

const std::uint8_t* CByteStringQueue::FrontData() const {
    const Node* front = Front();
    return front->bytes.data() + front->start;
}

std::size_t CByteStringQueue::FrontSize() const {
    const Node* front = Front();
    return front->bytes.size() - front->start;
}

void CByteStringQueue::ShortenFront(std::size_t n) {
    Node* front = Front();
    front->start += n < FrontSize() ? n : FrontSize();
    if (front->start == front->bytes.size()) divider_.store(front, std::memory_order_release);
}

}  // namespace tl
