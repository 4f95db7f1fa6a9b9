// PtrArray: a growable array of pointer-sized entries (pointers or words).
//
// The array never owns what its entries point to. Growth follows a stored step,
// or, when that is 0, an eighth of the current count kept within 4..1024, so
// small tables stay small and large ones grow by at most 1024 entries at a
// time. A failed allocation leaves the array unchanged.
#pragma once

#include <cstdint>

namespace tl {

class PtrArray {
public:
    using Entry = void*;

    PtrArray() = default;
    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;
    virtual ~PtrArray();

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    int GrowthStep() const { return growBy_; }
    Entry* Data() { return data_; }
    const Entry* Data() const { return data_; }
    // The entry at an index, null outside the count.
    Entry At(int index) const { return index >= 0 && index < count_ ? data_[index] : nullptr; }

    // A growth step other than -1 is stored first. False when the count is
    // negative or the buffer cannot be allocated.
    bool SetSize(int newCount, int growthStep = -1);
    // Grows to index + 1 entries when needed (the gap is zero), then stores.
    void SetAt(int index, Entry entry);
    void Add(Entry entry);
    void InsertAt(int index, Entry entry, int n = 1);
    void InsertArray(int index, const PtrArray* other);
    // Removes n entries from the index; a range outside the count is refused.
    void EraseRange(int index, int n = 1);
    void RemoveAll() { count_ = 0; }
    // Returns the index of the first appended entry (the old count).
    int AppendArray(const PtrArray& other);
    void CopyArray(const PtrArray& other);
    void FreeExtra();
    // Searches entries 1 to count - 1 (entry 0 of an object table is reserved);
    // the first match's index goes to index, which is untouched otherwise.
    bool FindFromOne(Entry item, int* index) const;

private:
    Entry* data_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    std::int32_t growBy_ = 0;
};

}  // namespace tl
