// Object links between documents: a port (OsRefLink) watches a target object
// in its owner's document, and a channel (OsRefChannel) joins two ports and
// carries the items that one produces to the other. Ports and channels are
// members of their owners' member lists: the owner's member walk lets every
// member pass invalidation on (Refresh), deletes the invalid ones and updates
// the rest (Commit).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "apps/geometry/figures/os_ref_object.h"
#include "base/stored_member.h"
#include "base/stored_object.h"

namespace tl {

class OsClipData;
class OsRefChannel;
class StoredCollection;

inline constexpr std::uint32_t kOsRefChannelType = 508;

// What a channel carries; the concrete ports choose the kind.
class OsRefItem {
public:
    virtual ~OsRefItem() = default;
};

class OsRefLink : public OsRefObject, public StoredMember {
public:
    OsRefLink() = default;
    ~OsRefLink() override;

    // Valid and unsettled, watching the target (counted), without a channel.
    void Init(StoredCollection* owner, OsRefObject* target);

    // The stream object's form is the record itself, which begins with the
    // type code.
    void WriteTo(DataOutStream& out) override { Write(out); }
    void ReadFrom(DataInStream& in) override { Read(in); }

    // The type code as 32 bits, then references to owner, target, channel.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // Invalid, and so deleted by the owner's next walk.
    void MarkChanged() override;
    // A valid port whose target became invalid invalidates itself and its
    // channel.
    void Propagate() override;
    bool RefersTo(const OsRefObject* object) const override { return object != nullptr && object == Target(); }
    // An unsettled port with a channel and a target: pushes when the target
    // is settled, else takes what a settled peer offers.
    void Update() override;
    bool IsPort() const override { return true; }

    void Refresh() override { Propagate(); }
    void Commit() override { Update(); }

    // Offers the target's state to the peer.
    void Push();
    // What Produce makes goes to the peer, target or not: for a port whose
    // object is no target of its own (a notebook's text).
    void Offer();
    // Takes what the channel carries: 0 done, else an error code of the
    // concrete port.
    int Sync();
    // Consumes the channel's current item: 0 done, 1 consumed and the next
    // item goes to the peer, any other n the error n - 1.
    virtual int Accept() = 0;
    // A new item describing the target.
    virtual OsRefItem* Produce() = 0;
    virtual bool IsBlocked() const { return false; }
    // Once the port has taken an item: the concrete port lets its owner
    // pass the change on and answers what that gives (0 done).
    virtual int OwnerPropagate() { return 0; }

    // Joins two ports by a new channel; A and the channel join A's owner's
    // members, B joins B's owner's. Unjoined when no channel can be made.
    static void AddToList(OsRefLink* a, OsRefLink* b);

    // The data source the link was made from (a drop or a paste), asked for
    // its data whenever the link refreshes; shared, since a clone keeps it.
    void SetSource(std::shared_ptr<const OsClipData> source) { source_ = std::move(source); }
    const OsClipData* Source() const { return source_.get(); }
    const std::shared_ptr<const OsClipData>& SharedSource() const { return source_; }

    StoredCollection* LinkOwner() const { return owner_; }
    OsRefObject* Target() const { return target_.Get(); }
    OsRefChannel* Channel() const { return channel_; }
    OsRefLink* Peer() const;
    StoredCollection* PeerOwner() const;
    bool IsValid() const { return (BaseFlags() & kChanged) == 0; }
    // The settled bit is the member mark, so that the owner's changed
    // notification (ClearMemberMarks) has the port push again.
    bool IsSettled() const { return (Flags() & StoredMember::kFlagMarked) != 0; }

protected:
    // The target's object reference, as Read takes it.
    virtual StoredObject* ReadTarget(DataInStream& in);

private:
    friend class OsRefChannel;
    void MarkSettled();

    StoredCollection* owner_ = nullptr;
    OsRefHandle target_;
    std::shared_ptr<const OsClipData> source_;
    OsRefChannel* channel_ = nullptr;
};

class OsRefChannel : public OsRefObject, public StoredMember {
public:
    OsRefChannel() = default;
    explicit OsRefChannel(OsRefLink* port) { Attach(port); }
    // Deletes both items; each end loses its channel and is invalidated.
    ~OsRefChannel() override;

    void WriteTo(DataOutStream& out) override { Write(out); }
    void ReadFrom(DataInStream& in) override { Read(in); }
    // 508 as 32 bits, then references to end A and end B.
    void Write(DataOutStream& out) override;
    // Two references, each attached.
    void Read(DataInStream& in) override;
    // Invalidates both ends, then itself.
    void MarkChanged() override;
    bool RefersTo(const OsRefObject* object) const override;
    int ObjectType() const override { return static_cast<int>(kOsRefChannelType); }

    // End A takes the port (which pushes), else end B (which syncs); nothing
    // when both ends are taken.
    void Attach(OsRefLink* port);
    OsRefLink* OtherEnd(const OsRefLink* port) const { return port == endA_ ? endB_ : endA_; }
    // The previous item becomes current; no previous item is left.
    void DropCurrent();
    // Unless the channel is invalid, the port's peer syncs.
    void SyncFrom(OsRefLink* port);

    OsRefItem* Current() const { return current_; }
    OsRefItem* Previous() const { return previous_; }
    OsRefLink* EndA() const { return endA_; }
    OsRefLink* EndB() const { return endB_; }

private:
    friend class OsRefLink;
    // The item becomes current, the current one previous.
    void PutItem(OsRefItem* item);
    void Detach(OsRefLink* port);

    OsRefItem* current_ = nullptr;
    OsRefItem* previous_ = nullptr;
    OsRefLink* endA_ = nullptr;
    OsRefLink* endB_ = nullptr;
};

// The object-stream factory of channels: 508 alone.
class OsRefChannelFactory : public ObjectFactory {
public:
    static constexpr int kVersion = 3;
    StoredObject* Make(std::uint32_t classId) override;
    std::uint32_t TypeId() override { return kOsRefChannelType; }
};

}  // namespace tl
