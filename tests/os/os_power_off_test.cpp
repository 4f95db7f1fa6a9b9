// Switching off: the ending picture shown for a second of host time, nothing
// pumped meanwhile, the stored data's change bits and the screen kept.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_os_services.h"
#include "gui/gui_raster.h"
#include "os/os_busy.h"
#include "os/os_ending_picture.h"
#include "os/os_off_screen.h"
#include "os/os_power_off.h"
#include "os_fixture.h"

namespace tl {
namespace {

using OsPowerOffTest = OsFixture;

std::vector<uint8_t> ScreenBytes(const GuiRaster& raster) {
    std::vector<uint8_t> out;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x) out.push_back(GuiRasterGetPixel(raster, x, y) ? 1 : 0);
    return out;
}

std::vector<uint8_t> EndingPicturePixels() {
    std::vector<uint8_t> out;
    for (int i = 0; i < kOsEndingPictureBytes; ++i)
        for (int b = 7; b >= 0; --b) out.push_back((kOsEndingPicture[i] >> b) & 1);
    return out;
}

TEST_F(OsPowerOffTest, DelayWaitsOnTheHostClockPumpingNothing) {
    host.SetClock(0);
    host.QueueEvent([] {});
    EXPECT_EQ(OsDelayMs(1000), 1);
    EXPECT_EQ(host.TickCount(), 1000u);
    EXPECT_EQ(host.PumpCount(), 0u);
    EXPECT_EQ(host.PendingEvents(), 1u);
    EXPECT_EQ(host.TicksFired(), 0u);
    // The timer keeps its 55 ms grid afterwards: the next tick is at 1045.
    host.AdvanceClock(44);
    EXPECT_EQ(host.TicksFired(), 0u);
    host.AdvanceClock(1);
    EXPECT_EQ(host.TicksFired(), 1u);

    EXPECT_EQ(OsDelayMs(0), 1);
    EXPECT_EQ(OsDelayMs(-5), 1);
    EXPECT_EQ(host.SleepCount(), 1u);
}

TEST_F(OsPowerOffTest, ShowsTheEndingPictureForASecondAndComesBackAsItWas) {
    BeginWholeScreen();
    screen->HorizontalLineRaw(10, 100, 50, 1, 20, kGuiModeCopy);
    screen->EndDraw();
    const std::vector<uint8_t> before = ScreenBytes(Raster());

    // A record naming a deleted picture: the built-in one shows and the
    // record is cleared, yet the stored data counts as unchanged.
    ASSERT_EQ(OsSetOffScreenPicture("library", "gone"), 0);
    McsClearChanged();
    uint8_t bitsBefore[16], bitsAfter[16];
    McsGetChangeBits(bitsBefore);

    OsBusyBegin();
    host.SetClock(0);
    screenHost.ClearBlits();
    GuiOsPowerOff();

    EXPECT_EQ(OsGlobals().status.busyPhase, 0);
    EXPECT_EQ(host.TickCount(), 1000u);
    EXPECT_EQ(host.PumpCount(), 0u);
    char folder[9], name[9];
    EXPECT_FALSE(OsGetOffScreenPicture(folder, name));
    EXPECT_STREQ(name, "");
    McsGetChangeBits(bitsAfter);
    EXPECT_EQ(std::memcmp(bitsBefore, bitsAfter, 16), 0);

    // One blit showed the whole ending picture, indicator corner included.
    const std::vector<uint8_t> ending = EndingPicturePixels();
    int shown = 0;
    for (const auto& blit : screenHost.Blits())
        if (blit.source == GuiRect(0, 0, 159, 239) && blit.pixels == ending) ++shown;
    EXPECT_EQ(shown, 1);
    // Then the saved screen came back, with the idle indicator over it.
    std::vector<uint8_t> after = ScreenBytes(Raster());
    for (int y = 232; y < 240; ++y)
        for (int x = 131; x < 160; ++x) after[size_t(y * 160 + x)] = before[size_t(y * 160 + x)];
    EXPECT_EQ(after, before);
    EXPECT_EQ(OsGlobals().drawingEndingPicture, 0);
}

TEST_F(OsPowerOffTest, WithoutAScreenOrMainMemoryOnlyTheWaitRemains) {
    GuiSetScreen(nullptr);
    McsStore* block = McsGetStoreBlock();
    McsSetStoreBlock(nullptr);
    host.SetClock(0);
    OsPowerOff();
    EXPECT_EQ(host.TickCount(), 1000u);
    McsSetStoreBlock(block);
    GuiSetScreen(screen.get());
}

}  // namespace
}  // namespace tl
