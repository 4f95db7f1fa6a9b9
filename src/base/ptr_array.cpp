#include "base/ptr_array.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tl {

namespace {

PtrArray::Entry* NewEntries(std::int64_t n) {
    if (n <= 0 || n > INT32_MAX) return nullptr;
    return new (std::nothrow) PtrArray::Entry[static_cast<std::size_t>(n)];
}

void ZeroEntries(PtrArray::Entry* p, std::int64_t n) {
    if (n > 0) std::fill_n(p, n, nullptr);
}

}  // namespace

PtrArray::~PtrArray() {
    delete[] data_;
}

bool PtrArray::SetSize(int newCount, int growthStep) {
    if (growthStep != -1) growBy_ = growthStep;
    if (newCount < 0) return false;
    if (newCount == 0) {
        delete[] data_;
        data_ = nullptr;
        count_ = capacity_ = 0;
        return true;
    }
    if (data_ == nullptr) {
        Entry* fresh = NewEntries(newCount);
        if (fresh == nullptr) return false;
        ZeroEntries(fresh, newCount);
        data_ = fresh;
        count_ = capacity_ = newCount;
        return true;
    }
    if (newCount <= capacity_) {
        if (newCount > count_) ZeroEntries(data_ + count_, newCount - count_);
        count_ = newCount;
        return true;
    }
    std::int64_t step = growBy_;
    if (step == 0) step = std::clamp(count_ / 8, 4, 1024);
    std::int64_t newCapacity = std::max<std::int64_t>(std::int64_t{capacity_} + step, newCount);
    Entry* fresh = NewEntries(newCapacity);
    if (fresh == nullptr) return false;
    std::copy_n(data_, count_, fresh);
    ZeroEntries(fresh + count_, newCount - count_);
    delete[] data_;
    data_ = fresh;
    count_ = newCount;
    capacity_ = static_cast<std::int32_t>(newCapacity);
    return true;
}

void PtrArray::SetAt(int index, Entry entry) {
    if (index < 0) return;
    if (index >= count_ && (index == INT32_MAX || !SetSize(index + 1))) return;
    data_[index] = entry;
}

void PtrArray::Add(Entry entry) {
    SetAt(count_, entry);
}

void PtrArray::InsertAt(int index, Entry entry, int n) {
    if (index < 0 || n <= 0) return;
    std::int64_t end = std::int64_t{index} + n;
    if (index < count_) {
        int oldCount = count_;
        if (std::int64_t{count_} + n > INT32_MAX || !SetSize(count_ + n)) return;
        std::copy_backward(data_ + index, data_ + oldCount, data_ + oldCount + n);
    } else {
        if (end > INT32_MAX || !SetSize(static_cast<int>(end))) return;
    }
    std::fill_n(data_ + index, n, entry);
}

void PtrArray::InsertArray(int index, const PtrArray* other) {
    if (other == nullptr || other->count_ == 0 || index < 0) return;
    int n = other->count_;
    int oldCount = count_;
    InsertAt(index, other->data_[0], n);
    if (count_ == oldCount) return;
    // Inserting an array into itself reads the entries as they stand now.
    for (int i = 0; i < n; ++i) data_[index + i] = other->data_[i];
}

void PtrArray::EraseRange(int index, int n) {
    if (index < 0 || n < 0 || std::int64_t{index} + n > count_) return;
    std::copy(data_ + index + n, data_ + count_, data_ + index);
    count_ -= n;
}

int PtrArray::AppendArray(const PtrArray& other) {
    int oldCount = count_;
    if (&other == this || other.count_ == 0) return oldCount;
    if (std::int64_t{count_} + other.count_ > INT32_MAX || !SetSize(count_ + other.count_)) {
        return oldCount;
    }
    std::copy_n(other.data_, other.count_, data_ + oldCount);
    return oldCount;
}

void PtrArray::CopyArray(const PtrArray& other) {
    if (&other == this) return;
    if (!SetSize(other.count_)) return;
    if (other.count_ > 0) std::copy_n(other.data_, other.count_, data_);
}

void PtrArray::FreeExtra() {
    if (count_ == capacity_) return;
    Entry* fresh = nullptr;
    if (count_ > 0) {
        fresh = NewEntries(count_);
        if (fresh == nullptr) return;
        std::copy_n(data_, count_, fresh);
    }
    delete[] data_;
    data_ = fresh;
    capacity_ = count_;
}

bool PtrArray::FindFromOne(Entry item, int* index) const {
    for (int i = 1; i < count_; ++i) {
        if (data_[i] == item) {
            if (index != nullptr) *index = i;
            return true;
        }
    }
    return false;
}

}  // namespace tl
