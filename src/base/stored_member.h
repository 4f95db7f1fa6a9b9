// StoredMember: an object owned by a stored collection (a document's part).
// Besides writing and reading itself it is refreshed and committed with its
// collection, may match a value, and may be linked to a partner member, often
// in another collection, through a link whose two ends are the two members.
#pragma once

#include <cstdint>

#include "base/stored_object.h"

namespace tl {

class StoredCollection;
class StoredMember;

struct MemberLink {
    StoredMember* ends[2] = {nullptr, nullptr};
    // The other end, or null when the member is not an end.
    StoredMember* PartnerOf(const StoredMember* member) const {
        if (ends[0] == member) return ends[1];
        if (ends[1] == member) return ends[0];
        return nullptr;
    }
};

class StoredMember : public StoredObject {
public:
    static constexpr std::uint8_t kFlagRemove = 0x01;
    static constexpr std::uint8_t kFlagMarked = 0x02;

    virtual void Refresh() {}
    virtual bool Matches(const void* value) {
        (void)value;
        return false;
    }
    virtual void Commit() {}
    virtual bool IsActive() { return true; }

    std::uint8_t Flags() const { return flags_; }
    void SetFlags(std::uint8_t flags) { flags_ = flags; }
    StoredCollection* Owner() const { return owner_; }
    void SetOwner(StoredCollection* owner) { owner_ = owner; }
    // The link is not owned by the member.
    MemberLink* Link() const { return link_; }
    void SetLink(MemberLink* link) { link_ = link; }
    StoredMember* Partner() const { return link_ ? link_->PartnerOf(this) : nullptr; }
    // The object the member stands for (for example a window of its document).
    void* Subject() const { return subject_; }
    void SetSubject(void* subject) { subject_ = subject; }

private:
    std::uint8_t flags_ = 0;
    MemberLink* link_ = nullptr;
    StoredCollection* owner_ = nullptr;
    void* subject_ = nullptr;
};

}  // namespace tl
