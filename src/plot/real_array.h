// RealArray: a growable array of decimal reals with a separate capacity, for
// solver vectors, data sequences and stored lists.
//
// Slots from count to capacity - 1 are allocated and may be read and written
// (writing one raises count), but nothing fills them. Copies own a new block.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"

namespace tl {

class DataInStream;
class DataOutStream;

// The most slots a stored array may claim: no more reals than fit in the
// handheld's main memory (0x80000 bytes, 12 per real).
inline constexpr std::int32_t kRealArrayMaxStoredCapacity = 0x80000 / 12;
// The most slots any array may hold: its bytes counted in a signed 32-bit size.
inline constexpr std::int32_t kRealArrayMaxCapacity = 0x7FFFFFFF / 12;

class RealArray {
public:
    RealArray() = default;
    // An empty array, then Assign.
    RealArray(const RealArray& other);
    RealArray& operator=(const RealArray& other);
    virtual ~RealArray();

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return capacity_; }

    // Frees the block: count and capacity 0.
    void Clear();
    // Count lowered to n (never raised); the block stays.
    void Truncate(std::int32_t n) {
        if (n >= 0 && n < count_) count_ = n;
    }
    // k more slots, the old ones copied; 1, or 0 with the array unchanged when
    // the block cannot be had (k negative, or too many slots).
    int Grow(std::int32_t k);
    // k fewer slots, keeping the first ones and lowering count to fit; k at
    // least the capacity frees the block. 1, or 0 with the array unchanged
    // when the smaller block cannot be had.
    int Shrink(std::int32_t k);
    // Capacity m through Grow or Shrink; the result of the one called (1 when
    // nothing changes).
    int Resize(std::int32_t m);

    // For 0 <= i < capacity: slot i = v, count raised to i + 1; else false.
    bool Set(std::int32_t i, const BcdValue& v);
    // For 0 <= i < capacity: slot i; else Undefined and false.
    bool Get(std::int32_t i, BcdValue& out) const;
    // As Get, with 0 out of range.
    bool GetOrZero(std::int32_t i, BcdValue& out) const;
    // Slot i without a check.
    BcdValue* At(std::int32_t i) { return data_ + i; }
    const BcdValue* At(std::int32_t i) const { return data_ + i; }
    // Slot count = v when there is room; a full array does not grow.
    void Append(const BcdValue& v);
    // Reverses the first count slots.
    void Reverse();
    // A copy of the other's capacity slots and count. When the block cannot be
    // had the array is left empty and the result is 0.
    int Assign(const RealArray& other);

    // Capacity and count (unsigned 32-bit), then count reals.
    void Write(DataOutStream& out) const;
    // The stored form. A capacity beyond kRealArrayMaxStoredCapacity is
    // refused before anything is allocated (the stream reports the damage),
    // and so is a count beyond the capacity;
    // whenever the stream ends in error the array is left empty.
    void Read(DataInStream& in);

private:
    // Replaces the block by one of n slots holding the first `keep` old ones.
    int Reallocate(std::int32_t n, std::int32_t keep);

    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    BcdValue* data_ = nullptr;
};

}  // namespace tl
