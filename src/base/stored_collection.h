// StoredCollection: the reference-counted base of documents. A list of owned
// members, a change count (up to 20) and a version check on reading.
//
// Stored form (plain): the class id (its low 15 bits) as 32 bits, the highest
// readable version as 16 bits, the member count as 32 bits, then every member
// as an object reference.
#pragma once

#include <cstdint>

#include "base/ptr_list.h"
#include "base/ref_counted.h"
#include "base/stored_member.h"

namespace tl {

class StoredCollection : public CountedObject, public StoredObject {
public:
    static constexpr std::int16_t kMaxChangeCount = 20;

    StoredCollection() = default;
    StoredCollection(const StoredCollection&) = delete;
    StoredCollection& operator=(const StoredCollection&) = delete;
    // Deletes every member.
    ~StoredCollection() override;

    void WriteTo(DataOutStream& out) override;
    // Reads what follows the class id. A version above the highest readable
    // one latches 1511 and reads nothing more.
    void ReadFrom(DataInStream& in) override;
    virtual void NoteChange();
    virtual void SetState(std::uint32_t word);
    virtual std::uint32_t ClassId() const = 0;
    virtual std::uint16_t HighestVersion() const = 0;

    // Takes the member over; false (nothing taken) for null or a member that
    // another collection, or this one, already holds.
    bool AddMember(StoredMember* member);
    // Refreshes every member, then deletes those flagged for removal and
    // commits the others.
    void ForEachMember();
    void ClearChangeCount() { changeCount_ = 0; }
    void ClearMemberMarks();
    void ClearPartnerMarks();
    StoredCollection* FindLinkedCollection() const;
    StoredMember* FindMemberLinkedTo(const void* subject) const;
    void DeleteAllMembers();
    void RemoveMatching(const void* value);

    const PtrList& Members() const { return members_; }
    StoredMember* MemberAt(int index) const {
        return static_cast<StoredMember*>(members_.At(index));
    }
    std::int16_t ChangeCount() const { return changeCount_; }
    std::uint16_t StoredVersion() const { return storedVersion_; }
    std::uint32_t State() const { return state_; }

private:
    void RemoveAndDelete(StoredMember* member);

    PtrList members_;
    std::int16_t changeCount_ = 0;
    std::uint16_t storedVersion_ = 0;
    std::uint32_t state_ = 0;
};

}  // namespace tl
