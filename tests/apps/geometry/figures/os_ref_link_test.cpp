#include "apps/geometry/figures/os_ref_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_point.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stored_collection.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

constexpr std::uint32_t kDocumentId = 900;
constexpr std::uint32_t kPortId = 503;

class Document : public StoredCollection {
public:
    std::uint32_t ClassId() const override { return kDocumentId; }
    std::uint16_t HighestVersion() const override { return 1; }
};

struct Item : OsRefItem {
    explicit Item(int v) : value(v) {}
    int value;
};

// A port that produces numbered items and records what it accepts.
class Port : public OsRefLink {
public:
    int ObjectType() const override { return static_cast<int>(kPortId); }
    int Accept() override {
        if (auto* item = dynamic_cast<Item*>(Channel() != nullptr ? Channel()->Current() : nullptr))
            accepted.push_back(item->value);
        return answer;
    }
    OsRefItem* Produce() override { return new Item(++produced); }
    bool IsBlocked() const override { return blocked; }
    int OwnerPropagate() override { return propagated; }

    std::vector<int> accepted;
    int propagated = 0;
    int produced = 0;
    int answer = 0;
    bool blocked = false;
};

// Keeps what it made, so that a test can free what a failed read left.
class Factory : public ObjectFactory {
public:
    StoredObject* Make(std::uint32_t classId) override {
        StoredObject* object = nullptr;
        if (classId == kDocumentId)
            object = new Document;
        else if (classId == kPortId)
            object = new Port;
        else if ((object = channels_.Make(classId)) == nullptr)
            object = GeoFigureStreamFactory().Make(classId);
        if (object != nullptr) made.push_back(object);
        return object;
    }
    // Figures nobody holds, members no document took, then the documents.
    void FreeUnowned() {
        std::vector<StoredObject*> figures;
        std::vector<StoredObject*> members;
        std::vector<StoredObject*> documents;
        for (StoredObject* object : made) {
            if (auto* f = dynamic_cast<GeoFigure*>(object); f != nullptr && f->UseCount() == 0) figures.push_back(object);
            if (auto* m = dynamic_cast<StoredMember*>(object); m != nullptr && m->Owner() == nullptr)
                members.push_back(object);
            if (dynamic_cast<Document*>(object) != nullptr) documents.push_back(object);
        }
        for (auto* list : {&members, &documents, &figures})
            for (StoredObject* object : *list) delete object;
        made.clear();
    }

    std::vector<StoredObject*> made;

private:
    OsRefChannelFactory channels_;
};

struct TwoDocuments {
    std::unique_ptr<Document> a = std::make_unique<Document>();
    std::unique_ptr<Document> b = std::make_unique<Document>();
    Port* portA = new Port;
    Port* portB = new Port;
    TwoDocuments() {
        portA->Init(a.get(), new GeoPoint);
        portB->Init(b.get(), new GeoPoint);
        OsRefLink::AddToList(portA, portB);
    }
    OsRefChannel* Channel() const { return portA->Channel(); }
};

TEST(OsRefLink, JoinedPortsPassTheFirstPortsItemToThePeer) {
    TwoDocuments d;
    ASSERT_NE(d.Channel(), nullptr);
    EXPECT_EQ(d.portB->Channel(), d.Channel());
    EXPECT_EQ(d.a->Members().Count(), 2);
    EXPECT_EQ(d.b->Members().Count(), 1);
    EXPECT_EQ(d.portB->accepted, std::vector<int>{1});
    EXPECT_EQ(d.portA->PeerOwner(), d.b.get());
    EXPECT_TRUE(d.Channel()->RefersTo(d.portB->Target()));
    EXPECT_FALSE(d.Channel()->RefersTo(nullptr));

    // A third port finds both ends taken.
    Port third;
    third.Init(nullptr, nullptr);
    d.Channel()->Attach(&third);
    EXPECT_EQ(d.Channel()->EndA(), d.portA);
    EXPECT_EQ(d.Channel()->EndB(), d.portB);
    EXPECT_EQ(third.Channel(), nullptr);
}

TEST(OsRefLink, APushWhileThePeerIsBlockedLeavesTheCurrentItem) {
    TwoDocuments d;
    d.portA->Push();
    auto* before = d.Channel()->Current();
    ASSERT_NE(before, nullptr);
    d.portB->blocked = true;
    d.portA->Push();
    EXPECT_EQ(d.Channel()->Current(), before);
    EXPECT_EQ(d.Channel()->Previous(), nullptr);
    EXPECT_EQ(d.portB->accepted, (std::vector<int>{1, 2}));
}

TEST(OsRefLink, SyncPassesConsumedItemsOnAndEndsWithTheErrorOfAnAnswer) {
    TwoDocuments d;
    d.portA->Push();  // items 1 and 2 on the channel, 2 current
    d.portB->answer = 1;
    d.portA->answer = 7;
    // B consumes 2, the previous item 1 becomes current and goes to A, whose
    // answer 7 is the error 6.
    EXPECT_EQ(d.portB->Sync(), 6);
    EXPECT_EQ(d.portA->accepted, std::vector<int>{1});
    d.portA->answer = 1;
    // A consumes the last item: nothing is left, done.
    EXPECT_EQ(d.portA->Sync(), 0);
    EXPECT_EQ(d.Channel()->Current(), nullptr);
    // A port that takes its item answers what its owner's propagation gives.
    d.portA->answer = 0;
    d.portA->propagated = 3;
    EXPECT_EQ(d.portA->Sync(), 3);
    EXPECT_TRUE(d.portA->IsSettled());
}

// A settled port pushes again only after its owner's changed notification,
// which clears the members' marks; the member walk alone leaves it be.
TEST(OsRefLink, TheOwnersChangedNotificationHasAChangedTargetPushedAgain) {
    TwoDocuments d;
    ASSERT_EQ(d.portB->accepted, std::vector<int>{1});
    ASSERT_TRUE(d.portA->IsSettled());
    OsFlags::SetBit1(*d.portA->Target(), 1);  // the figure changed
    d.a->ForEachMember();
    EXPECT_EQ(d.portB->accepted, std::vector<int>{1});
    d.a->SetState(0);
    EXPECT_EQ(d.portB->accepted, (std::vector<int>{1, 2}));
    EXPECT_TRUE(d.portA->IsSettled());
}

TEST(OsRefLink, AnInvalidTargetTakesItsPortTheChannelAndThePeerAlong) {
    TwoDocuments d;
    d.portA->Target()->MarkChanged();
    d.a->ForEachMember();  // the port and the channel go
    EXPECT_EQ(d.a->Members().Count(), 0);
    EXPECT_FALSE(d.portB->IsValid());
    EXPECT_EQ(d.portB->Channel(), nullptr);
    d.b->ForEachMember();
    EXPECT_EQ(d.b->Members().Count(), 0);
}

TEST(OsRefLink, DeletingOnePortInvalidatesTheChannelAndTheOtherPort) {
    TwoDocuments d;
    OsRefChannel* channel = d.Channel();
    d.b->RemoveMatching(nullptr);  // nothing matches: nothing goes
    d.b->DeleteAllMembers();
    EXPECT_FALSE(d.portA->IsValid());
    EXPECT_EQ(channel->EndB(), nullptr);
    d.a->ForEachMember();
    EXPECT_EQ(d.a->Members().Count(), 0);
}

TEST(OsRefChannelFactory, MakesChannelsOnly) {
    OsRefChannelFactory factory;
    EXPECT_EQ(factory.Make(503), nullptr);
    EXPECT_EQ(factory.Make(504), nullptr);
    std::unique_ptr<StoredObject> channel(factory.Make(508));
    EXPECT_NE(dynamic_cast<OsRefChannel*>(channel.get()), nullptr);
    EXPECT_EQ(OsRefChannelFactory::kVersion, 3);
}

std::vector<std::uint8_t> WriteDocument(Document& document) {
    return test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&document); }).bytes;
}

TEST(OsRefLink, PortsAndChannelsRoundTripThroughAStream) {
    TwoDocuments d;
    const std::vector<std::uint8_t> bytes = WriteDocument(*d.a);

    Factory factory;
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SetFactory(&factory);
    std::unique_ptr<Document> a(dynamic_cast<Document*>(in.ReadObject()));
    factory.made.clear();
    ASSERT_EQ(in.GetError(), 0);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Members().Count(), 2);
    auto* port = dynamic_cast<Port*>(a->MemberAt(0));
    auto* channel = dynamic_cast<OsRefChannel*>(a->MemberAt(1));
    ASSERT_NE(port, nullptr);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(port->Channel(), channel);
    EXPECT_EQ(port->LinkOwner(), a.get());
    EXPECT_NE(dynamic_cast<GeoPoint*>(port->Target()), nullptr);
    auto* peer = dynamic_cast<Port*>(channel->EndB());
    ASSERT_NE(peer, nullptr);
    std::unique_ptr<Document> b(dynamic_cast<Document*>(peer->LinkOwner()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(peer->Owner(), b.get());
    EXPECT_EQ(peer->accepted, std::vector<int>{1});
    EXPECT_EQ(WriteDocument(*a), bytes);

    // Cut off anywhere: a stream error.
    for (std::size_t keep : {bytes.size() - 1, bytes.size() / 2, std::size_t{10}}) {
        DataInStream cut;
        test::ReaderOver(cut, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(keep)));
        cut.SetFactory(&factory);
        cut.ReadObject();
        EXPECT_NE(cut.GetError(), 0) << keep;
        factory.FreeUnowned();
    }
}

}  // namespace
}  // namespace tl
