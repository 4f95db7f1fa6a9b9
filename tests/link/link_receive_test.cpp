// Receiving the handheld's packets: acknowledgement, refusal and resending,
// a resent packet after our lost ACK, split packets, status and cancels.
#include "session_fixture.h"

namespace tl {
namespace {

using test::PeerFault;
using test::PeerPacket;
using Lines = std::vector<std::string>;

using LinkReceiveTest = test::SessionFixture;

PeerPacket Status(std::uint8_t first, std::uint8_t second) {
    PeerPacket p;
    p.code = kLnkStatus;
    p.payload = {first, second};
    return p;
}

TEST_F(LinkReceiveTest, AStatusGivesItsTwoBytes) {
    const auto s = Connected();
    peer->Send(Status(7, 9));
    std::uint8_t first = 0, second = 0;
    bool cancelled = false;
    ASSERT_TRUE(s->ReceiveStatus(first, second, cancelled));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 9);
    EXPECT_FALSE(cancelled);
    s->Port().Close();  // sends what was queued
    EXPECT_EQ(Since(), Lines{"ack 01"});
}

TEST_F(LinkReceiveTest, AFaultyPacketIsRefusedAndItsResendingTaken) {
    for (const PeerFault fault :
         {PeerFault::kBadCheck, PeerFault::kBadSize, PeerFault::kLoneEscape}) {
        const auto s = Connected();
        PeerPacket p = Status(7, 9);
        p.fault = fault;
        peer->Send(p);
        std::uint8_t first = 0, second = 0;
        bool cancelled = false;
        ASSERT_TRUE(s->ReceiveStatus(first, second, cancelled)) << int(fault);
        EXPECT_EQ(first, 7);
        s->Port().Close();
        EXPECT_EQ(Since(), (Lines{"nak 01", "ack 01"})) << int(fault);
    }
}

TEST_F(LinkReceiveTest, APacketResentAfterOurLostAckIsAcknowledgedAndNotTakenTwice) {
    const auto s = Connected();
    PeerPacket first = Status(1, 2);
    first.ignoreFirstAck = true;
    peer->Send(first);
    peer->Send(Status(3, 4));
    std::uint8_t a = 0, b = 0;
    bool cancelled = false;
    ASSERT_TRUE(s->ReceiveStatus(a, b, cancelled));
    EXPECT_EQ(a, 1);
    ASSERT_TRUE(s->ReceiveStatus(a, b, cancelled));
    EXPECT_EQ(a, 3);
    s->Port().Close();
    EXPECT_EQ(Since(), (Lines{"ack 01", "ack 01", "ack 02"}));
}

TEST_F(LinkReceiveTest, ABlockInTwoPiecesArrivesWhole) {
    const auto s = Connected();
    PeerPacket block;
    block.block = true;
    block.split = true;
    for (int i = 0; i < 256; ++i) block.payload.push_back(static_cast<std::uint8_t>(i));
    peer->Send(block);
    const auto got = s->ReceiveBlock();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Payload(), block.payload);
}

TEST_F(LinkReceiveTest, ACancelInsteadOfAStatusIsAnswered) {
    const auto s = Connected();
    peer->SendCancel(kLnkCancelAbandon);
    std::uint8_t a = 0, b = 0;
    bool cancelled = false;
    EXPECT_FALSE(s->ReceiveStatus(a, b, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(s->IsConnected());
    s->Port().Close();
    EXPECT_EQ(Since(), Lines{"ack 01"});
}

TEST_F(LinkReceiveTest, AnotherCommandIsNoStatus) {
    const auto s = Connected();
    PeerPacket other;
    other.code = 0x0099;
    other.payload = {1, 2};
    peer->Send(other);
    std::uint8_t a = 0, b = 0;
    bool cancelled = false;
    EXPECT_FALSE(s->ReceiveStatus(a, b, cancelled));
    EXPECT_FALSE(cancelled);
}

TEST_F(LinkReceiveTest, APacketRefusedWithoutEndIsGivenUp) {
    LnkGlobals().timing.resentPackets = 3;
    const auto s = Connected();
    PeerPacket p = Status(7, 9);
    p.fault = PeerFault::kBadCheck;
    p.faultySendings = 10;
    peer->Send(p);
    EXPECT_EQ(s->ReceiveCommandAck(), nullptr);
    s->Port().Close();
    EXPECT_EQ(Since(), Lines(3, "nak 01"));
}

}  // namespace
}  // namespace tl
