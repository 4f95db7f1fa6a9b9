// Sending with acknowledgement: resending after NAKs, the handheld's cancels,
// time-outs with the keep-alive cancel, the abort flag, stray bytes, and the
// sequence numbers.
#include "session_fixture.h"

namespace tl {
namespace {

using test::PeerReply;
using Lines = std::vector<std::string>;
using Entry = test::LinkTestClock::Entry;
using Kind = test::LinkTestClock::Kind;

using LinkSendTest = test::SessionFixture;

TEST_F(LinkSendTest, FiveNaksGiveCancelOneAndFailure) {
    const auto s = Connected();
    peer->Replies(std::vector<PeerReply>(5, PeerReply::kNak));
    EXPECT_FALSE(s->SendCommand(0x0040));
    EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "cmd 0040 02", "cmd 0040 02", "cmd 0040 02",
                              "cmd 0040 02", "cancel 1 02"}));
    EXPECT_TRUE(s->IsConnected());
}

TEST_F(LinkSendTest, FourNaksThenAnAckSucceed) {
    const auto s = Connected();
    peer->Replies(std::vector<PeerReply>(4, PeerReply::kNak));
    EXPECT_TRUE(s->SendCommand(0x0040));
    EXPECT_EQ(Since(), Lines(5, "cmd 0040 02"));
    EXPECT_EQ(s->SendSequence(), 3);
}

TEST_F(LinkSendTest, HandheldCancelTwoIsAcknowledgedAndThePacketGoesAgain) {
    const auto s = Connected();
    peer->Replies({PeerReply::kCancel2});
    EXPECT_TRUE(s->SendCommand(0x0040));
    EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "ack 01", "cmd 0040 02"}));
    EXPECT_EQ(peer->Taken().back(), 0x0040);
    EXPECT_TRUE(s->SendCommand(0x0041));  // both sides still count alike
}

TEST_F(LinkSendTest, HandheldCancelOneFailsTheOperation) {
    const auto s = Connected();
    peer->Replies({PeerReply::kCancel1});
    EXPECT_FALSE(s->SendCommand(0x0040));
    s->Port().Close();  // sends what was queued
    EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "ack 01"}));
}

TEST_F(LinkSendTest, HandheldCancelZeroOrFourEndsTheSession) {
    for (const PeerReply reply : {PeerReply::kCancel0, PeerReply::kCancel4}) {
        const auto s = Connected();
        const LnkTimerId timer = s->TimerId();
        ASSERT_TRUE(host.Armed(timer));
        peer->Replies({reply});
        EXPECT_FALSE(s->SendCommand(0x0040));
        EXPECT_FALSE(s->IsConnected());
        EXPECT_FALSE(s->Port().IsOpen());
        EXPECT_FALSE(host.Armed(timer));
        EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "ack 01"}));
    }
}

TEST_F(LinkSendTest, ThirtySecondsOfSilenceGiveCancelTwoAndTheNextSequence) {
    const auto s = Connected();
    peer->Replies({PeerReply::kSilent});
    EXPECT_TRUE(s->SendCommand(0x0040));
    EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "cancel 2 02", "cmd 0040 03"}));
    EXPECT_EQ(clock.Log().back(), (Entry{Kind::kTimeout, 30000}));
    EXPECT_TRUE(s->SendCommand(0x0041));
    EXPECT_EQ(peer->Taken(), (std::vector<int>{0x0011, 0x0003, 0x0040, 0x0041}));
}

TEST_F(LinkSendTest, SilenceAfterTheKeepAliveTooTimesOut) {
    const auto s = Connected();
    peer->Replies({PeerReply::kSilent});
    peer->CancelReplies({PeerReply::kSilent});
    EXPECT_FALSE(s->SendCommand(0x0040));
    EXPECT_EQ(
        host.messages,
        (std::vector<std::pair<std::string, std::string>>{{"Error", "Communication timed out"}}));
    EXPECT_FALSE(s->Port().IsOpen());
    EXPECT_FALSE(s->IsConnected());
    EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "cancel 2 02", "cancel 4 02"}));
    const auto log = clock.Log();
    EXPECT_EQ(std::vector<Entry>(log.end() - 2, log.end()),
              (std::vector<Entry>{{Kind::kTimeout, 30000}, {Kind::kTimeout, 1000}}));
}

TEST_F(LinkSendTest, AStrayByteIsDroppedAndThePacketResent) {
    const auto s = Connected();
    peer->Replies({PeerReply::kJunk});
    EXPECT_TRUE(s->SendCommand(0x0040));
    EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "cmd 0040 02"}));
}

TEST_F(LinkSendTest, APacketKeptGoingRoundEndsWithCancelOne) {
    LnkGlobals().timing.sendRounds = 3;
    const auto s = Connected();
    peer->Replies(std::vector<PeerReply>(10, PeerReply::kCancel2));
    EXPECT_FALSE(s->SendCommand(0x0040));
    EXPECT_EQ(Since(), (Lines{"cmd 0040 02", "ack 01", "cmd 0040 02", "ack 02", "cmd 0040 02",
                              "ack 03", "cancel 1 02"}));
}

TEST_F(LinkSendTest, SequenceNumbersWrapFromFFTo00) {
    const auto s = Connected();
    for (int i = 0; i < 258; ++i) ASSERT_TRUE(s->SendCommand(0x0040)) << i;
    const Lines trace = Since();
    EXPECT_EQ(trace[253], "cmd 0040 FF");
    EXPECT_EQ(trace[254], "cmd 0040 00");
    EXPECT_EQ(trace[257], "cmd 0040 03");
    EXPECT_EQ(s->SendSequence(), 4);
}

TEST_F(LinkSendTest, TheAbortFlagFailsASendBeforeAnythingIsWritten) {
    const auto s = Connected();
    host.abort = true;
    EXPECT_FALSE(s->SendCommand(0x0040));
    EXPECT_TRUE(s->SendStatus(3));  // a status counts as sent under abort
    s->Port().Close();
    EXPECT_EQ(Since(), Lines{});
}

TEST_F(LinkSendTest, StatusCarriesItsValueLowByteFirst) {
    const auto s = Connected();
    EXPECT_TRUE(s->SendStatus(0x0102));
    const test::PeerUnit last = peer->Received().back();
    EXPECT_EQ(last.code, kLnkStatus);
    EXPECT_EQ(last.data, (test::PeerBytes{0x02, 0x01}));
}

}  // namespace
}  // namespace tl
