#include "base/ring_buffer.h"

#include <new>

namespace tl {

bool RingBuffer::Init(int capacity) {
    delete[] begin_;
    begin_ = nullptr;
    capacity_ = 0;
    if (capacity > 0) {
        begin_ = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(capacity)]();
        if (begin_ != nullptr) capacity_ = capacity;
    }
    write_ = read_ = oldest_ = begin_;
    end_ = begin_ + capacity_;
    wrapped_ = false;
    return capacity_ == capacity || capacity <= 0;
}

int RingBuffer::Wrap(std::int64_t index) const {
    if (capacity_ == 0) return 0;
    std::int64_t r = index % capacity_;
    return static_cast<int>(r < 0 ? r + capacity_ : r);
}

std::uint8_t* RingBuffer::Advance(std::uint8_t* position, int n) const {
    if (capacity_ == 0) return position;
    return begin_ + Wrap(std::int64_t{IndexOf(position)} + n);
}

int RingBuffer::Available() const {
    return capacity_ == 0 ? 0 : Wrap(std::int64_t{IndexOf(write_)} - IndexOf(read_));
}

void RingBuffer::Append(const std::uint8_t* bytes, int n) {
    if (capacity_ == 0 || n <= 0) return;
    int w = IndexOf(write_);
    for (int i = 0; i < n; ++i) {
        begin_[w] = bytes[i];
        if (++w == capacity_) {
            w = 0;
            wrapped_ = true;
        }
    }
    write_ = begin_ + w;
    if (wrapped_) oldest_ = write_;
}

void RingBuffer::Take(std::uint8_t* destination, int n) {
    if (capacity_ == 0 || n <= 0) return;
    int r = IndexOf(read_);
    for (int i = 0; i < n; ++i) {
        destination[i] = begin_[r];
        if (++r == capacity_) r = 0;
    }
    read_ = begin_ + r;
}

void RingBuffer::CopyBack(int d, int n) {
    if (capacity_ == 0 || n <= 0) return;
    std::uint8_t* from = PosBack(d);
    for (int i = 0; i < n; ++i) {
        std::uint8_t byte = *from;
        Append(&byte, 1);
        from = Advance(from, 1);
    }
}

int RingBuffer::DistanceTo(const std::uint8_t* position) const {
    return capacity_ == 0 ? 0 : Wrap(std::int64_t{IndexOf(write_)} - IndexOf(position));
}

int RingBuffer::Offset(const std::uint8_t* position) const {
    if (capacity_ == 0) return 0;
    if (!wrapped_) return IndexOf(position) - IndexOf(oldest_);
    return Wrap(std::int64_t{IndexOf(read_)} - IndexOf(oldest_));
}

}  // namespace tl
