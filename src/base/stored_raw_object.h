// StoredRawObject: the placeholder for a sized stored object whose class no
// factory knows. It keeps the class id and the object's bytes as they were
// stored, so that a reader steps over the object and a writer stores it back
// unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "base/stored_member.h"

namespace tl {

class StoredRawObject : public StoredMember {
public:
    StoredRawObject(std::uint32_t classId, std::int32_t size) : classId_(classId), size_(size) {}

    // The sized form: 200, the size stored plain, the class id, the bytes.
    void WriteTo(DataOutStream& out) override;
    // Reads the size's number of bytes as they are (none for a size of 0 or
    // less); bytes that cannot be had set 95.
    void ReadFrom(DataInStream& in) override;
    // A placeholder takes part in nothing a document does with its members.
    bool IsActive() override { return false; }

    std::uint32_t ClassId() const { return classId_; }
    std::int32_t Size() const { return size_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::uint32_t classId_;
    std::int32_t size_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tl
