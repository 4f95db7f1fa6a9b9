// RingBuffer: the byte ring under the stream packer's window.
//
// Positions wrap from the end back to the start. Once a write has run past the
// end, the buffer is full of history and the oldest byte still held sits at
// the write position. Every access wraps, so no position or count from stored
// data can reach outside the buffer.
#pragma once

#include <cstdint>

namespace tl {

class RingBuffer {
public:
    RingBuffer() = default;
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;
    ~RingBuffer() { delete[] begin_; }

    // Frees the old buffer and allocates one of the capacity (none for 0).
    // False when the allocation fails (the ring is then empty, capacity 0).
    bool Init(int capacity);

    std::uint8_t* Begin() const { return begin_; }
    std::uint8_t* End() const { return end_; }
    std::uint8_t* WritePos() const { return write_; }
    std::uint8_t* ReadPos() const { return read_; }
    std::uint8_t* Oldest() const { return oldest_; }
    int Capacity() const { return capacity_; }
    bool Wrapped() const { return wrapped_; }

    // The position moved n bytes forward (n > 0) or back (n <= 0), wrapping.
    std::uint8_t* Advance(std::uint8_t* position, int n) const;
    // The position d bytes before the write position.
    std::uint8_t* PosBack(int d) const { return Advance(write_, -d); }
    int Available() const;
    void Append(const std::uint8_t* bytes, int n);
    void Take(std::uint8_t* destination, int n);
    void Clear() { read_ = write_ = begin_; }
    // Appends n bytes copied from d bytes back; byte by byte, so a copy that
    // overlaps what it produces repeats the pattern.
    void CopyBack(int d, int n);
    int DistanceTo(const std::uint8_t* position) const;
    int Offset(const std::uint8_t* position) const;

private:
    int IndexOf(const std::uint8_t* position) const { return static_cast<int>(position - begin_); }
    // Reduces any offset into 0..capacity-1.
    int Wrap(std::int64_t index) const;

    std::uint8_t* begin_ = nullptr;
    std::uint8_t* write_ = nullptr;
    std::uint8_t* read_ = nullptr;
    int capacity_ = 0;
    bool wrapped_ = false;
    std::uint8_t* oldest_ = nullptr;
    std::uint8_t* end_ = nullptr;
};

}  // namespace tl
