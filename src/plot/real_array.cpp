#include "plot/real_array.h"

#include <algorithm>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "numbers/bcd_real.h"
#include "plot/plot_state.h"

namespace tl {

RealArray::RealArray(const RealArray& other) {
    Assign(other);
}

RealArray& RealArray::operator=(const RealArray& other) {
    if (this != &other) Assign(other);
    return *this;
}

RealArray::~RealArray() {
    Clear();
}

void RealArray::Clear() {
    delete[] data_;
    data_ = nullptr;
    count_ = capacity_ = 0;
}

int RealArray::Reallocate(std::int32_t n, std::int32_t keep) {
    BcdValue* block = PlotGlobals().realArrayAlloc(static_cast<std::size_t>(n));
    if (block == nullptr) return 0;
    std::copy(data_, data_ + keep, block);
    delete[] data_;
    data_ = block;
    capacity_ = n;
    count_ = std::min(count_, capacity_);
    return 1;
}

int RealArray::Grow(std::int32_t k) {
    if (k < 0 || k > kRealArrayMaxCapacity - capacity_) return 0;
    if (k == 0) return 1;
    return Reallocate(capacity_ + k, capacity_);
}

int RealArray::Shrink(std::int32_t k) {
    if (k <= 0) return 1;
    if (k >= capacity_) {
        Clear();
        return 1;
    }
    return Reallocate(capacity_ - k, capacity_ - k);
}

int RealArray::Resize(std::int32_t m) {
    if (m == capacity_) return 1;
    // Widened: a negative m lies further below the capacity than int32 reaches.
    const std::int64_t difference = std::int64_t{m} - capacity_;
    if (difference < 0)
        return Shrink(static_cast<std::int32_t>(std::min<std::int64_t>(-difference, capacity_)));
    return Grow(static_cast<std::int32_t>(difference));
}

bool RealArray::Set(std::int32_t i, const BcdValue& v) {
    if (i < 0 || i >= capacity_) return false;
    data_[i] = v;
    count_ = std::max(count_, i + 1);
    return true;
}

bool RealArray::Get(std::int32_t i, BcdValue& out) const {
    if (i < 0 || i >= capacity_) {
        BcdSetUndefined(out.Real());
        return false;
    }
    out = data_[i];
    return true;
}

bool RealArray::GetOrZero(std::int32_t i, BcdValue& out) const {
    if (Get(i, out)) return true;
    out = BcdValue();
    return false;
}

void RealArray::Append(const BcdValue& v) {
    if (count_ < capacity_) data_[count_++] = v;
}

void RealArray::Reverse() {
    std::reverse(data_, data_ + count_);
}

int RealArray::Assign(const RealArray& other) {
    if (this == &other) return 1;
    Clear();
    if (other.capacity_ == 0) return 1;
    // On a failed block the array stays empty: a count without slots behind
    // it would send later reads out of bounds.
    if (Grow(other.capacity_) == 0) return 0;
    std::copy(other.data_, other.data_ + other.capacity_, data_);
    count_ = other.count_;
    return 1;
}

void RealArray::Write(DataOutStream& out) const {
    out.WriteU32(static_cast<std::uint32_t>(capacity_));
    out.WriteU32(static_cast<std::uint32_t>(count_));
    for (std::int32_t i = 0; i < count_; ++i) data_[i].WriteTo(out);
}

void RealArray::Read(DataInStream& in) {
    if (!in.IsGood()) return;
    const std::uint32_t capacity = in.ReadU32();
    const std::uint32_t count = in.ReadU32();
    if (in.HasError()) {
        Clear();
        return;
    }
    // Outside data: a claim larger than any stored array could be is a
    // damaged record, refused before it can force a huge block.
    // A count beyond the capacity would leave the rest of the stream read
    // out of step: damaged too.
    if (capacity > static_cast<std::uint32_t>(kRealArrayMaxStoredCapacity) || count > capacity) {
        Clear();
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    if (Resize(static_cast<std::int32_t>(capacity)) == 0) {
        Clear();
        in.SetError95();
        return;
    }
    count_ = static_cast<std::int32_t>(count);
    for (std::int32_t i = 0; i < count_ && in.IsGood(); ++i) data_[i].ReadFrom(in);
    if (in.HasError()) Clear();
}

}  // namespace tl
