#include "os/os_power_off.h"

#include "base/host_services.h"
#include "base/mcs_store.h"
#include "gui/gui_object.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_busy.h"
#include "os/os_off_screen.h"
#include "os/os_state.h"

namespace tl {

namespace {

constexpr int kShowMs = 1000;

// Draws the saved screen back: the virtual handheld is on again at once.
void RestoreSavedScreen() {
    GuiObject* pm = GuiGetPresentation();
    GuiScreen* screen = GuiGetScreen();
    if (!pm || !screen || !OsGlobals().savedScreen.valid) return;
    screen->BeginDraw(pm);
    pm->InvalidateClient();
    screen->DrawCapturedImage(pm, OsGlobals().savedScreen, 1);
    screen->EndDraw();
}

}  // namespace

void OsSaveWholeScreen() {
    GuiScreen* screen = GuiGetScreen();
    if (!screen) return;
    GuiRect whole(0, 0, int16_t(screen->Width() - 1), int16_t(screen->Height() - 1));
    screen->CaptureRect(OsGlobals().savedScreen, whole);
}

void OsDrawFullScreenPicture(const std::uint8_t* bits) {
    GuiObject* pm = GuiGetPresentation();
    GuiScreen* screen = GuiGetScreen();
    if (!pm || !screen) return;
    OsGlobals().drawingEndingPicture = 1;
    GuiBitmap picture;
    picture.flags = GuiBitmap::kNotOwned;
    picture.width = kOsOffScreenWidth;
    picture.height = kOsOffScreenHeight;
    picture.data = const_cast<std::uint8_t*>(bits);  // only read
    screen->BeginDraw(pm);
    pm->InvalidateClient();
    screen->DrawBitmap(pm, 0, 0, &picture, 1, kGuiModeCopy);
    screen->EndDraw();
    OsGlobals().drawingEndingPicture = 0;
}

int OsDelayMs(int ms) {
    // The host sleeps: a busy wait on its tick count held the processor for
    // the whole time.
    if (ms > 0) HostSleep(std::uint32_t(ms));
    return 1;
}

void OsPowerOff() {
    OsBusyEnd();
    OsBusyIndicatorRedraw(OsRedraw::kPowerOff);
    // Switching off is no change of the stored data.
    const bool memory = McsGetStoreBlock() != nullptr;
    std::uint8_t changeBits[16] = {};
    if (memory) McsGetChangeBits(changeBits);
    OsSaveWholeScreen();
    std::uint8_t offScreen[kOsOffScreenBytes];
    OsRenderOffScreen(offScreen);
    OsDrawFullScreenPicture(offScreen);
    OsDelayMs(kShowMs);
    RestoreSavedScreen();
    if (memory) McsSetChangeBits(changeBits);
    OsBusyIndicatorRedraw(OsRedraw::kPeriodic);
}

}  // namespace tl
