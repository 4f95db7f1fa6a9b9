#include "gui/gui_capture_picture.h"

#include <cstring>

#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "base/stream_packer.h"
#include "base/var_stream.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_picture.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// Rows under the picture: the bottom bar's room.
constexpr int kBarRows = 11;
constexpr int kLowerHalfFlag = 41;

}  // namespace

int GuiCaptureScreenToPicture(const char* folder, const char* name, int blank) {
    GuiScreen* screen = GuiGetScreen();
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!screen) return 0;
    const int lcdWidth = pm ? pm->Client().right + 1 : screen->Width();
    const int lcdHeight = pm ? pm->Client().bottom + 1 : screen->Height();
    GuiRect rect(0, 0, std::int16_t(lcdWidth - 1), std::int16_t(lcdHeight - kBarRows - 1));
    CapturedImage capture;
    screen->CaptureRect(capture, rect);
    if (!capture.valid) return 0;

    GuiPicture picture(capture.image.width, capture.image.height);
    GuiBitmap* bitmap = picture.Bitmap();
    if (!bitmap || !bitmap->data) return 0;
    std::memcpy(bitmap->data, capture.image.data, GuiBitmapDataSize(*bitmap));

    int firstRow = -1;
    if (blank == 1)
        firstRow = 0;
    else if (blank == 0 && OsGetSetupFlag(kLowerHalfFlag) != 0)
        firstRow = lcdHeight / 2 + 10;
    if (firstRow >= 0 && firstRow < bitmap->height) {
        screen->BeginBitmapDraw(nullptr, bitmap);
        screen->HorizontalLineRaw(0, bitmap->width - 1, firstRow, 0, bitmap->height - firstRow,
                                  kGuiModeCopy);
        screen->EndBitmapDraw(nullptr);
    }

    return VarWriteWhole(name, folder, kOsTypePicture, [&picture](DataOutStream& out) {
        picture.Write(out, StreamPacker::kModePacked);
    });
}

std::function<int()>& GuiScreenCaptureCommand() {
    static std::function<int()> command;
    return command;
}

int GuiRunScreenCaptureCommand() {
    const auto& command = GuiScreenCaptureCommand();
    return command ? command() : 0;
}

}  // namespace tl
