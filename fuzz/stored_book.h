// A small document for the stored-collection fuzz target and its seeds: a
// collection of pages, each referring to a link between two objects.
#pragma once

#include <cstdint>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stored_collection.h"

namespace tl::fuzz {

constexpr std::uint32_t kBookClass = 61;
constexpr std::uint32_t kPageClass = 62;
constexpr std::uint32_t kLinkClass = 63;

class Book : public StoredCollection {
public:
    std::uint32_t ClassId() const override { return kBookClass; }
    std::uint16_t HighestVersion() const override { return 2; }
};

// A member: a number and a reference to a link.
class Page : public StoredMember {
public:
    void WriteTo(DataOutStream& out) override {
        out.WriteU32(kPageClass);
        out.WriteU32(value);
        out.WriteObject(link);
    }
    void ReadFrom(DataInStream& in) override {
        value = in.ReadU32();
        link = in.ReadObject();
    }
    std::uint32_t value = 0;
    StoredObject* link = nullptr;
};

// A link between two objects, in the sized form.
class Link : public StoredObject {
public:
    void WriteTo(DataOutStream& out) override {
        out.WriteU32(ObjectFactory::kSizedClassId);
        out.WriteU32(8);
        out.WriteU32(kLinkClass);
        out.WriteObject(ends[0]);
        out.WriteObject(ends[1]);
    }
    void ReadFrom(DataInStream& in) override {
        ends[0] = in.ReadObject();
        ends[1] = in.ReadObject();
    }
    StoredObject* ends[2] = {};
};

class Factory : public ObjectFactory {
public:
    explicit Factory(std::uint32_t id) : id_(id) {}
    StoredObject* Make(std::uint32_t classId) override {
        if (classId != id_) return nullptr;
        if (id_ == kBookClass) return new Book;
        if (id_ == kPageClass) return new Page;
        return new Link;
    }
    std::uint32_t TypeId() override { return id_; }

private:
    std::uint32_t id_;
};

}  // namespace tl::fuzz
