#include "apps/geometry/figures/os_ref_link.h"

#include <new>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stored_collection.h"
#include "base/stream_errors.h"

namespace tl {

namespace {

void SetSettled(OsRefObject* object, int value) {
    if (object != nullptr) OsFlags::SetBit1(*object, value);
}

bool IsSettledObject(const OsRefObject* object) { return object != nullptr && (object->BaseFlags() & OsRefObject::kSettled) != 0; }

}  // namespace

// --- the port -----------------------------------------------------------------

OsRefLink::~OsRefLink() {
    if (OsRefChannel* channel = channel_; channel != nullptr) {
        channel_ = nullptr;
        channel->Detach(this);
        channel->MarkChanged();
    }
    target_.Release();
}

void OsRefLink::Init(StoredCollection* owner, OsRefObject* target) {
    OsRefObject::Init();
    owner_ = owner;
    target_.Assign(target);
    channel_ = nullptr;
}

void OsRefLink::MarkChanged() {
    OsRefObject::MarkChanged();
    SetFlags(static_cast<std::uint8_t>(Flags() | kFlagRemove));
}

void OsRefLink::MarkSettled() {
    SetSettled(this, 1);
    SetFlags(static_cast<std::uint8_t>(Flags() | StoredMember::kFlagMarked));
}

OsRefLink* OsRefLink::Peer() const { return channel_ != nullptr ? channel_->OtherEnd(this) : nullptr; }

StoredCollection* OsRefLink::PeerOwner() const {
    const OsRefLink* peer = Peer();
    return peer != nullptr ? peer->owner_ : nullptr;
}

void OsRefLink::Propagate() {
    const OsRefObject* target = Target();
    if (!IsValid() || target == nullptr || !OsFlags::TestBit0(*target)) return;
    MarkChanged();
    if (channel_ != nullptr) channel_->MarkChanged();
}

void OsRefLink::Update() {
    OsRefObject* target = Target();
    if (channel_ == nullptr || target == nullptr || IsSettled()) return;
    if (IsSettledObject(target)) {
        Push();
        return;
    }
    if (const OsRefLink* peer = Peer(); peer != nullptr && peer->IsSettled()) {
        Sync();
        SetSettled(target, 1);
    }
}

void OsRefLink::Push() {
    const OsRefObject* target = Target();
    if (target == nullptr) return;
    if (OsFlags::TestBit0(*target)) {
        MarkChanged();
        if (channel_ != nullptr) channel_->MarkChanged();
        return;
    }
    Offer();
}

void OsRefLink::Offer() {
    if (IsBlocked() || channel_ == nullptr) return;
    channel_->PutItem(Produce());
    if (const OsRefLink* peer = Peer(); peer != nullptr && peer->IsBlocked()) {
        channel_->DropCurrent();
        return;
    }
    MarkSettled();
    channel_->SyncFrom(this);
}

int OsRefLink::Sync() {
    OsRefLink* port = this;
    for (;;) {
        const int r = port->Accept();
        if (r == 0) {
            port->MarkSettled();
            SetSettled(port->Target(), 1);
            return port->OwnerPropagate();
        }
        if (r != 1) return r - 1;
        OsRefChannel* channel = port->channel_;
        if (channel == nullptr) return 0;
        channel->DropCurrent();
        if (channel->Current() == nullptr) return 0;
        OsRefLink* next = channel->OtherEnd(port);
        if (next == nullptr) return 0;
        port = next;
    }
}

void OsRefLink::AddToList(OsRefLink* a, OsRefLink* b) {
    if (a == nullptr || b == nullptr) return;
    auto* channel = new (std::nothrow) OsRefChannel(a);
    if (channel != nullptr) channel->Attach(b);
    if (a->owner_ != nullptr) {
        a->owner_->AddMember(a);
        if (channel != nullptr) a->owner_->AddMember(channel);
    }
    if (b->owner_ != nullptr) b->owner_->AddMember(b);
}

void OsRefLink::Write(DataOutStream& out) {
    out.WriteU32(static_cast<std::uint32_t>(ObjectType()));
    out.WriteObject(owner_);
    out.WriteObject(dynamic_cast<StoredObject*>(Target()));
    out.WriteObject(channel_);
}

void OsRefLink::Read(DataInStream& in) {
    StoredObject* owner = in.ReadObject();
    if (in.HasError()) {
        owner_ = nullptr;
        return;
    }
    owner_ = dynamic_cast<StoredCollection*>(owner);
    StoredObject* target = ReadTarget(in);
    auto* watched = dynamic_cast<OsRefObject*>(target);
    // A port watches a figure or a value, never a port or a channel: its
    // count would let the port delete itself or its peer.
    const bool refused = target != nullptr && (watched == nullptr || watched->IsPort() ||
                                               watched->ObjectType() == static_cast<int>(kOsRefChannelType));
    // Held even when its record failed, so that it goes with the port.
    if (!refused) target_.Assign(watched);
    if (in.HasError()) return;
    if (refused) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    StoredObject* channel = in.ReadObject();
    if (in.HasError()) return;
    auto* joined = dynamic_cast<OsRefChannel*>(channel);
    if (channel != nullptr && joined == nullptr) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    // The channel's own record attached this port already when it was read
    // here; a channel read earlier holds it among its ends.
    if (joined == nullptr || joined->EndA() == this || joined->EndB() == this) channel_ = joined;
}

StoredObject* OsRefLink::ReadTarget(DataInStream& in) { return in.ReadObject(); }

// --- the channel --------------------------------------------------------------

OsRefChannel::~OsRefChannel() {
    delete current_;
    delete previous_;
    current_ = nullptr;
    previous_ = nullptr;
    for (OsRefLink* end : {endA_, endB_}) {
        if (end == nullptr) continue;
        end->channel_ = nullptr;
        end->MarkChanged();
    }
    endA_ = nullptr;
    endB_ = nullptr;
}

void OsRefChannel::Attach(OsRefLink* port) {
    if (port == nullptr) return;
    if (endA_ == nullptr) {
        endA_ = port;
        port->channel_ = this;
        port->Push();
        SetSettled(port->Target(), 0);
    } else if (endB_ == nullptr) {
        endB_ = port;
        port->channel_ = this;
        port->Sync();
        SetSettled(port->Target(), 0);
    }
}

void OsRefChannel::Detach(OsRefLink* port) {
    if (endA_ == port) endA_ = nullptr;
    if (endB_ == port) endB_ = nullptr;
}

void OsRefChannel::PutItem(OsRefItem* item) {
    delete previous_;
    previous_ = current_;
    current_ = item;
}

void OsRefChannel::DropCurrent() {
    delete current_;
    current_ = previous_;
    previous_ = nullptr;
}

void OsRefChannel::SyncFrom(OsRefLink* port) {
    if (OsFlags::TestBit0(*this)) return;
    if (OsRefLink* peer = OtherEnd(port); peer != nullptr) peer->Sync();
}

void OsRefChannel::MarkChanged() {
    if (endA_ != nullptr) endA_->MarkChanged();
    if (endB_ != nullptr) endB_->MarkChanged();
    OsRefObject::MarkChanged();
    SetFlags(static_cast<std::uint8_t>(Flags() | kFlagRemove));
}

bool OsRefChannel::RefersTo(const OsRefObject* object) const {
    return (endA_ != nullptr && endA_->RefersTo(object)) || (endB_ != nullptr && endB_->RefersTo(object));
}

void OsRefChannel::Write(DataOutStream& out) {
    out.WriteU32(kOsRefChannelType);
    out.WriteObject(endA_);
    out.WriteObject(endB_);
}

void OsRefChannel::Read(DataInStream& in) {
    for (int i = 0; i < 2 && in.IsGood(); ++i) {
        StoredObject* object = in.ReadObject();
        if (in.HasError() || object == nullptr) continue;
        auto* port = dynamic_cast<OsRefLink*>(object);
        if (port == nullptr) {
            in.LatchError(kStreamErrUnknownData);
            return;
        }
        Attach(port);
    }
}

StoredObject* OsRefChannelFactory::Make(std::uint32_t classId) {
    if (classId != kOsRefChannelType) return nullptr;
    return new (std::nothrow) OsRefChannel;
}

}  // namespace tl
