#include "base/host_bridge.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/headless_host.h"
#include "base/host_services.h"

namespace tl {
namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    HostBridgeTest() {
        HostBridgeReset();
        HostSetCurrent(&host);
    }
    ~HostBridgeTest() override {
        HostResetCurrent();
        HostBridgeReset();
    }
    HeadlessHost host;
};

TEST_F(HostBridgeTest, APressIsReadOnceAndAHeldKeyStaysDown) {
    HostSetKeyState(41, 1);
    EXPECT_EQ(HostAnyKeyDown(), 1);
    EXPECT_EQ(HostGetKeyState(41), 1);
    EXPECT_EQ(HostGetKeyState(41), 0);
    // Other values are not used up by reading.
    HostSetKeyState(20, 2);
    EXPECT_EQ(HostGetKeyState(20), 2);
    EXPECT_EQ(HostGetKeyState(20), 2);
    // Outside the table nothing is stored.
    HostSetKeyState(42, 1);
    HostSetKeyState(-1, 1);
    EXPECT_EQ(HostGetKeyState(42), 0);
    EXPECT_EQ(HostGetKeyState(-1), 0);
}

TEST_F(HostBridgeTest, ClearingKeysLeavesTheIconBytes) {
    HostSetKeyState(6, 1);
    HostSetKeyState(8, 1);
    HostSetKeyState(41, 1);
    HostClearKeyStates();
    EXPECT_EQ(HostAnyKeyDown(), 0);
    EXPECT_EQ(HostGetKeyState(6), 1);
}

TEST_F(HostBridgeTest, SharedNamesKeepEightBytes) {
    HostSetSharedStrings("PROGRAMNAME", "main");
    char a[kHostSharedNameSize], b[kHostSharedNameSize];
    HostGetSharedStrings(a, b);
    EXPECT_STREQ(a, "PROGRAMN");
    EXPECT_STREQ(b, "main");
    HostSetSharedStrings("", nullptr);
    HostGetSharedStrings(a, b);
    EXPECT_STREQ(a, "");
    EXPECT_STREQ(b, "");
}

TEST_F(HostBridgeTest, PcKeysPairByWhatTheyStandFor) {
    // 40 is the Down key for key 14 and the character "(" for key 22.
    host.SetPcKeyDown(HostPcKeyKind::kKey, HostPcKey::kDown, true);
    EXPECT_EQ(HostPcKeyDown(14), 1);
    EXPECT_EQ(HostPcKeyDown(22), 0);
    host.SetPcKeyDown(HostPcKeyKind::kKey, HostPcKey::kDown, false);
    host.SetPcKeyDown(HostPcKeyKind::kCharacter, '(', true);
    EXPECT_EQ(HostPcKeyDown(22), 1);
    EXPECT_EQ(HostPcKeyDown(14), 0);
    // Either code of a key with two: the digit or the pad's key.
    host.SetPcKeyDown(HostPcKeyKind::kKey, HostPcKey::kPad0 + 7, true);
    EXPECT_EQ(HostPcKeyDown(23), 1);
    host.SetPcKeyDown(HostPcKeyKind::kCharacter, 'x', true);
    EXPECT_EQ(HostPcKeyDown(17), 1);
    // Key 10 (ON/OFF) has no pair.
    EXPECT_EQ(HostPcKeyDown(10), 0);
}

TEST_F(HostBridgeTest, ThePairTableHoldsFortyFivePairsInKeyOrder) {
    int count = 0;
    const HostPcKeyPair* pairs = HostPcKeyPairs(&count);
    ASSERT_EQ(count, 45);
    for (int i = 1; i < count; ++i) EXPECT_LE(pairs[i - 1].handheldKey, pairs[i].handheldKey);
}

}  // namespace
}  // namespace tl
