#include "base/stored_collection.h"

#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "base/stream_storage_state.h"

namespace tl {

namespace {

// A snapshot of the members, so that the walk may remove the current one.
std::vector<StoredMember*> Snapshot(const PtrList& list) {
    std::vector<StoredMember*> out;
    PtrListIter it(list);
    for (void* item = it.First(); item; item = PtrListCursorNext(it))
        out.push_back(static_cast<StoredMember*>(item));
    return out;
}

}  // namespace

StoredCollection::~StoredCollection() {
    DeleteAllMembers();
}

void StoredCollection::RemoveAndDelete(StoredMember* member) {
    members_.Remove(member);
    delete member;
}

bool StoredCollection::AddMember(StoredMember* member) {
    if (!member || member->Owner()) return false;
    member->SetOwner(this);
    members_.Append(member);
    return true;
}

void StoredCollection::WriteTo(DataOutStream& out) {
    out.WriteU32(ClassId() & 0x7FFF);
    out.WriteU16(HighestVersion());
    ForEachMember();
    out.WriteU32(static_cast<std::uint32_t>(members_.Count()));
    for (StoredMember* member : Snapshot(members_)) out.WriteObject(member);
}

void StoredCollection::ReadFrom(DataInStream& in) {
    storedVersion_ = in.ReadU16();
    if (storedVersion_ > HighestVersion()) {
        in.LatchError(kStreamErrNewerVersion);
        return;
    }
    const std::uint32_t count = in.ReadU32();
    for (std::uint32_t i = 0; i < count && in.IsGood(); ++i) {
        StoredObject* object = in.ReadObject();
        if (!object || !in.IsGood()) continue;
        // A stored member belongs to one collection only: a second reference
        // to an object already held would make two owners of it.
        auto* member = dynamic_cast<StoredMember*>(object);
        if (!member || !AddMember(member)) in.LatchError(kStreamErrUnknownData);
    }
}

void StoredCollection::ForEachMember() {
    for (StoredMember* member : Snapshot(members_)) member->Refresh();
    for (StoredMember* member : Snapshot(members_)) {
        if (member->Flags() & StoredMember::kFlagRemove)
            RemoveAndDelete(member);
        else
            member->Commit();
    }
}

void StoredCollection::NoteChange() {
    if (changeCount_ >= kMaxChangeCount) return;
    ++changeCount_;
    ForEachMember();
    StreamStorageGlobals().hooks.appChanged(this);
}

void StoredCollection::SetState(std::uint32_t word) {
    state_ = word;
    changeCount_ = 0;
    StoredCollection* linked = FindLinkedCollection();
    ClearMemberMarks();
    if (linked) {
        linked->ClearChangeCount();
        linked->ClearMemberMarks();
    }
    ForEachMember();
    ClearPartnerMarks();
    if (linked) linked->ClearPartnerMarks();
    StreamStorageGlobals().hooks.appState(word);
}

void StoredCollection::ClearMemberMarks() {
    for (StoredMember* member : Snapshot(members_))
        if (member->IsActive())
            member->SetFlags(member->Flags() &
                             static_cast<std::uint8_t>(~StoredMember::kFlagMarked));
}

void StoredCollection::ClearPartnerMarks() {
    for (StoredMember* member : Snapshot(members_)) {
        if (!member->IsActive()) continue;
        if (StoredMember* partner = member->Partner())
            partner->SetFlags(partner->Flags() &
                              static_cast<std::uint8_t>(~StoredMember::kFlagMarked));
    }
}

StoredCollection* StoredCollection::FindLinkedCollection() const {
    for (StoredMember* member : Snapshot(members_)) {
        if (!member->IsActive()) continue;
        if (StoredMember* partner = member->Partner())
            if (partner->Owner()) return partner->Owner();
    }
    return nullptr;
}

StoredMember* StoredCollection::FindMemberLinkedTo(const void* subject) const {
    for (StoredMember* member : Snapshot(members_)) {
        if (!member->IsActive()) continue;
        if (StoredMember* partner = member->Partner())
            if (partner->Subject() == subject) return member;
    }
    return nullptr;
}

void StoredCollection::DeleteAllMembers() {
    while (void* item = members_.TakeFirst()) delete static_cast<StoredMember*>(item);
}

void StoredCollection::RemoveMatching(const void* value) {
    for (StoredMember* member : Snapshot(members_))
        if (member->Matches(value)) RemoveAndDelete(member);
}

}  // namespace tl
