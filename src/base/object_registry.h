// ObjectRegistry: the tree of class factories that a reader asks to turn stored
// class ids into objects. Each node holds two children, leaf factories or
// further nodes; adding a third factory pushes the older two down into a chain
// node (class id 8), so the newest factory is asked first. Applications add
// their factories before loading a document and remove them afterwards.
#pragma once

#include <cstdint>

#include "base/stored_object.h"

namespace tl {

class ObjectRegistry : public ObjectFactory {
public:
    static constexpr std::uint32_t kChainTypeId = 8;

    ObjectRegistry() = default;
    // A node holding two children (owned).
    ObjectRegistry(ObjectFactory* first, ObjectFactory* second) : first_(first), second_(second) {}
    ~ObjectRegistry() override;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Reads a class id (plain or sized form) and makes its object. A sized
    // object of a class no factory knows becomes a StoredRawObject holding its
    // bytes; an unknown plain one gives null.
    StoredObject* Create(DataInStream& in) override;
    // Asks the first child, then the second.
    StoredObject* Make(std::uint32_t classId) override;
    // Never for id 0.
    bool Handles(std::uint32_t classId) override;
    std::uint32_t TypeId() override { return typeId_; }

    // Takes the factory over; an older factory for its class id is removed
    // first. False (the caller keeps the factory, the registry stays as it
    // was) when a chain node cannot be made.
    bool Add(ObjectFactory* factory);
    // Deletes the factories of a class id, and chain nodes left empty.
    void Remove(std::uint32_t classId);

    ObjectFactory* First() const { return first_; }
    ObjectFactory* Second() const { return second_; }
    bool IsEmpty() const { return !first_ && !second_; }

private:
    // Removes the class id from a child that is a chain node: true when the
    // chain has become empty (and was deleted).
    static bool RemoveFromChain(ObjectFactory*& child, std::uint32_t classId);

    ObjectFactory* first_ = nullptr;
    ObjectFactory* second_ = nullptr;
    std::uint32_t typeId_ = 0;
};

}  // namespace tl
