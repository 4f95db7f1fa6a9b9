#include "base/ring_buffer.h"

#include <algorithm>
#include <cstring>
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
    if (n > capacity_) {  // only the last capacity bytes stay
        w = Wrap(std::int64_t{w} + (n - capacity_));
        bytes += n - capacity_;
        n = capacity_;
        wrapped_ = true;
    }
    const int first = std::min(n, capacity_ - w);
    std::memmove(begin_ + w, bytes, static_cast<std::size_t>(first));
    std::memmove(begin_, bytes + first, static_cast<std::size_t>(n - first));
    w += n;
    if (w >= capacity_) {
        w -= capacity_;
        wrapped_ = true;
    }
    write_ = begin_ + w;
    if (wrapped_) oldest_ = write_;
}

void RingBuffer::Take(std::uint8_t* destination, int n) {
    if (capacity_ == 0 || n <= 0) return;
    int r = IndexOf(read_);
    while (n > 0) {
        const int piece = std::min(n, capacity_ - r);
        std::memcpy(destination, begin_ + r, static_cast<std::size_t>(piece));
        destination += piece;
        n -= piece;
        r += piece;
        if (r == capacity_) r = 0;
    }
    read_ = begin_ + r;
}

// The bytes go in pieces that stay clear of both ends. Where the source runs
// into the bytes this copy writes (a distance below the length), a piece is no
// longer than the distance, so every byte is read after it was written, as
// copying byte by byte does; otherwise a piece moves a word at a time.
void RingBuffer::CopyBack(int d, int n) {
    if (capacity_ == 0 || n <= 0) return;
    int w = IndexOf(write_);
    int f = IndexOf(PosBack(d));
    const int gap = Wrap(std::int64_t{w} - f);  // bytes from the source to the write position
    while (n > 0) {
        int piece = std::min({n, capacity_ - w, capacity_ - f});
        if (gap > 0 && f < w) piece = std::min(piece, gap);
        std::memmove(begin_ + w, begin_ + f, static_cast<std::size_t>(piece));
        n -= piece;
        w += piece;
        f += piece;
        if (w == capacity_) {
            w = 0;
            wrapped_ = true;
        }
        if (f == capacity_) f = 0;
    }
    write_ = begin_ + w;
    if (wrapped_) oldest_ = write_;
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
