// The stored lists of the DiffEq document: a list of owned items, any slot of
// which may be empty, with the stored form shared by the equation lists and
// the initial-condition list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tl {

class DataInStream;
class DataOutStream;

// An item of a stored list. `version` is the document's stream version; items
// whose stored form changed with it read accordingly.
class DeqStoredItem {
public:
    virtual ~DeqStoredItem() = default;
    virtual void Read(DataInStream& in, int version) = 0;
    virtual void Write(DataOutStream& out) const = 0;
};

class DeqItemList {
public:
    DeqItemList() = default;
    DeqItemList(const DeqItemList&) = delete;
    DeqItemList& operator=(const DeqItemList&) = delete;
    virtual ~DeqItemList() = default;

    // An empty item of the list's item class.
    virtual std::unique_ptr<DeqStoredItem> NewItem() const = 0;

    // Number of slots, empty ones included.
    int Count() const { return static_cast<int>(slots_.size()); }
    // The item at i; none for an empty slot or an index out of range.
    DeqStoredItem* GetItem(int i) const;
    // Replaces (and deletes) the item at i, growing the list with empty slots
    // when i is past the end. A negative index does nothing.
    void SetItem(int i, std::unique_ptr<DeqStoredItem> item);
    // Deletes the items from `from` on.
    void Truncate(int from);
    // Deletes the item at i and closes the gap; false when i is out of range or
    // the slot is empty.
    bool RemoveAt(int i);
    // Deletes every item.
    void Clear() { slots_.clear(); }

    // Every slot is written, an empty one as a zero presence byte, so items
    // behind an empty slot are kept.
    virtual void Write(DataOutStream& out) const;
    // Deletes every item, then reads the slots while the stream stays good;
    // the items read are stored one after another without gaps.
    virtual void Read(DataInStream& in, int version);

protected:
    std::vector<std::unique_ptr<DeqStoredItem>> slots_;
};

}  // namespace tl
