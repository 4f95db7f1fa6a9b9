// Connecting: the handshake with its answers, the identity and the OS version
// rules (over a socketpair, the handheld on its own thread), the
// resynchronisation, and the ways a connect fails.
#include "link/link_session.h"
#include "link_fixture.h"
#include "session_fixture.h"
#include "support/link_counting_transport.h"
#include "support/link_peer.h"

namespace tl {
namespace {

using test::PeerPacket;
using Entry = test::LinkTestClock::Entry;
using Kind = test::LinkTestClock::Kind;
using Lines = std::vector<std::string>;

class LinkConnectSocketTest : public test::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        Use(handheld);
    }
    // The program's transport over the handheld's socketpair.
    void Use(test::SocketLinkPeer& peer) {
        auto counting = std::make_shared<test::CountingLinkTransport>(
            MakeSocketLinkTransport(peer.TakeProgramEnd(), 5));
        LnkGlobals().transport = counting;
        clock.SetQuiet([counting, &peer] { return counting->HandedOver(peer.Sent()); });
    }
    test::SocketLinkPeer handheld{[this] { clock.ExpireNextWait(); }};
};

TEST_F(LinkConnectSocketTest, EnquiriesAreAnsweredWithASyncByteEach) {
    handheld.Peer().Handshake({0x05, 0x05, 0x13});
    CLinkSession s;
    ASSERT_TRUE(s.Connect());
    EXPECT_TRUE(s.IsConnected());
    EXPECT_EQ(test::Trace(handheld.Peer()),
              (Lines{"sync", "sync", "sync", "cmd 0011 00", "ack 00", "cmd 0003 01"}));
    EXPECT_EQ(handheld.Peer().Taken(), (std::vector<int>{0x0011, 0x0003}));
    EXPECT_EQ(clock.Log(), (std::vector<Entry>{{Kind::kSleep, 500}, {Kind::kSleep, 25}}));
    EXPECT_EQ(s.SendSequence(), 2);
    EXPECT_EQ(s.ReceiveSequence(), 1);
}

TEST_F(LinkConnectSocketTest, BusyMeansFiveSecondsBeforeTheNextSyncByte) {
    handheld.Peer().Handshake({0x09, 0x13});
    CLinkSession s;
    ASSERT_TRUE(s.Connect());
    EXPECT_EQ(test::Trace(handheld.Peer()),
              (Lines{"sync", "sync", "cmd 0011 00", "ack 00", "cmd 0003 01"}));
    EXPECT_EQ(clock.Log(),
              (std::vector<Entry>{{Kind::kSleep, 500}, {Kind::kSleep, 5000}, {Kind::kSleep, 25}}));
}

TEST_F(LinkConnectSocketTest, OsVersionFromTheIdentity) {
    struct Case {
        const char* model;
        const char* digits;
        const char* second;
        LnkOsVersion version;
    };
    const Case cases[] = {
        {"TLQ12", "03030000", "1.01.0", {3, 3, 0}}, {"TLQ12", "03050000", "1.01.0", {3, 4, 0}},
        {"TLQ12", "04000000", "1.01.0", {3, 4, 0}}, {"TLQ11", "02091234", "1.00.0", {2, 9, 1234}},
        {"TLQ13", "03030000", "1.02.0", {3, 4, 0}}, {"TLQ13", "03030000", "2.00.0", {3, 4, 0}},
        {"TLQ13", "03030007", "", {3, 3, 7}},       {"TLQ14", "03030000", "1.01.0", {3, 4, 0}},
    };
    for (const Case& c : cases) {
        // Each its own handheld and session.
        test::SocketLinkPeer other([this] { clock.ExpireNextWait(); });
        Use(other);
        PeerPacket identity;
        identity.code = kLnkIdentity;
        identity.payload = test::PeerIdentity(c.model, c.digits, c.second);
        other.Peer().After(kLnkConnectRequest, {identity});
        CLinkSession s;
        ASSERT_TRUE(s.Connect()) << c.model << " " << c.digits;
        EXPECT_EQ((LnkOsVersion{s.OsMajorVersion(), s.OsMinorVersion(), s.OsBuild()}), c.version)
            << c.model << " " << c.digits << " " << c.second;
    }
    clock.SetQuiet(nullptr);  // its handheld is gone
}

TEST_F(LinkConnectSocketTest, AShortIdentityIsPassedOverLikeAnyOtherPacket) {
    PeerPacket shortIdentity, identity;
    shortIdentity.code = identity.code = kLnkIdentity;
    identity.payload = test::PeerIdentity("TLQ11", "02091234", "1.00.0");
    shortIdentity.payload.assign(identity.payload.begin(), identity.payload.end() - 1);
    handheld.Peer().After(kLnkConnectRequest, {shortIdentity, identity});
    CLinkSession s;
    ASSERT_TRUE(s.Connect());
    EXPECT_EQ(s.OsBuild(), 1234);
    EXPECT_EQ(test::Trace(handheld.Peer()),
              (Lines{"sync", "cmd 0011 00", "ack 00", "ack 01", "cmd 0003 01"}));
}

using LinkConnectTest = test::SessionFixture;

TEST_F(LinkConnectTest, NoAnswerToTheSyncByteResynchronises) {
    // A first session leaves the handheld two packets on.
    {
        CLinkSession first;
        ASSERT_TRUE(first.Connect());
        first.Disconnect();
    }
    const std::size_t mark = peer->Received().size();
    peer->Handshake({test::kPeerSilent});
    CLinkSession s;
    ASSERT_TRUE(s.Connect());
    EXPECT_EQ(s.SendSequence(), 3);
    EXPECT_EQ(s.ReceiveSequence(), 2);
    EXPECT_EQ(s.OsMajorVersion(), 0);  // no identity read
    EXPECT_TRUE(host.Armed(s.TimerId()));
    EXPECT_TRUE(s.SendCommand(0x0040));
    // The handheld's NAK names the sequence it expects.
    EXPECT_EQ(test::Trace(*peer, mark),
              (Lines{"sync", "cmd 0007 00", "cmd 0007 02", "ack 01", "cmd 0040 03"}));
}

TEST_F(LinkConnectTest, FailedConnectsCloseThePort) {
    struct Case {
        const char* what;
        std::function<void()> script;
        Lines trace;
    };
    const Case cases[] = {
        {"an answer that is no handshake byte", [&] { peer->Handshake({0x41}); }, {"sync"}},
        {"enquiries without end",
         [&] { peer->Handshake(std::vector<int>(10, 0x05)); },
         {"sync", "sync", "sync"}},
        {"no answer to the sync byte nor to resynchronising",
         [&] {
             peer->Handshake({test::kPeerSilent});
             peer->Replies({test::PeerReply::kSilent});
         },
         {"sync", "cmd 0007 00"}},
        {"no identity",
         [&] {
             PeerPacket nothing;
             nothing.silence = true;
             peer->After(kLnkConnectRequest, {nothing});
         },
         {"sync", "cmd 0011 00"}},
        {"other packets without end",
         [&] {
             PeerPacket other;
             other.code = 0x0099;
             peer->After(kLnkConnectRequest, std::vector<PeerPacket>(6, other));
         },
         {"sync", "cmd 0011 00", "ack 00", "ack 01", "ack 02"}},
        {"the abort flag", [&] { host.abort = true; }, {}},
    };
    LnkGlobals().timing.handshakeRounds = 3;
    LnkGlobals().timing.identityRounds = 3;
    for (const Case& c : cases) {
        peer = test::AttachLinkPeer(*transport, [this] { clock.ExpireNextWait(); });
        host.abort = false;
        c.script();
        CLinkSession s;
        EXPECT_FALSE(s.Connect()) << c.what;
        EXPECT_FALSE(s.IsConnected()) << c.what;
        EXPECT_FALSE(s.Port().IsOpen()) << c.what;
        EXPECT_FALSE(host.Armed(s.TimerId())) << c.what;
        EXPECT_EQ(test::Trace(*peer), c.trace) << c.what;
    }
}

TEST_F(LinkConnectTest, ConnectingAConnectedSessionLeavesItAsItIs) {
    const auto s = Connected();
    const int timers = host.timersSet;
    EXPECT_TRUE(s->Connect());
    EXPECT_EQ(Since(), Lines{});
    EXPECT_EQ(host.timersSet, timers);
    EXPECT_EQ(transport->Opens(), 1);
}

}  // namespace
}  // namespace tl
