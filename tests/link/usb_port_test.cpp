// The USB port on the scripted transport (and once over a socketpair): its
// two threads, the queue of byte strings between them and the user-interface
// side, opening and closing, and the waits with and without pumping.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <numeric>

#include "link/link_event.h"
#include "link/link_state.h"
#include "link/link_waiter.h"
#include "link/usb_port.h"
#include "link_fixture.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Entry = test::LinkTestClock::Entry;
using Kind = test::LinkTestClock::Kind;

class UsbPortTest : public test::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        // Nothing more comes once the transport has handed over its chunks.
        clock.SetQuiet([t = transport.get()] { return t->Drained(); }, false);
    }
};

TEST_F(UsbPortTest, BytesArrivingInTwoStringsAreReadInOrderAndPeekLeavesThem) {
    transport->Deliver({1, 2, 3});
    transport->Deliver({4, 5, 6, 7});
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    std::uint8_t b = 0;
    ASSERT_TRUE(port->Peek(&b, 1000, true));
    EXPECT_EQ(b, 1);
    std::uint8_t seven[7] = {};
    ASSERT_TRUE(port->Read(seven, 7, 1000));
    EXPECT_EQ(Bytes(seven, seven + 7), Bytes({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(port->Read(seven, 1, 1000));
    EXPECT_EQ(clock.Log(), (std::vector<Entry>{{Kind::kSleep, 500}, {Kind::kTimeout, 1000}}));
}

TEST_F(UsbPortTest, AReadCanTakePartOfAString) {
    transport->Deliver({1, 2, 3, 4, 5});
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    std::uint8_t two[2], three[3];
    ASSERT_TRUE(port->Read(two, 2, 1000));
    ASSERT_TRUE(port->Read(three, 3, 1000));
    EXPECT_EQ(Bytes(three, three + 3), Bytes({3, 4, 5}));
}

TEST_F(UsbPortTest, ReadWithTimeOutZeroOnAnEmptyQueueDoesNotWait) {
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    std::uint8_t b = 0;
    EXPECT_FALSE(port->Read(&b, 1, 0));
    EXPECT_FALSE(port->Peek(&b, 0, true));
    EXPECT_EQ(clock.Log(), (std::vector<Entry>{{Kind::kSleep, 500}}));
}

TEST_F(UsbPortTest, AfterTheDeviceIsGoneEveryOperationFails) {
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    transport->Deliver({9});
    transport->Unplug();
    ASSERT_TRUE(Eventually([&] { return !port->IsOpen(); }));
    std::uint8_t b = 0;
    EXPECT_FALSE(port->Peek(&b, 1000, true));
    EXPECT_FALSE(port->Read(&b, 1, 1000));
    EXPECT_FALSE(port->Write(&b, 1));
}

TEST_F(UsbPortTest, AWriteReachesTheDeviceInPiecesOfAtMost1024Bytes) {
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    Bytes data(3000);
    std::iota(data.begin(), data.end(), 0);
    ASSERT_TRUE(port->Write(data.data(), data.size()));
    ASSERT_TRUE(Eventually([&] { return transport->Written().size() == 3000; }));
    std::vector<std::size_t> sizes;
    for (const Bytes& w : transport->Writes()) sizes.push_back(w.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1024, 1024, 952}));
    EXPECT_EQ(transport->Written(), data);
}

TEST_F(UsbPortTest, OpeningAnOpenPortStartsNothingMore) {
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    ASSERT_TRUE(port->Open());
    transport->Deliver({5});
    std::uint8_t b = 0;
    ASSERT_TRUE(port->Read(&b, 1, 1000));
    EXPECT_EQ(transport->Opens(), 1);
    EXPECT_EQ(transport->ReaderThreads(), 1u);
    EXPECT_EQ(clock.Log(), (std::vector<Entry>{{Kind::kSleep, 500}}));
}

TEST_F(UsbPortTest, WithNoDeviceOpenFailsAfterThePause) {
    transport->SetPresent(false);
    const auto port = LnkCreatePort("USB", nullptr);
    EXPECT_FALSE(port->Open());
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(transport->Opens(), 0);
    EXPECT_EQ(clock.Log(), (std::vector<Entry>{{Kind::kSleep, 500}}));
    std::uint8_t b = 0;
    EXPECT_FALSE(port->Write(&b, 1));
}

TEST_F(UsbPortTest, AClosedPortOpensAgainOnANewLookup) {
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    EXPECT_TRUE(port->Close());
    EXPECT_FALSE(port->IsOpen());
    ASSERT_TRUE(port->Open());
    EXPECT_EQ(transport->Opens(), 2);
    transport->Deliver({7});
    std::uint8_t b = 0;
    ASSERT_TRUE(port->Read(&b, 1, 1000));
    EXPECT_EQ(b, 7);
}

TEST_F(UsbPortTest, AnAdoptedDeviceIsOpenedWithoutLookingForOne) {
    transport->SetPresent(true);
    const LinkDeviceHandle device = transport->Open("script");
    transport->SetPresent(false);
    const auto port = LnkCreatePort("USB", device);
    ASSERT_TRUE(port->Open());
    EXPECT_EQ(transport->Opens(), 1);
}

TEST_F(UsbPortTest, PortsByName) {
    EXPECT_NE(dynamic_cast<CUsbPort*>(LnkCreatePort("USB", nullptr).get()), nullptr);
    for (const char* other : {"usb", "Serial", "", "USB "})
        EXPECT_EQ(LnkCreatePort(other, nullptr), nullptr) << other;
    const auto stub = LnkCreatePort("SERIAL", nullptr);
    ASSERT_NE(stub, nullptr);
    std::uint8_t b = 0;
    EXPECT_TRUE(stub->Open() && stub->Settings() && stub->Write(&b, 1) && stub->Close());
    EXPECT_FALSE(stub->IsOpen());
    // Nothing ever arrives: a read that claimed a byte would hand back an
    // unfilled buffer.
    EXPECT_FALSE(stub->Peek(&b, 1, true));
    EXPECT_FALSE(stub->Read(&b, 1, 1));
    EXPECT_TRUE(stub->Read(&b, 0, 1)) << "no bytes asked, none missing";
    EXPECT_EQ(transport->Opens(), 0);
}

TEST_F(UsbPortTest, SettingsTellsThereAreNone) {
    const auto port = LnkCreatePort("USB", nullptr);
    EXPECT_TRUE(port->Settings());
    EXPECT_EQ(host.information, std::vector<std::string>{"No settings for this device"});
}

// A waiter that stands for the Exchange window's: it counts its waits and
// may run a "message" first.
class RecordingWaiter final : public LinkWaiter {
public:
    explicit RecordingWaiter(LinkClock& clock) : clock_(clock) {}
    bool Wait(LinkEvent& event, std::uint32_t ms) override {
        ++waits;
        if (message) message();
        return clock_.Wait(event, ms);
    }
    int waits = 0;
    std::function<void()> message;

private:
    LinkClock& clock_;
};

TEST_F(UsbPortTest, OnlyAPumpingPeekWaitsThroughTheWaiter) {
    RecordingWaiter waiter(clock);
    LnkSetWaiter(&waiter);
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    std::uint8_t b = 0;
    EXPECT_FALSE(port->Peek(&b, 5000, false));
    EXPECT_EQ(waiter.waits, 1);
    EXPECT_FALSE(port->Peek(&b, 1000, true));
    EXPECT_FALSE(port->Read(&b, 1, 1000));
    EXPECT_EQ(waiter.waits, 1);
}

TEST_F(UsbPortTest, ClosingThePortWhileAPumpingWaitRunsFailsThePeek) {
    RecordingWaiter waiter(clock);
    LnkSetWaiter(&waiter);
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    waiter.message = [&] { port->Close(); };
    std::uint8_t b = 0;
    EXPECT_FALSE(port->Peek(&b, 5000, false));
    EXPECT_FALSE(port->IsOpen());
}

TEST_F(UsbPortTest, OverASocketBytesGoBothWaysAndTheFarEndClosingClosesThePort) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    LnkGlobals().transport = MakeSocketLinkTransport(fds[0], 5);
    clock.SetQuiet(nullptr);  // the bytes come from this test
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    ASSERT_TRUE(port->Write(reinterpret_cast<const std::uint8_t*>("hello"), 5));
    char got[5] = {};
    ASSERT_EQ(recv(fds[1], got, 5, MSG_WAITALL), 5);
    EXPECT_EQ(std::string(got, 5), "hello");
    ASSERT_EQ(send(fds[1], "world", 5, 0), 5);
    std::uint8_t five[5];
    ASSERT_TRUE(port->Read(five, 5, 1000));
    EXPECT_EQ(std::string(five, five + 5), "world");
    close(fds[1]);
    EXPECT_TRUE(Eventually([&] { return !port->IsOpen(); }));
}

}  // namespace
}  // namespace tl
