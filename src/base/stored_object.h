// StoredObject and ObjectFactory: objects that data streams carry by reference.
//
// A stream writes each object once, numbered 1, 2, 3 ... in order of first
// appearance, and refers to it by that number afterwards. Reading turns the
// stored class id back into an object through a factory.
#pragma once

#include <cstdint>

namespace tl {

class DataInStream;
class DataOutStream;

class StoredObject {
public:
    virtual ~StoredObject() = default;
    // The stored form begins with the class id, so a factory can make the object.
    virtual void WriteTo(DataOutStream& out) = 0;
    // Reads what follows the class id.
    virtual void ReadFrom(DataInStream& in) = 0;
};

class ObjectFactory {
public:
    // Class id of the sized form: a 32-bit size stored plain, then the real id.
    static constexpr std::uint32_t kSizedClassId = 200;

    virtual ~ObjectFactory() = default;
    // Reads the class id (plain or sized form) and makes the object; ids stored
    // little-endian by old writers are recognised and mark the stream so.
    virtual StoredObject* Create(DataInStream& in);
    // A new, empty object of the class, or null.
    virtual StoredObject* Make(std::uint32_t classId) {
        (void)classId;
        return nullptr;
    }
    virtual bool Handles(std::uint32_t classId) { return classId == TypeId(); }
    virtual std::uint32_t TypeId() { return 0; }
};

}  // namespace tl
