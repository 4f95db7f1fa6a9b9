#include "base/object_registry.h"

#include <new>

#include "base/data_in_stream.h"
#include "base/stored_raw_object.h"
#include "base/stream_byte_order.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"

namespace tl {

ObjectRegistry::~ObjectRegistry() {
    delete first_;
    delete second_;
}

StoredObject* ObjectRegistry::Create(DataInStream& in) {
    ClassHeader header;
    if (StoredObject* object = CreateFromHeader(in, header)) return object;
    // An unknown class in the sized form is kept whole, so it writes back unchanged.
    if (header.sized && in.IsGood())
        return new (std::nothrow) StoredRawObject(header.classId, header.size);
    return nullptr;
}

StoredObject* ObjectRegistry::Make(std::uint32_t classId) {
    if (first_)
        if (StoredObject* object = first_->Make(classId)) return object;
    return second_ ? second_->Make(classId) : nullptr;
}

bool ObjectRegistry::Handles(std::uint32_t classId) {
    if (classId == 0) return false;
    return (first_ && first_->Handles(classId)) || (second_ && second_->Handles(classId));
}

bool ObjectRegistry::Add(ObjectFactory* factory) {
    if (!factory) return false;
    if (Handles(factory->TypeId())) Remove(factory->TypeId());
    if (!first_) {
        first_ = factory;
    } else if (!second_) {
        second_ = factory;
    } else {
        auto* chain = new (std::nothrow) ObjectRegistry(first_, second_);
        if (!chain) return false;
        chain->typeId_ = kChainTypeId;
        first_ = factory;
        second_ = chain;
    }
    return true;
}

bool ObjectRegistry::RemoveFromChain(ObjectFactory*& child, std::uint32_t classId) {
    // Only nodes made by Add are chains; a leaf cannot claim id 8.
    auto* chain = dynamic_cast<ObjectRegistry*>(child);
    if (!chain) return false;
    chain->Remove(classId);
    if (!chain->IsEmpty()) return false;
    delete chain;
    child = nullptr;
    return true;
}

void ObjectRegistry::Remove(std::uint32_t classId) {
    if (!first_ && second_) {
        first_ = second_;
        second_ = nullptr;
    }
    if (second_) {
        if (second_->TypeId() == classId && !dynamic_cast<ObjectRegistry*>(second_)) {
            delete second_;
            second_ = nullptr;
        } else if (second_->TypeId() == kChainTypeId) {
            RemoveFromChain(second_, classId);
        }
    }
    if (first_) {
        bool gone = false;
        if (first_->TypeId() == classId && !dynamic_cast<ObjectRegistry*>(first_)) {
            delete first_;
            first_ = nullptr;
            gone = true;
        } else if (first_->TypeId() == kChainTypeId) {
            gone = RemoveFromChain(first_, classId);
        }
        if (gone) {
            first_ = second_;
            second_ = nullptr;
        }
    }
}

}  // namespace tl
