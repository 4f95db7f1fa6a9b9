// The idle timer that keeps or drops an idle connection, the idle sections
// that hold it off during operations, and ending a session.
#include <stdexcept>

#include "session_fixture.h"

namespace tl {
namespace {

using test::PeerReply;
using Lines = std::vector<std::string>;
using Entry = test::LinkTestClock::Entry;
using Kind = test::LinkTestClock::Kind;

using LinkIdleTest = test::SessionFixture;

TEST_F(LinkIdleTest, ConnectArmsTheTimerOnTheTimerWindow) {
    const auto s = Connected();
    ASSERT_EQ(s->TimerId(), reinterpret_cast<LnkTimerId>(s.get()));
    ASSERT_TRUE(host.Armed(s->TimerId()));
    const auto& timer = host.timers.at(s->TimerId());
    EXPECT_EQ(timer.window, host.window);
    EXPECT_EQ(timer.periodMs, 150000u);
}

TEST_F(LinkIdleTest, OnlyTheOutermostSectionKillsAndReArmsTheTimer) {
    const auto s = Connected();
    const LnkTimerId id = s->TimerId();
    s->EnterIdleSection();
    EXPECT_FALSE(host.Armed(id));
    s->EnterIdleSection();
    s->LeaveIdleSection();
    EXPECT_FALSE(host.Armed(id));
    EXPECT_EQ(host.timersSet, 1);
    s->LeaveIdleSection();
    EXPECT_TRUE(host.Armed(id));
    EXPECT_EQ(host.timersSet, 2);
}

TEST_F(LinkIdleTest, ASectionLeftByAnExceptionReArmsTheTimer) {
    const auto s = Connected();
    try {
        LnkIdleSection section(*s);
        EXPECT_FALSE(host.Armed(s->TimerId()));
        throw std::runtime_error("operation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(host.Armed(s->TimerId()));
}

TEST_F(LinkIdleTest, AnAnsweredKeepAliveKeepsTheConnection) {
    const auto s = Connected();
    ASSERT_TRUE(host.Fire(s->TimerId()));
    EXPECT_TRUE(s->IsConnected());
    EXPECT_TRUE(host.Armed(s->TimerId()));
    EXPECT_EQ(Since(), Lines{"cancel 2 02"});
    EXPECT_TRUE(s->SendCommand(0x0040));
}

TEST_F(LinkIdleTest, AFailedKeepAliveDisconnects) {
    const auto s = Connected();
    const LnkTimerId id = s->TimerId();
    peer->CancelReplies({PeerReply::kSilent});
    ASSERT_TRUE(host.Fire(id));
    EXPECT_FALSE(s->IsConnected());
    EXPECT_FALSE(host.Armed(id));
    EXPECT_FALSE(s->Port().IsOpen());
    EXPECT_EQ(Since(), (Lines{"cancel 2 02", "cancel 4 02"}));
    EXPECT_EQ(clock.Log().back(), (Entry{Kind::kSleep, 500}));
}

TEST_F(LinkIdleTest, DisconnectSendsCancelFourOnce) {
    const auto s = Connected();
    const LnkTimerId id = s->TimerId();
    EXPECT_TRUE(s->Disconnect());
    EXPECT_FALSE(s->IsConnected());
    EXPECT_FALSE(host.Armed(id));
    EXPECT_FALSE(s->Port().IsOpen());
    EXPECT_EQ(clock.Log().back(), (Entry{Kind::kSleep, 500}));
    EXPECT_TRUE(s->Disconnect());
    EXPECT_EQ(Since(), Lines{"cancel 4 02"});
}

TEST_F(LinkIdleTest, ARemovedDeviceEndsTheConnection) {
    const auto s = Connected();
    const LnkTimerId id = s->TimerId();
    transport->Unplug();
    ASSERT_TRUE(Eventually([&] { return !s->Port().IsOpen(); }));
    EXPECT_FALSE(s->IsConnected());
    EXPECT_FALSE(host.Armed(id));
}

TEST_F(LinkIdleTest, DestroyingASessionKillsItsTimerAndSendsNothing) {
    auto s = Connected();
    const LnkTimerId id = s->TimerId();
    s.reset();
    EXPECT_FALSE(host.Armed(id));
    EXPECT_EQ(Since(), Lines{});
}

TEST_F(LinkIdleTest, ASessionConnectedAgainArmsItsTimerAgain) {
    const auto s = Connected();
    s->Disconnect();
    ASSERT_TRUE(s->Connect());
    EXPECT_TRUE(host.Armed(s->TimerId()));
    s->EnterIdleSection();
    EXPECT_FALSE(host.Armed(s->TimerId()));
    s->LeaveIdleSection();
    EXPECT_TRUE(host.Armed(s->TimerId()));
}

TEST_F(LinkIdleTest, FailingToConnectArmsNothing) {
    transport->SetPresent(false);
    CLinkSession s;
    EXPECT_FALSE(s.Connect());
    EXPECT_EQ(host.timersSet, 0);
    s.EnterIdleSection();
    s.LeaveIdleSection();
    EXPECT_EQ(host.timersSet, 0);
}

}  // namespace
}  // namespace tl
